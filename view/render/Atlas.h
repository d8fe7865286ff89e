#pragma once
// Several pictures on one texture page, so that everything drawn from them
// batches into one draw call (the units and bars of a battle frame). Shelf
// packing: the tallest pictures first, left to right, a new shelf when a
// row is full. Each picture is surrounded by a copy of its own edge pixels,
// so filtering at a frame's border never reads a neighbour.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "view/render/Textures.h"

namespace view {

struct AtlasPage {
  TextureId page;
  std::vector<SpriteFrame> frames;  // in the order the pictures were given
};

// Packs the pictures into a new page of the registry, `width` pixels wide
// and as tall as needed. None when a picture is empty or the page would
// be taller than `maxHeight`.
std::optional<AtlasPage> PackAtlas(TextureRegistry& textures, std::string name, std::span<const Image> images,
                                   int width = 2048, int maxHeight = 4096);

}  // namespace view
