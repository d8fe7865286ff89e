/*
 * Chooses the pointer events for one frame of the guided battle. Before takes the first case that
 * applies: a drag in progress, an open prompt, a wanted card, then a wanted steer. Releasing a
 * held stick takes a frame of its own before a prompt is counted or a card is dragged. m_clicked
 * and m_promptFrames carry the state of the prompt from one call to the next.
 */
#include "app/client/TutorialPilot.h"

#include "app/client/ScreenSpot.h"
#include "battle/CardData.h"
#include "battle/players/PlayerLocal.h"
#include "maps/navhelp/NavHelpUtils.h"
#include "view/ui/UiRaycast.h"

namespace app {
namespace {

using HotFix_Common::NavHelpUtils;
using view::InputKind;

// Frames a prompt shows before it is clicked (a person reads it; the
// autoplay's screenshot catches it).
constexpr int kReadFrames = 3;

// The guided battle's dialogue is the top-most thing at the middle of the
// screen: the script assembly's ("NavHelpUI") or the battle screen's own.
bool dialogueOnTop(const view::Scene& scene, view::WindowSize window) {
  const view::NodeHandle hit = view::RaycastUiTop(
      scene, {static_cast<float>(window.width) / 2, static_cast<float>(window.height) / 2}, window);
  // The ray meets the dialogue's "mask" child, so it is the parent's name that tells whose
  // dialogue it is.
  if (!hit || scene.Name(hit) != "mask") return false;
  const std::string& parent = scene.Name(scene.Parent(hit));
  return parent == "NavHelpUI" || parent == "NavHelpDialogue";
}

}  // namespace

bool TutorialPilot::PromptOnTop(const view::Scene& scene, view::WindowSize window) const {
  const NavHelpUtils& prompts = NavHelpUtils::Instance();
  // The serial keeps a prompt that stays open after its click from being clicked again.
  return prompts.PromptOpen() && prompts.OpenSerial() != m_clicked && dialogueOnTop(scene, window);
}

std::vector<view::InputEvent> TutorialPilot::Before(const view::Scene& scene, view::WindowSize window) {
  std::vector<view::InputEvent> out;
  // A drag runs to its end even if a prompt opens meanwhile; other events in between would break
  // up the gesture.
  if (m_drag.Busy()) return m_drag.Next();
  const NavHelpUtils& prompts = NavHelpUtils::Instance();
  if (prompts.PromptOpen()) {
    if (m_stick.Held()) {
      m_stick.Release(out);
      return out;
    }
    if (!PromptOnTop(scene, window)) {
      m_promptFrames = 0;
      return out;
    }
    // With kReadFrames at 3, the counts 1 and 2 return nothing and the third call clicks.
    if (++m_promptFrames < kReadFrames) return out;
    m_promptFrames = 0;
    m_clicked = prompts.OpenSerial();
    ++m_promptsClicked;
    const view::Vec2 middle{static_cast<float>(window.width) / 2, static_cast<float>(window.height) / 2};
    out.push_back(PointerAt(InputKind::PointerDown, middle));
    out.push_back(PointerAt(InputKind::PointerUp, middle));
    return out;
  }
  const HotFix_Common::NavHelpWish wish = m_autoplay.Want();
  if (wish.card) {
    if (m_stick.Held()) {
      m_stick.Release(out);
      return out;
    }
    if (drag(scene, window, wish)) {
      // Counted when the drag starts, not when the card lands. This call returns no events; the
      // next ones take them from m_drag.
      ++m_cardsDragged;
      if (wish.aroundHero) m_autoplay.NotePlacedAroundHero();
    }
    return out;
  }
  if (wish.steer) m_stick.Steer(scene, window, wish.moveX, wish.moveZ, out);
  return out;
}

bool TutorialPilot::drag(const view::Scene& scene, view::WindowSize window, const HotFix_Common::NavHelpWish& wish) {
  const HotFix_Common::PlayerLocal* player = LocalSeat();
  // wish.card must be set, as Before has checked; without a local player no drag starts.
  return player && m_drag.Start(scene, window, *player, *wish.card, wish.placeX, wish.placeZ);
}

}  // namespace app
