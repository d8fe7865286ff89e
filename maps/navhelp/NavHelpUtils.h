#pragma once
// The prompt service of the guided battle: keeps the prompt being shown and
// hands it to the dialogue screen (NavHelpScreens, from the battle's
// services). The dialogue screen reports the player's dismissal back here;
// the prompt's callback runs and the next prompt of its chain is shown.
//
// A dismissal names the prompt it dismisses (its serial), so a stale or
// repeated one (a second click in the same frame, a click while no prompt is
// open) moves nothing; the player's dismissal through DismissShown counts at
// most once per rendered frame (NewFrame).

#include <cstdint>
#include <memory>

#include "maps/navhelp/NavHelpBuilder.h"

namespace HotFix_Common {

class NavHelpUtils {
 public:
  // Made on first use (thread-safe); one per process.
  static NavHelpUtils& Instance();

  // Shared sizes of the dialogue; nothing here writes them.
  static float w;
  static float h;

  // The prompt shown last (open or already dismissed); none before the first.
  NavHelpBuilderPtr Builder;

  void Show(NavHelpBuilderPtr builder);

  // The serial of the open prompt, 0 while none is open.
  std::uint64_t OpenSerial() const { return m_open ? m_serial : 0; }
  bool PromptOpen() const { return m_open; }

  // The prompt `serial` was dismissed: true when it was the open prompt.
  bool Dismiss(std::uint64_t serial);
  // The prompt `serial` was skipped (only a prompt that offers skipping):
  // its skip callback runs and the chain ends there.
  bool SkipPrompt(std::uint64_t serial);
  // The player dismissed what the screen shows: the open prompt, once per
  // rendered frame.
  bool DismissShown();
  // A rendered frame begins.
  void NewFrame() { m_dismissedThisFrame = false; }

  // Forgets the prompt (a battle's end).
  void Reset();

 private:
  NavHelpUtils() = default;
  std::uint64_t m_serial = 0;
  bool m_open = false;
  bool m_dismissedThisFrame = false;
};

}  // namespace HotFix_Common
