#pragma once
// A UI graphic: something drawn in its node's laid-out rectangle, and what
// the pointer hit test looks at (when it is a raycast target).

#include "view/render/DrawList.h"
#include "view/scene/Drawable.h"

namespace view {

class Graphic : public Drawable {
 public:
  bool IsUi() const override { return true; }

  Color colour;
  Material material = Material::Textured;
  bool raycastTarget = true;

 protected:
  // Local rectangle of the node: bottom-left corner and size.
  static Vec2 RectMin(const UiRect& r) { return {-r.pivot.x * r.size.x, -r.pivot.y * r.size.y}; }
  // A quad item with the graphic's camera, layer, material and order.
  DrawItem& NewItem(const DrawContext& context, const DrawEntity& entity, std::vector<DrawItem>& out) const;
};

}  // namespace view
