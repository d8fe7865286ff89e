#pragma once
// Textures as the presentation sees them: CPU-side RGBA pages in a registry.
// The scene and the text layer write and reference pages by id; the backend
// uploads a page when it is new or dirty. The Null backend never uploads, so
// every headless test runs the same code paths up to the draw list.

#include <cstdint>
#include <string>
#include <vector>

namespace view {

// 0 is "no texture": the backend draws a plain white quad (tinted by colour).
struct TextureId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend constexpr bool operator==(TextureId, TextureId) = default;
};

struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  friend constexpr bool operator==(UvRect, UvRect) = default;
};

// A region of a page: what a sprite, a flipbook frame or a glyph draws.
struct SpriteFrame {
  TextureId page;
  UvRect uv;
  float width = 0, height = 0;    // pixels
  float pivotX = 0.5f, pivotY = 0.5f;
  float pixelsPerUnit = 100.0f;
};

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom
};

class TextureRegistry {
 public:
  // Registers an image; the name is for logs and lookups ("" for anonymous pages).
  TextureId Add(std::string name, Image image);
  // The page of a name, or none.
  TextureId Find(const std::string& name) const;
  // The name a page was added with ("" for anonymous or unknown pages).
  const std::string& Name(TextureId id) const;
  const Image* Get(TextureId id) const;
  // Writable access marks the page dirty (the glyph atlas grows in place).
  Image* Edit(TextureId id);
  // Dirty pages since the last call, cleared; the backend uploads them.
  void TakeDirty(std::vector<TextureId>& out);
  // A 2x2 magenta page shown where an image failed to load.
  TextureId Placeholder();
  void Clear();

 private:
  struct Page {
    std::string name;
    Image image;
    bool dirty = true;
  };
  std::vector<Page> m_pages;  // index = id - 1
  TextureId m_placeholder;
};

}  // namespace view
