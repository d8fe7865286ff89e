#include "app/client/StickHand.h"

#include <cmath>

#include "app/client/ScreenSpot.h"
#include "view/ui/Joystick.h"

namespace app {
namespace {

using view::InputKind;

// How far the stick is pulled, in pixels of the 720 pixel high layout (its
// direction is what counts).
constexpr float kPull = 50;

view::NodeHandle findStick(const view::Scene& scene) {
  std::vector<view::Joystick*> sticks;
  for (view::NodeHandle root : scene.Roots()) {
    scene.GetAllInChildren<view::Joystick>(root, sticks);
    if (!sticks.empty()) return sticks.front()->Node();
  }
  return {};
}

}  // namespace

void StickHand::Release(std::vector<view::InputEvent>& out) {
  if (!m_held) return;
  out.push_back(PointerAt(InputKind::PointerUp, m_at));
  m_held = false;
}

void StickHand::Steer(const view::Scene& scene, view::WindowSize window, float x, float z,
                      std::vector<view::InputEvent>& out) {
  const float length = std::sqrt(x * x + z * z);
  if (length < 1e-5f) {
    Release(out);
    return;
  }
  const view::NodeHandle stick = findStick(scene);
  if (!stick) return;
  if (stick != m_stick || !m_centre) {
    const view::NodeHandle nodes[] = {stick};
    m_centre = ScreenSpot(scene, nodes, window, 16);
    m_stick = stick;
  }
  if (!m_centre) return;
  if (!m_held) {
    // The ring comes to where the finger lands; the pull comes next frame.
    m_at = *m_centre;
    m_held = true;
    out.push_back(PointerAt(InputKind::PointerDown, m_at));
    return;
  }
  // Screen right is the world's x, screen up its z (window y runs down).
  const float pull = kPull * LayoutScale(window);
  const view::Vec2 at{m_centre->x + x / length * pull, m_centre->y - z / length * pull};
  if (std::fabs(at.x - m_at.x) < 1 && std::fabs(at.y - m_at.y) < 1) return;
  m_at = at;
  out.push_back(PointerAt(InputKind::PointerMove, at));
}

}  // namespace app
