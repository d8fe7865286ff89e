/*
 * Creates the rectangles, labels and sliders that the overlay is assembled from. Label and Slider
 * both start from Box, so all three share its top-left placement.
 */
#include "app/debug/DebugUi.h"

#include "view/ui/RectTransform.h"
#include "view/ui/Slider.h"
#include "view/ui/Text.h"
#include "view/ui/UiImage.h"

namespace app::debugui {

view::NodeHandle Box(view::Scene& scene, view::NodeHandle parent, const std::string& name, view::Vec2 topLeft,
                     view::Vec2 size, view::Color background) {
  const view::NodeHandle n = scene.Create(name, parent);
  auto* rect = scene.Add<view::RectTransform>(n);
  rect->anchorMin = rect->anchorMax = {0, 1};
  rect->pivot = {0, 1};
  rect->sizeDelta = size;
  // Callers count y downwards while local positions count it upwards, hence the sign: {8, 200}
  // becomes {8, -200}.
  scene.SetLocalPosition(n, {topLeft.x, -topLeft.y, 0});
  if (background.a > 0) {
    auto* image = scene.Add<view::UiImage>(n);
    image->colour = background;
    // A background covers its whole box, so it is kept from taking the pointer away from what lies
    // behind it.
    image->raycastTarget = false;
  }
  return n;
}

view::Text* Label(view::Scene& scene, view::NodeHandle parent, const std::string& name, view::Vec2 topLeft,
                  view::Vec2 size, float fontSize) {
  // Box is called without a background, so the node carries only the text.
  auto* text = scene.Add<view::Text>(Box(scene, parent, name, topLeft, size));
  text->style.size = fontSize;
  text->style.wrap = false;
  text->colour = {0, 0, 0, 1};
  return text;
}

view::Slider* Slider(view::Scene& scene, view::NodeHandle parent, const std::string& name, view::Vec2 topLeft,
                     view::Vec2 size, float min, float max) {
  const view::NodeHandle n = Box(scene, parent, name, topLeft, size);
  // The track is added here and not through Box's background, which would switch off the pointer
  // target that dragging needs.
  auto* track = scene.Add<view::UiImage>(n);
  track->colour = {0.55f, 0.55f, 0.6f, 1};
  const view::NodeHandle fill = scene.Create("Fill", n);
  auto* rect = scene.Add<view::RectTransform>(fill);
  // The fill starts stretched over the whole track; the slider gets its node below.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  auto* image = scene.Add<view::UiImage>(fill);
  image->colour = {0.2f, 0.45f, 0.9f, 1};
  // The pointer has to reach the track through the fill, so the fill is no target itself.
  image->raycastTarget = false;
  auto* slider = scene.Add<view::Slider>(n);
  slider->minValue = min;
  slider->maxValue = max;
  slider->fill = fill;
  return slider;
}

}  // namespace app::debugui
