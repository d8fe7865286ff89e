#pragma once
// Hit testing of screen canvases, back to front: the graphics are taken in
// the order they are drawn (canvas sorting order, then tree order) and
// tested from the last drawn. A graphic counts when it is a raycast target,
// enabled and active, the point lies in its rectangle, and no RaycastFilter
// on its node or an ancestor refuses the point.

#include <optional>
#include <vector>

#include "view/core/Math.h"
#include "view/platform/Platform.h"
#include "view/scene/NodeHandle.h"

namespace view {

class Scene;

// Every node hit, top-most first.
void RaycastUi(const Scene& scene, Vec2 screen, WindowSize window, std::vector<NodeHandle>& out);
NodeHandle RaycastUiTop(const Scene& scene, Vec2 screen, WindowSize window);

// A screen point in the local units of a node of a screen canvas (origin at
// its pivot, y up); none outside screen canvases.
std::optional<Vec2> ScreenToLocal(const Scene& scene, NodeHandle node, Vec2 screen, WindowSize window);

}  // namespace view
