#pragma once
// The rectangle of a UI node inside its parent's rectangle. Anchors are
// fractions of the parent's rectangle (min = max: a point, else a stretch);
// the pivot is the fraction of the node's own rectangle that its position
// names; sizeDelta is the size beyond the anchors' span. The node's local
// position (x, y) is its anchored position: the pivot's offset from the
// anchors' reference point, so moving a UI node moves it from its anchors.

#include "view/core/Math.h"
#include "view/scene/Component.h"

namespace view {

struct RectSpec {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
};

class RectTransform : public Component, public RectSpec {
 public:
  ComponentRole Role() const override { return ComponentRole::Rect; }
};

struct RectLayout {
  Vec2 size;    // the node's rectangle
  Vec2 offset;  // added to the local position: the anchors' reference point
};

// The layout of a rectangle within a parent rectangle of `parentSize` whose
// origin is its pivot `parentPivot`.
RectLayout LayoutRect(const RectSpec& rect, Vec2 parentSize, Vec2 parentPivot);

}  // namespace view
