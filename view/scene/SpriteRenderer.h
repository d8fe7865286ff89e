#pragma once
// A textured quad in the world: a sprite that faces the camera (billboard), a
// decal lying flat on the ground (the node's x-z plane), or a plane in the
// node's own x-y plane (oriented by its rotation). A sprite frame without a
// page draws a plain quad in its colour.

#include <cstdint>

#include "view/render/Textures.h"
#include "view/scene/Drawable.h"

namespace view {

enum class SpriteFacing : std::uint8_t { Billboard, Ground, Oriented };

class SpriteRenderer : public Drawable {
 public:
  SpriteFrame sprite;
  Color colour;
  // A second tint on top of colour, owned by an animation (flipbooks), so a
  // fade of colour and a flashing frame combine.
  Color tint;
  // World units; zero takes the sprite's pixels / pixelsPerUnit.
  Vec2 size;
  // In the quad's plane, before the node's scale (flipbook frame offsets).
  Vec2 offset;
  Vec2 frameScale{1, 1};
  bool flipX = false;
  SpriteFacing facing = SpriteFacing::Billboard;
  Material material = Material::Textured;
  std::int32_t sortingOrder = 0;

  void Emit(const DrawContext& context, const DrawEntity& entity, std::vector<DrawItem>& out) const override;
};

}  // namespace view
