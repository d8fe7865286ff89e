/*
 * Turns a sprite into at most one draw item: size, pivot and offset give a rectangle in the
 * sprite's plane, the facing turns it into a world corner with two edge vectors, and MakeQuad
 * joins those with the uvs.
 */
#include "view/scene/SpriteRenderer.h"

#include <utility>

namespace view {

void SpriteRenderer::Emit(const DrawContext& context, const DrawEntity& entity, std::vector<DrawItem>& out) const {
  const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100.0f;
  // Each axis falls back on its own: 50 pixels at 100 per unit give 0.5 units where size is zero.
  const float w = (size.x > 0 ? size.x : sprite.width / ppu) * frameScale.x;
  const float h = (size.y > 0 ? size.y : sprite.height / ppu) * frameScale.y;
  if (w == 0 || h == 0) return;
  const float x0 = offset.x - sprite.pivotX * w;
  const float y0 = offset.y - sprite.pivotY * h;

  Vec3 corner, right, up;
  switch (facing) {
    case SpriteFacing::Billboard: {
      // The node's rotation plays no part here; the camera's axes replace it.
      const Vec3 r = context.right * entity.lossyScale.x;
      const Vec3 u = context.up * entity.lossyScale.y;
      corner = Column(entity.world, 3) + r * x0 + u * y0;
      right = r * w;
      up = u * h;
      break;
    }
    case SpriteFacing::Ground:
      corner = TransformPoint(entity.world, {x0, 0, y0});
      right = TransformVector(entity.world, {w, 0, 0});
      up = TransformVector(entity.world, {0, 0, h});
      break;
    case SpriteFacing::Oriented:
      corner = TransformPoint(entity.world, {x0, y0, 0});
      right = TransformVector(entity.world, {w, 0, 0});
      up = TransformVector(entity.world, {0, h, 0});
      break;
  }
  UvRect uv = sprite.uv;
  // Mirrors the picture inside the same quad, so the pivot stays put.
  if (flipX) std::swap(uv.u0, uv.u1);

  DrawItem& item = out.emplace_back();
  item.camera = context.camera;
  item.layer = entity.layer;
  item.material = material;
  item.texture = sprite.page;
  item.quad = MakeQuad(corner, right, up, uv);
  item.colour = colour * tint;
  item.sortOrder = sortingOrder;
}

}  // namespace view
