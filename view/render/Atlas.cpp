/*
 * Plans every picture's place first, then copies pixels, registers the page and derives the frames
 * from the same places. A refusal comes before the registry is touched, so it leaves no page
 * behind.
 */
#include "view/render/Atlas.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace view {

namespace {

constexpr int kBorder = 1;  // edge pixels copied around each picture

struct Place {
  int x = 0, y = 0;  // of the picture, inside its border
};

// Copies a picture to (x, y) of the page and repeats its edges outwards.
void Blit(Image& page, const Image& picture, Place at) {
  const auto pixel = [&](int x, int y) { return &page.rgba[(static_cast<std::size_t>(y) * page.width + x) * 4]; };
  for (int y = -kBorder; y < picture.height + kBorder; ++y) {
    // Clamping makes the border: for a height of 3, rows -1 to 3 read source rows 0, 0, 1, 2, 2.
    // Corners are filled the same way.
    const int sy = std::clamp(y, 0, picture.height - 1);
    for (int x = -kBorder; x < picture.width + kBorder; ++x) {
      const int sx = std::clamp(x, 0, picture.width - 1);
      std::memcpy(pixel(at.x + x, at.y + y), &picture.rgba[(static_cast<std::size_t>(sy) * picture.width + sx) * 4], 4);
    }
  }
}

}  // namespace

std::optional<AtlasPage> PackAtlas(TextureRegistry& textures, std::string name, std::span<const Image> images,
                                   int width, int maxHeight) {
  std::vector<std::size_t> order(images.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts indices, not pictures, so places and frames stay in the caller's order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return images[a].height > images[b].height; });

  std::vector<Place> places(images.size());
  int x = 0, y = 0, shelf = 0;
  for (std::size_t i : order) {
    const Image& picture = images[i];
    const int w = picture.width + 2 * kBorder, h = picture.height + 2 * kBorder;
    // Blit relies on this: an empty side would give clamp an inverted range, and a short buffer
    // would be read past its end.
    const bool whole = picture.width > 0 && picture.height > 0 &&
                       picture.rgba.size() == static_cast<std::size_t>(picture.width) * picture.height * 4;
    if (!whole || w > width) return std::nullopt;
    // At width 2048, pictures 1000 wide take 1002 each: two reach 2004 and the third opens a new
    // shelf.
    if (x + w > width) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    places[i] = Place{x + kBorder, y + kBorder};
    x += w;
    shelf = std::max(shelf, h);
  }
  // No pictures at all still give a page one pixel high, with no frames.
  const int height = std::max(y + shelf, 1);
  if (height > maxHeight) return std::nullopt;

  Image page;
  page.width = width;
  page.height = height;
  page.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  AtlasPage out;
  out.frames.reserve(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) Blit(page, images[i], places[i]);
  out.page = textures.Add(std::move(name), std::move(page));
  const float pw = static_cast<float>(width), ph = static_cast<float>(height);
  for (std::size_t i = 0; i < images.size(); ++i) {
    SpriteFrame f;
    f.page = out.page;
    f.width = static_cast<float>(images[i].width);
    f.height = static_cast<float>(images[i].height);
    // Leaves the border out: a picture 62 wide at x = 1 of a 2048 page spans u from 1/2048 to
    // 63/2048.
    f.uv = UvRect{static_cast<float>(places[i].x) / pw, static_cast<float>(places[i].y) / ph,
                  static_cast<float>(places[i].x + images[i].width) / pw,
                  static_cast<float>(places[i].y + images[i].height) / ph};
    out.frames.push_back(f);
  }
  return out;
}

}  // namespace view
