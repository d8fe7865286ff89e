/*
 * Runs the prompt chain: Show stores a prompt under a new serial and passes it to the screen, and
 * Dismiss closes it, runs its callback and shows the next. With the headless screen this recurses
 * inside Show, so a chain has run through when the first Show returns.
 */
#include "maps/navhelp/NavHelpUtils.h"

#include <utility>

#include "battle/ports/BattleServices.h"
#include "maps/navhelp/NavHelpScreens.h"

namespace HotFix_Common {

float NavHelpUtils::w = 0;
float NavHelpUtils::h = 0;

NavHelpUtils& NavHelpUtils::Instance() {
  static NavHelpUtils instance;
  return instance;
}

void NavHelpUtils::Show(NavHelpBuilderPtr builder) {
  if (!builder) return;
  Builder = std::move(builder);
  // Serial and open flag are set before the screen is called, because the headless one dismisses
  // within that call.
  ++m_serial;
  m_open = true;
  NavHelpScreens& screens = *BattleServices::Current().navHelpScreens;
  if (screens.DialogueOpen())
    screens.SendNextDialogueNextFrame();
  else
    screens.LoadDialogueScene();
}

bool NavHelpUtils::Dismiss(std::uint64_t serial) {
  if (!m_open || serial != m_serial) return false;
  // Closed before the callback, so a repeated dismissal from inside it is refused.
  m_open = false;
  // Held here: the callback may show the next chain and replace Builder.
  const NavHelpBuilderPtr dismissed = Builder;
  if (dismissed->callback) dismissed->callback();
  if (dismissed->NextBuilder) dismissed->NextBuilder->Show();
  return true;
}

bool NavHelpUtils::SkipPrompt(std::uint64_t serial) {
  if (!m_open || serial != m_serial || !Builder->Skip) return false;
  m_open = false;
  const NavHelpBuilderPtr skipped = Builder;
  if (skipped->skipCallback) skipped->skipCallback();
  return true;
}

bool NavHelpUtils::DismissShown() {
  if (m_dismissedThisFrame || !m_open) return false;
  m_dismissedThisFrame = true;
  return Dismiss(m_serial);
}

// The serial is kept, so a late dismissal cannot match a prompt shown afterwards.
void NavHelpUtils::Reset() {
  Builder.reset();
  m_open = false;
  m_dismissedThisFrame = false;
}

void HeadlessNavHelpScreens::dismiss() {
  NavHelpUtils& utils = NavHelpUtils::Instance();
  if (seen && utils.Builder) seen(*utils.Builder);
  utils.Dismiss(utils.OpenSerial());
}

}  // namespace HotFix_Common
