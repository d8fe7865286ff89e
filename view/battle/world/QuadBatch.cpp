#include "view/battle/world/QuadBatch.h"

#include <cmath>
#include <numbers>

#include "view/core/Matrix.h"

namespace view::battle {

void QuadBatch::AddGround(view::Vec3 centre, view::Vec2 size, float yawDegrees, view::Color colour, int sortOrder,
                          const view::SpriteFrame& sprite) {
  const float yaw = yawDegrees * std::numbers::pi_v<float> / 180.0f;
  // Turning about +y carries +z towards +x (the world is left-handed).
  const view::Vec3 right{std::cos(yaw) * size.x, 0, -std::sin(yaw) * size.x};
  const view::Vec3 forward{std::sin(yaw) * size.y, 0, std::cos(yaw) * size.y};
  Quad& q = m_quads.emplace_back();
  q.quad = view::MakeQuad(centre - right * 0.5f - forward * 0.5f, right, forward, sprite.uv);
  q.texture = sprite.page;
  q.colour = colour;
  q.sortOrder = sortOrder;
}

void QuadBatch::AddUpright(view::Vec3 centre, view::Vec2 size, view::Color colour, int sortOrder) {
  Quad& q = m_quads.emplace_back();
  q.quad = view::MakeQuad(centre - view::Vec3{size.x / 2, size.y / 2, 0}, {size.x, 0, 0}, {0, size.y, 0}, {});
  q.colour = colour;
  q.sortOrder = sortOrder;
}

void QuadBatch::Emit(const view::DrawContext& context, const view::DrawEntity& entity,
                     std::vector<view::DrawItem>& out) const {
  const bool identity = entity.world == view::Mat4::Identity();
  for (const Quad& q : m_quads) {
    view::DrawItem& item = out.emplace_back();
    item.camera = context.camera;
    item.layer = entity.layer;
    item.material = view::Material::Textured;
    item.texture = q.texture;
    item.quad = q.quad;
    if (!identity)
      for (view::Vec3& corner : item.quad.corner) corner = view::TransformPoint(entity.world, corner);
    item.colour = q.colour;
    item.sortOrder = q.sortOrder;
  }
}

}  // namespace view::battle
