#pragma once
// Building the panels' UI by code: rectangles anchored at their parent's
// top-left corner, labels, sliders.

#include <string>

#include "view/core/Math.h"
#include "view/scene/Scene.h"

namespace view {
class Slider;
class Text;
}  // namespace view

namespace app::debugui {

// A rectangle `size` big whose top-left corner is `topLeft` (canvas units,
// y down) from its parent's top-left; with a background colour when its
// alpha is above 0 (never a pointer target).
view::NodeHandle Box(view::Scene& scene, view::NodeHandle parent, const std::string& name, view::Vec2 topLeft,
                     view::Vec2 size, view::Color background = {0, 0, 0, 0});
view::Text* Label(view::Scene& scene, view::NodeHandle parent, const std::string& name, view::Vec2 topLeft,
                  view::Vec2 size, float fontSize = 13);
// A horizontal slider (a track the pointer drags, and its fill).
view::Slider* Slider(view::Scene& scene, view::NodeHandle parent, const std::string& name, view::Vec2 topLeft,
                     view::Vec2 size, float min, float max);

}  // namespace app::debugui
