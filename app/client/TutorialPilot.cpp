#include "app/client/TutorialPilot.h"

#include <cmath>

#include "app/client/ScreenSpot.h"
#include "battle/CardData.h"
#include "battle/players/PlayerLocal.h"
#include "maps/navhelp/NavHelpUtils.h"
#include "view/ui/Joystick.h"
#include "view/ui/UiRaycast.h"

namespace app {
namespace {

using HotFix_Common::NavHelpUtils;
using view::InputKind;

// Frames a prompt shows before it is clicked (a person reads it; the
// autoplay's screenshot catches it).
constexpr int kReadFrames = 3;
// How far the stick is pulled, in pixels of the 720 pixel high layout (its
// direction is what counts).
constexpr float kPull = 50;

// The guided battle's dialogue is the top-most thing at the middle of the
// screen: the script assembly's ("NavHelpUI") or the battle screen's own.
bool dialogueOnTop(const view::Scene& scene, view::WindowSize window) {
  const view::NodeHandle hit = view::RaycastUiTop(
      scene, {static_cast<float>(window.width) / 2, static_cast<float>(window.height) / 2}, window);
  if (!hit || scene.Name(hit) != "mask") return false;
  const std::string& parent = scene.Name(scene.Parent(hit));
  return parent == "NavHelpUI" || parent == "NavHelpDialogue";
}

view::NodeHandle findStick(const view::Scene& scene) {
  std::vector<view::Joystick*> sticks;
  for (view::NodeHandle root : scene.Roots()) {
    scene.GetAllInChildren<view::Joystick>(root, sticks);
    if (!sticks.empty()) return sticks.front()->Node();
  }
  return {};
}

}  // namespace

bool TutorialPilot::PromptOnTop(const view::Scene& scene, view::WindowSize window) const {
  const NavHelpUtils& prompts = NavHelpUtils::Instance();
  return prompts.PromptOpen() && prompts.OpenSerial() != m_clicked && dialogueOnTop(scene, window);
}

std::vector<view::InputEvent> TutorialPilot::Before(const view::Scene& scene, view::WindowSize window) {
  std::vector<view::InputEvent> out;
  if (m_drag.Busy()) return m_drag.Next();
  const NavHelpUtils& prompts = NavHelpUtils::Instance();
  if (prompts.PromptOpen()) {
    if (m_stickHeld) {
      release(out);
      return out;
    }
    if (!PromptOnTop(scene, window)) {
      m_promptFrames = 0;
      return out;
    }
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
    if (m_stickHeld) {
      release(out);
      return out;
    }
    if (drag(scene, window, wish)) {
      ++m_cardsDragged;
      if (wish.aroundHero) m_autoplay.NotePlacedAroundHero();
    }
    return out;
  }
  if (wish.steer) steer(scene, window, wish.moveX, wish.moveZ, out);
  return out;
}

void TutorialPilot::release(std::vector<view::InputEvent>& out) {
  if (!m_stickHeld) return;
  out.push_back(PointerAt(InputKind::PointerUp, m_stickAt));
  m_stickHeld = false;
}

void TutorialPilot::steer(const view::Scene& scene, view::WindowSize window, float x, float z,
                          std::vector<view::InputEvent>& out) {
  const float length = std::sqrt(x * x + z * z);
  if (length < 1e-5f) {
    release(out);
    return;
  }
  const view::NodeHandle stick = findStick(scene);
  if (!stick) return;
  if (stick != m_stick || !m_stickCentre) {
    const view::NodeHandle nodes[] = {stick};
    m_stickCentre = ScreenSpot(scene, nodes, window, 16);
    m_stick = stick;
  }
  if (!m_stickCentre) return;
  if (!m_stickHeld) {
    // The ring comes to where the finger lands; the pull comes next frame.
    m_stickAt = *m_stickCentre;
    m_stickHeld = true;
    out.push_back(PointerAt(InputKind::PointerDown, m_stickAt));
    return;
  }
  // Screen right is the world's x, screen up its z (window y runs down).
  const float pull = kPull * LayoutScale(window);
  const view::Vec2 at{m_stickCentre->x + x / length * pull, m_stickCentre->y - z / length * pull};
  if (std::fabs(at.x - m_stickAt.x) < 1 && std::fabs(at.y - m_stickAt.y) < 1) return;
  m_stickAt = at;
  out.push_back(PointerAt(InputKind::PointerMove, at));
}

bool TutorialPilot::drag(const view::Scene& scene, view::WindowSize window, const HotFix_Common::NavHelpWish& wish) {
  const HotFix_Common::PlayerLocal* player = LocalSeat();
  return player && m_drag.Start(scene, window, *player, *wish.card, wish.placeX, wish.placeZ);
}

}  // namespace app
