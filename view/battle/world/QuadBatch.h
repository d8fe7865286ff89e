#pragma once
// Many quads on one node, in the node's space: the map's ground, walls,
// lanes and spots, and the poison ring's segments. Static quads need no node
// apiece: the draw-list producer walks one node and the batch hands over its
// quads for each camera that sees its layer.

#include <vector>

#include "view/render/DrawList.h"
#include "view/render/Textures.h"
#include "view/scene/Drawable.h"

namespace view::battle {

class QuadBatch : public view::Drawable {
 public:
  struct Quad {
    view::DrawQuad quad;  // corners in the node's space
    view::TextureId texture;
    view::Color colour;
    int sortOrder = 0;
  };

  // A quad lying on the ground (the x-z plane), centred at `centre`, `size`
  // wide along x and deep along z before it is turned by `yawDegrees`
  // about the vertical.
  void AddGround(view::Vec3 centre, view::Vec2 size, float yawDegrees, view::Color colour, int sortOrder,
                 const view::SpriteFrame& sprite = {});
  // An upright quad in the x-y plane, facing along z.
  void AddUpright(view::Vec3 centre, view::Vec2 size, view::Color colour, int sortOrder);
  void Clear() {
    m_quads.clear();
    m_min = m_max = {};
  }
  const std::vector<Quad>& Quads() const { return m_quads; }

  void Emit(const view::DrawContext& context, const view::DrawEntity& entity,
            std::vector<view::DrawItem>& out) const override;
  // The batch's lightmap coordinates span what its quads cover of the
  // ground, seen from above.
  bool LightmapFootprint(const view::DrawEntity& entity, view::Vec4& rect) const override;

 private:
  void grow(const view::DrawQuad& quad);

  std::vector<Quad> m_quads;
  view::Vec3 m_min, m_max;  // of every corner, in the node's space
};

}  // namespace view::battle
