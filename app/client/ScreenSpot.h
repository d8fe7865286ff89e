#pragma once
// Where on the screen a pointer reaches a node: the middle of the points of
// a grid (window pixels from the top left) whose top-most UI hit lies in one
// of the nodes (or below it); none when nothing of them can be hit (not on
// screen, covered). What the client's autoplay clicks and drags.

#include <optional>
#include <span>

#include "view/core/Math.h"
#include "view/platform/InputEvent.h"
#include "view/platform/Platform.h"
#include "view/scene/Scene.h"

namespace app {

// `grid`: pixels between the points tried, fine enough for the smallest
// target wanted.
std::optional<view::Vec2> ScreenSpot(const view::Scene& scene, std::span<const view::NodeHandle> nodes,
                                     view::WindowSize window, int grid = 8);

// Window pixels per pixel of the 720 pixel high layout the screens are made for.
inline float LayoutScale(view::WindowSize window) { return static_cast<float>(window.height) / 720.0f; }

// A pointer event of the left button at `at`.
view::InputEvent PointerAt(view::InputKind kind, view::Vec2 at);

// `node` is `ancestor` or lies below it.
bool WithinNode(const view::Scene& scene, view::NodeHandle node, view::NodeHandle ancestor);

}  // namespace app
