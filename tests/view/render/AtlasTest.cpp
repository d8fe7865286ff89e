// Pictures packed onto one page: each frame's uvs find exactly its own
// pixels, frames never overlap (borders included), a border repeats its
// picture's edge, and what does not fit is refused.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "view/render/Atlas.h"

namespace view {
namespace {

// A picture whose every pixel tells its picture and position apart.
Image Picture(int w, int h, std::uint8_t tag) {
  Image image;
  image.width = w;
  image.height = h;
  // Positions are stored in single bytes, so pixels stay distinct only up to 256 a side. The
  // largest picture compared pixel by pixel is 250 by 200.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.rgba.insert(image.rgba.end(), {tag, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 255});
  return image;
}

const std::uint8_t* At(const Image& image, int x, int y) {
  // Widening y first keeps the whole index in size_t. The pointer holds only while the image's
  // pixels are not resized.
  return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

TEST(Atlas, EachFrameFindsItsOwnPixelsAndNoFramesOverlap) {
  // The mix covers equal sizes, a tall and a wide picture, and a single pixel whose border must
  // come from that one pixel on all sides.
  const std::vector<Image> pictures = {Picture(128, 128, 1), Picture(128, 16, 2), Picture(60, 200, 3),
                                       Picture(128, 128, 4), Picture(1, 1, 5),    Picture(250, 16, 6)};
  TextureRegistry textures;
  const auto atlas = PackAtlas(textures, "battle", pictures, 300);
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->frames.size(), pictures.size());
  EXPECT_EQ(textures.Find("battle"), atlas->page);
  const Image& page = *textures.Get(atlas->page);
  EXPECT_EQ(page.width, 300);

  struct Box {
    int x0, y0, x1, y1;  // with the border
  };
  std::vector<Box> boxes;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const SpriteFrame& f = atlas->frames[i];
    const Image& picture = pictures[i];
    EXPECT_EQ(f.page, atlas->page);
    EXPECT_EQ(f.width, picture.width);
    EXPECT_EQ(f.height, picture.height);
    // Rounding matters: a frame at pixel 1 of 300 has u0 near 0.00333, and the product may come
    // out just under 1, which truncation would turn into 0.
    const int x0 = static_cast<int>(std::lround(f.uv.u0 * page.width)),
              y0 = static_cast<int>(std::lround(f.uv.v0 * page.height));
    EXPECT_EQ(static_cast<int>(std::lround(f.uv.u1 * page.width)) - x0, picture.width) << i;
    EXPECT_EQ(static_cast<int>(std::lround(f.uv.v1 * page.height)) - y0, picture.height) << i;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x)
        ASSERT_EQ(std::memcmp(At(page, x0 + x, y0 + y), At(picture, x, y), 4), 0) << i << " at " << x << ", " << y;
    // The border repeats the edge: the pixel left of the top-left corner,
    // and the one below the bottom-right corner.
    EXPECT_EQ(std::memcmp(At(page, x0 - 1, y0), At(picture, 0, 0), 4), 0) << i;
    // The column is the picture's last one, but the row is one past its end, so this reads the
    // border and not the picture.
    EXPECT_EQ(std::memcmp(At(page, x0 + picture.width - 1, y0 + picture.height),
                          At(picture, picture.width - 1, picture.height - 1), 4),
              0)
        << i;
    // Grown by the one-pixel border on each side, with x1 and y1 exclusive: a 128 wide picture
    // takes a box 130 wide.
    boxes.push_back({x0 - 1, y0 - 1, x0 + picture.width + 1, y0 + picture.height + 1});
  }
  for (std::size_t a = 0; a < boxes.size(); ++a)
    for (std::size_t b = a + 1; b < boxes.size(); ++b) {
      // Two boxes are apart when one ends before the other starts on either axis. The ends are
      // exclusive, so a box ending at 130 and one starting at 130 touch without sharing a pixel.
      const bool apart = boxes[a].x1 <= boxes[b].x0 || boxes[b].x1 <= boxes[a].x0 || boxes[a].y1 <= boxes[b].y0 ||
                         boxes[b].y1 <= boxes[a].y0;
      EXPECT_TRUE(apart) << a << " and " << b;
    }
}

TEST(Atlas, WhatDoesNotFitIsRefusedAndNoPageIsAdded) {
  Image broken = Picture(4, 4, 1);
  // A 4 by 4 picture needs 64 bytes, so its size and its pixels no longer agree.
  broken.rgba.resize(10);
  // In the height case each picture takes 102 pixels with its border. Two fill 204 of the 210
  // across, so the third needs a second row, and 204 is more than the 200 allowed.
  const struct {
    const char* what;
    std::vector<Image> pictures;
    int width, maxHeight;
  } cases[] = {
      {"wider than the page", {Picture(300, 4, 1)}, 256, 4096},
      {"taller than allowed", {Picture(100, 100, 1), Picture(100, 100, 2), Picture(100, 100, 3)}, 210, 200},
      {"an empty picture", {Picture(0, 0, 1)}, 256, 4096},
      {"pixels missing", {broken}, 256, 4096},
  };
  for (const auto& c : cases) {
    // A new registry for each case, so that a page found afterwards can only come from this call.
    TextureRegistry textures;
    EXPECT_FALSE(PackAtlas(textures, "atlas", c.pictures, c.width, c.maxHeight)) << c.what;
    EXPECT_FALSE(textures.Find("atlas")) << c.what;
  }
}

}  // namespace
}  // namespace view
