/*
 * Computes where a sprite and a bar's fill area lie in the world, reading the scene without
 * changing it. The sprite is laid out along the camera axes passed in, the bar along its own
 * node's matrix.
 */
#include "view/battle/units/VisualBounds.h"

#include <cmath>

#include "view/scene/Scene.h"
#include "view/scene/SpriteRenderer.h"

namespace view::battle {

std::optional<DrawnSprite> BillboardOf(const Scene& scene, NodeHandle node, Vec3 right, Vec3 up) {
  const auto* r = scene.Get<SpriteRenderer>(node);
  if (!r || !r->enabled) return std::nullopt;
  // Falls back to 100 so that the divisions below never meet zero.
  const float ppu = r->sprite.pixelsPerUnit > 0 ? r->sprite.pixelsPerUnit : 100.0f;
  // An explicit size wins, separately for each axis; otherwise 200 pixels at 100 per unit make 2
  // units. The frame's scale applies to both.
  const float w = (r->size.x > 0 ? r->size.x : r->sprite.width / ppu) * r->frameScale.x;
  const float h = (r->size.y > 0 ? r->size.y : r->sprite.height / ppu) * r->frameScale.y;
  const Vec3 lossy = scene.LossyScale(node);
  // Offset from the node to the lower left corner. With width 2 and no offset, pivot 0.5 gives -1
  // and a centre on the node, pivot 0 a centre 1 to the right.
  const float x0 = r->offset.x - r->sprite.pivotX * w, y0 = r->offset.y - r->sprite.pivotY * h;
  // A mirrored node has a negative x scale; its absolute value keeps the centre on the same side.
  // The y scale keeps its sign here, and only the height drops it.
  const float sx = std::fabs(lossy.x), sy = lossy.y;
  DrawnSprite d;
  d.centre = scene.WorldPosition(node) + right * (sx * (x0 + w / 2)) + up * (sy * (y0 + h / 2));
  d.width = std::fabs(w * sx);
  d.height = std::fabs(h * sy);
  return d;
}

std::optional<BarSpan> BarEnds(const Scene& scene, NodeHandle bar) {
  const NodeHandle area = scene.Find(bar, "Fill Area");
  const UiRect* rect = scene.GetUiRect(area);
  if (!rect || !scene.ActiveInHierarchy(area)) return std::nullopt;
  const Mat4& world = scene.WorldMatrix(area);
  // Local edges measured from the pivot: a width of 80 with pivot 0.25 runs from -20 to 60.
  const float x0 = -rect->pivot.x * rect->size.x, x1 = x0 + rect->size.x;
  const float y = (0.5f - rect->pivot.y) * rect->size.y;
  BarSpan span;
  span.left = TransformPoint(world, {x0, y, 0});
  span.right = TransformPoint(world, {x1, y, 0});
  // Transformed as a vector, so the node's scale counts but its position does not.
  span.halfHeight = Length(TransformVector(world, {0, rect->size.y / 2, 0}));
  return span;
}

}  // namespace view::battle
