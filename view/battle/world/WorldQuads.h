#pragma once
// A node with one quad: what the map, the markers and the ring are made of.

#include <string>

#include "view/render/Textures.h"
#include "view/scene/Scene.h"
#include "view/scene/SpriteRenderer.h"

namespace view::battle {

struct QuadSpec {
  std::string name;
  Vec3 position;
  Vec3 rotation;  // Euler degrees
  Vec2 size;      // world units
  Color colour;
  SpriteFacing facing = SpriteFacing::Ground;
  int sortingOrder = 0;
  int layer = 0;
};

// The new node below `parent`, with its sprite renderer showing `sprite`
// (none: a plain quad in the spec's colour).
NodeHandle AddQuad(Scene& scene, NodeHandle parent, const QuadSpec& spec, const SpriteFrame& sprite = {});

}  // namespace view::battle
