#pragma once
// A drawable for the lighting tests: one quad on the ground, centred on its
// node, whose lightmap coordinates span the quad.

#include <vector>

#include "view/core/Matrix.h"
#include "view/scene/Drawable.h"

namespace lighttest {

class LitPlate : public view::Drawable {
 public:
  explicit LitPlate(view::Vec2 size = {4, 2}) : m_size(size) {}
  void Emit(const view::DrawContext& context, const view::DrawEntity& entity,
            std::vector<view::DrawItem>& out) const override {
    view::DrawItem& item = out.emplace_back();
    item.camera = context.camera;
    item.layer = entity.layer;
    const view::Vec3 corner = view::TransformPoint(entity.world, {-m_size.x / 2, 0, -m_size.y / 2});
    item.quad = view::MakeQuad(corner, {m_size.x, 0, 0}, {0, 0, m_size.y}, {});
  }
  bool LightmapFootprint(const view::DrawEntity& entity, view::Vec4& rect) const override {
    const view::Vec3 c = view::TransformPoint(entity.world, {-m_size.x / 2, 0, -m_size.y / 2});
    rect = {c.x, c.z, m_size.x, m_size.y};
    return true;
  }

 private:
  view::Vec2 m_size;
};

}  // namespace lighttest
