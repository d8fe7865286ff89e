#pragma once
// Where a sprite node is drawn: the centre and size of its billboard for a
// camera's axes, as the sprite renderer emits it (the current frame's
// offset and scale included). Probes and tests find the units' pictures
// on screen with it.

#include <optional>

#include "view/core/Math.h"
#include "view/scene/NodeHandle.h"

namespace view {
class Scene;
}

namespace view::battle {

struct DrawnSprite {
  Vec3 centre;
  float width = 0, height = 0;  // world units
};

// None when the node has no enabled sprite renderer.
std::optional<DrawnSprite> BillboardOf(const Scene& scene, NodeHandle node, Vec3 cameraRight, Vec3 cameraUp);

// A bar's fill area (a slider's "Fill Area"), as laid out in the last
// frame: the middle of its left and right edges, and half its height, in
// the world. The fill runs from `left` toward `right` by the bar's value.
struct BarSpan {
  Vec3 left, right;
  float halfHeight = 0;
};
// None for a bar that is gone, hidden or not laid out yet.
std::optional<BarSpan> BarEnds(const Scene& scene, NodeHandle bar);

}  // namespace view::battle
