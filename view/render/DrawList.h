#pragma once
// One frame of drawing, as flat data. The scene writes it, the backend sorts
// and batches it; tests assert on it directly. Nothing here owns GPU state.
//
// Reserve once and Clear() each frame: the vectors keep their capacity, so a
// steady scene allocates nothing per frame.

#include <cstdint>
#include <vector>

#include "view/core/Math.h"
#include "view/render/Textures.h"

namespace view {

// The small shader set: texture x colour, the same in grey, and additive
// blending for glows. Every material blends by alpha except Additive.
enum class Material : std::uint8_t { Textured = 0, Grey = 1, Additive = 2 };

struct DrawCamera {
  Mat4 viewProjection;
  // Viewport in window pixels, origin top-left.
  int x = 0, y = 0, width = 0, height = 0;
  bool clearColour = false;
  bool clearDepth = true;
  Color clear{0, 0, 0, 1};
  std::uint32_t layerMask = 0xffffffffu;
  // Items that share no pixel may be drawn out of their order, so that the
  // same texture and material a few items back takes them into its draw
  // call, and items wholly outside the view are not drawn (the picture is
  // the same: only overlapping items' order shows).
  bool batchDisjoint = false;
};

struct DrawQuad {
  Vec3 corner[4];  // counter-clockwise: bottom-left, bottom-right, top-right, top-left
  Vec2 uv[4];
  // The corners' texture coordinates for a region of a page, its top row
  // (v0) at the top corners.
  void SetUv(UvRect r) {
    uv[0] = {r.u0, r.v1};
    uv[1] = {r.u1, r.v1};
    uv[2] = {r.u1, r.v0};
    uv[3] = {r.u0, r.v0};
  }
};

// Baked light on items: the lightmap's colour texture, sampled where an item
// lies on the world's x-z plane: u = x * scale.x + offset.x, v = z * scale.y
// + offset.y (v = 0 is the picture's top row, as for every texture).
struct DrawLight {
  TextureId lightmap;
  Vec4 worldToLightmap{1, 1, 0, 0};  // scale x, scale y, offset x, offset y
  friend constexpr bool operator==(DrawLight, DrawLight) = default;
};

struct DrawItem {
  std::uint16_t camera = 0;  // index into DrawList::cameras
  std::uint8_t layer = 0;
  Material material = Material::Textured;
  TextureId texture;
  DrawQuad quad;
  Color colour;
  // Back to front within a camera: lower first; ties keep submission order.
  std::int32_t sortOrder = 0;
  // 1 + the index of its light in DrawList::lights; 0 (most items): unlit.
  std::uint16_t light = 0;
};

struct DrawList {
  std::vector<DrawCamera> cameras;  // drawn in this order
  std::vector<DrawItem> items;
  std::vector<DrawLight> lights;  // what lit items point at
  void Clear() {
    cameras.clear();
    items.clear();
    lights.clear();
  }
  // The light of an item's `light` value, or none (unlit, or past the list).
  const DrawLight* Light(std::uint16_t light) const {
    return light != 0 && light <= lights.size() ? &lights[light - 1u] : nullptr;
  }
};

// What a backend reports for the frame it drew (benchmarks, tests).
struct DrawStats {
  int drawCalls = 0;
  int quads = 0;
};

}  // namespace view
