#pragma once
// The hand on the battle screen's on-screen stick, for the client's pilots:
// it presses the middle of the stick's area (the ring comes to where the
// finger lands), then pulls it towards a world direction, one pointer event
// a frame at most, and lets go.

#include <optional>
#include <vector>

#include "view/core/Math.h"
#include "view/platform/InputEvent.h"
#include "view/platform/Platform.h"
#include "view/scene/Scene.h"

namespace app {

class StickHand {
 public:
  // Holds the stick pulled towards world direction (x, z); a zero direction
  // lets go.
  void Steer(const view::Scene& scene, view::WindowSize window, float x, float z, std::vector<view::InputEvent>& out);
  void Release(std::vector<view::InputEvent>& out);
  bool Held() const { return m_held; }

 private:
  view::NodeHandle m_stick;
  bool m_held = false;
  view::Vec2 m_at;  // where it is held
  std::optional<view::Vec2> m_centre;  // the middle of its area
};

}  // namespace app
