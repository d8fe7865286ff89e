#pragma once
// What a node shows: one drawable per node (a sprite, or a UI graphic). The
// draw-list producer walks the active tree once per frame, lets each
// drawable prepare itself once (text layout), then asks it for its quads
// once per camera that sees its layer.

#include <cstdint>
#include <vector>

#include "view/core/Lerp.h"
#include "view/core/Math.h"
#include "view/render/DrawList.h"
#include "view/scene/Component.h"
#include "view/scene/Scene.h"

namespace view {

class Font;

// The camera a drawable emits for.
struct DrawContext {
  std::uint16_t camera = 0;
  Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};  // the camera's axes in the world
};

// What the tree walk found of a drawable's node.
struct DrawEntity {
  Mat4 world;
  Vec3 lossyScale{1, 1, 1};
  std::uint8_t layer = 0;
  const UiRect* rect = nullptr;  // UI graphics: the laid-out rectangle
};

class Drawable : public Component {
 public:
  ComponentRole Role() const override { return ComponentRole::Drawable; }
  // UI graphics draw through canvases: screen canvases by the UI camera,
  // world canvases by the world cameras; everything else by world cameras.
  virtual bool IsUi() const { return false; }
  // Once a frame, before any Emit (a font may rasterise new glyphs here).
  virtual void Prepare(const DrawEntity&, Font* /*font*/) {}
  virtual void Emit(const DrawContext& context, const DrawEntity& entity, std::vector<DrawItem>& out) const = 0;

  // Baked light: the slot of the scene's lightmap list this drawable takes
  // its light from (-1: none), and where its own lightmap coordinates lie in
  // that lightmap (scale x, scale y, offset x, offset y).
  int lightmapIndex = -1;
  Vec4 lightmapScaleOffset{1, 1, 0, 0};
  // The drawable's own lightmap coordinates: 0..1 over this rectangle of
  // the world's x-z plane (min x, min z, width, depth), u along x and v from
  // the far edge (the rectangle seen from above, +z up). False for drawables
  // that have none; those are never lit.
  virtual bool LightmapFootprint(const DrawEntity& /*entity*/, Vec4& /*rect*/) const { return false; }
};

// The four corners of a quad from its bottom-left corner and two edges.
inline DrawQuad MakeQuad(Vec3 bottomLeft, Vec3 right, Vec3 up, UvRect uv) {
  DrawQuad q;
  q.corner[0] = bottomLeft;
  q.corner[1] = bottomLeft + right;
  q.corner[2] = bottomLeft + right + up;
  q.corner[3] = bottomLeft + up;
  q.SetUv(uv);
  return q;
}

}  // namespace view
