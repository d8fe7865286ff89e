#pragma once
// Lays out every canvas of the scene for a window size: the rectangles of
// the UI nodes, their anchor offsets and the screen canvases' placement in
// window pixels (origin bottom-left, y up). Runs once a frame, before input
// is hit-tested and before the draw list is built. Inactive parts wait
// until they are active again.

#include "view/platform/Platform.h"

namespace view {

class Scene;

void LayoutUi(Scene& scene, WindowSize window);

}  // namespace view
