#pragma once
// The mini-map's frame on the canvas ("miniMap"): sized to the map's shape
// when the level is in, and the mini-map camera drawn into the frame's
// rectangle every frame, wherever the canvas lays it out.

#include "view/core/Math.h"
#include "view/platform/Platform.h"
#include "view/scene/Component.h"
#include "view/scene/NodeHandle.h"

namespace view::battle {

class MiniMapConfig : public view::Component {
 public:
  // The mini-map camera's node.
  view::NodeHandle camera;
  // The frame's height in canvas units; its width follows the map.
  float height = 180;
  // The frame's width is at most this many times its height.
  float maxAspect = 2.5f;

  // The frame takes the map's proportions (width over depth).
  void SetSize(view::Vec2 mapSize);
  // The camera's viewport from the frame's laid-out rectangle (the last
  // layout's, for this window); an empty one while the frame is not laid out.
  void PlaceCamera(view::WindowSize window);
  // The window the frame is laid out for; the screen sets it every frame.
  void SetWindow(view::WindowSize window) { m_window = window; }

 protected:
  void OnLateUpdate(float seconds) override;

 private:
  view::WindowSize m_window;
};

}  // namespace view::battle
