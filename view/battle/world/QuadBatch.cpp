/*
 * Stores quads in the node's space and turns them into draw items when asked. AddGround and
 * AddUpright append a quad and then call grow, which widens the bounds that LightmapFootprint
 * reads. Emit reads only the quads, so one added without grow would be drawn but could fall
 * outside the footprint.
 */
#include "view/battle/world/QuadBatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "view/core/Matrix.h"

namespace view::battle {

void QuadBatch::AddGround(view::Vec3 centre, view::Vec2 size, float yawDegrees, view::Color colour, int sortOrder,
                          const view::SpriteFrame& sprite) {
  const float yaw = yawDegrees * std::numbers::pi_v<float> / 180.0f;
  // Turning about +y carries +z towards +x (the world is left-handed).
  const view::Vec3 right{std::cos(yaw) * size.x, 0, -std::sin(yaw) * size.x};
  // At yaw 90 forward points along +x and right along -z, so a lane's length runs along x.
  const view::Vec3 forward{std::sin(yaw) * size.y, 0, std::cos(yaw) * size.y};
  Quad& q = m_quads.emplace_back();
  // Starting half of each edge back from the centre makes the quad turn about its middle.
  q.quad = view::MakeQuad(centre - right * 0.5f - forward * 0.5f, right, forward, sprite.uv);
  q.texture = sprite.page;
  q.colour = colour;
  q.sortOrder = sortOrder;
  grow(q.quad);
}

// Called with the quad just added: the first one starts the bounds.
void QuadBatch::grow(const view::DrawQuad& quad) {
  // Starting from a real corner keeps the origin out of the bounds: a quad from x 10 to 12 would
  // otherwise give 0 to 12.
  if (m_quads.size() == 1) m_min = m_max = quad.corner[0];
  for (const view::Vec3& c : quad.corner) {
    m_min = {std::min(m_min.x, c.x), std::min(m_min.y, c.y), std::min(m_min.z, c.z)};
    m_max = {std::max(m_max.x, c.x), std::max(m_max.y, c.y), std::max(m_max.z, c.z)};
  }
}

bool QuadBatch::LightmapFootprint(const view::DrawEntity& entity, view::Vec4& rect) const {
  if (m_quads.empty()) return false;
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick min or max for x, y and z, so i = 5 is max x, min y, max z. All eight
    // corners are needed because a turned node can make any of them the outermost.
    const view::Vec3 local{i & 1 ? m_max.x : m_min.x, i & 2 ? m_max.y : m_min.y, i & 4 ? m_max.z : m_min.z};
    const view::Vec3 w = view::TransformPoint(entity.world, local);
    minX = i ? std::min(minX, w.x) : w.x, maxX = i ? std::max(maxX, w.x) : w.x;
    minZ = i ? std::min(minZ, w.z) : w.z, maxZ = i ? std::max(maxZ, w.z) : w.z;
  }
  // The rectangle is the least x and z, then the sizes: x 2 to 6 and z -1 to 4 give {2, -1, 4, 5}.
  rect = {minX, minZ, maxX - minX, maxZ - minZ};
  return true;
}

void QuadBatch::AddUpright(view::Vec3 centre, view::Vec2 size, view::Color colour, int sortOrder) {
  Quad& q = m_quads.emplace_back();
  q.quad = view::MakeQuad(centre - view::Vec3{size.x / 2, size.y / 2, 0}, {size.x, 0, 0}, {0, size.y, 0}, {});
  q.colour = colour;
  q.sortOrder = sortOrder;
  grow(q.quad);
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
    // Only the item's copy is moved to world space; the stored quad must stay in node space for
    // the next call.
    if (!identity)
      for (view::Vec3& corner : item.quad.corner) corner = view::TransformPoint(entity.world, corner);
    item.colour = q.colour;
    item.sortOrder = q.sortOrder;
  }
}

}  // namespace view::battle
