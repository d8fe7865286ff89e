#pragma once
// Whether a unit's visual is on the battle camera's screen: the views of
// its unit read it (sounds, texts and bullets are shown only for units in
// sight) and the spawn voice waits for the visual to come into sight. The
// unit views refresh it once a frame, after the camera has moved.

#include <functional>
#include <vector>

#include "view/core/Math.h"
#include "view/scene/Component.h"

namespace view::battle {

class VisibleTrigger : public Component {
 public:
  // Half the visual's size in world units: on screen while any of it is.
  float radius = 1;
  bool bIsVisible = false;

  // From the camera's view-projection: visible when the sphere around the
  // node meets the view; tells the waiting listeners when it comes into
  // sight (once each).
  void Refresh(const Mat4& viewProjection, bool nodeActive);
  // Runs `listener` the next time the visual comes into sight.
  void OnNextBecameVisible(std::function<void()> listener) { m_waiting.push_back(std::move(listener)); }
  std::size_t Waiting() const { return m_waiting.size(); }
  void ClearWaiting() { m_waiting.clear(); }

 private:
  std::vector<std::function<void()>> m_waiting;
};

}  // namespace view::battle
