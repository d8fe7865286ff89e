#pragma once
// A canvas is the root of a UI tree. A screen canvas covers the window and
// is drawn by the UI camera in window pixels; a world canvas is a rectangle
// in the world (its node's transform, its RectTransform's size), drawn by the
// world cameras that see its layer, like the bars over a unit. A canvas
// below another only sets the drawing order of its part of the tree.

#include <cstdint>

#include "view/core/Math.h"
#include "view/platform/Platform.h"
#include "view/scene/Component.h"

namespace view {

enum class CanvasMode : std::uint8_t { ScreenSpace, World };

class Canvas : public Component {
 public:
  ComponentRole Role() const override { return ComponentRole::Canvas; }

  CanvasMode mode = CanvasMode::ScreenSpace;
  // Canvases draw in increasing order; the graphics of one canvas in tree order.
  std::int32_t sortingOrder = 0;

  // Window pixels per canvas unit, as the last layout found it.
  float ScaleFactor() const { return m_scaleFactor; }

 private:
  friend class UiLayoutAccess;
  float m_scaleFactor = 1;
};

// Scales a screen canvas with the window: the reference resolution is laid
// out as designed, and the weight chooses between matching the window's
// width (0) and its height (1), blended in log space in between.
class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0;

  static float ScaleFactor(WindowSize window, Vec2 reference, float match);
};

}  // namespace view
