#pragma once
// Draws a DrawList with OpenGL 3.3 core: one shader program (texture x
// colour, optionally grey, optionally times a lightmap's colour where the
// item carries a light), alpha blending, additive blending for glows.
// Needs a current context; every GL call of the client lives in this folder.
//
// Frames are drawn into an offscreen framebuffer and copied to the window,
// so the frame can still be read back after the window has been swapped.
// Painter's order: items are drawn as DrawPlan orders them, without a depth
// test. Texture v = 0 is the first (top) row of an Image.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "view/render/DrawBatches.h"
#include "view/render/DrawList.h"
#include "view/render/Textures.h"

namespace view {

class GlRenderer {
 public:
  GlRenderer() = default;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;
  ~GlRenderer();

  // Compiles the shaders and makes the buffers; false with `error` set.
  bool Init(std::string* error);
  // Draws the frame into the offscreen target of the given size and copies it
  // to the default framebuffer (the caller swaps).
  DrawStats Render(const DrawList& list, TextureRegistry& textures, int width, int height);
  // The last rendered frame, rows top to bottom.
  std::optional<Image> ReadPixels() const;

 private:
  struct Vertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;
  };
  void upload(TextureRegistry& textures);
  unsigned textureFor(TextureId id) const;
  bool ensureTarget(int width, int height);
  void ensureCapacity(std::size_t quads);
  void release();

  unsigned m_program = 0, m_vao = 0, m_vbo = 0, m_ebo = 0;
  int m_uViewProjection = -1, m_uGrey = -1, m_uTexture = -1;
  int m_uLightmap = -1, m_uLit = -1, m_uWorldToLightmap = -1;
  unsigned m_white = 0, m_magenta = 0;
  std::vector<unsigned> m_textures;  // index = TextureId - 1; 0 where not uploaded
  std::vector<std::uint8_t> m_bad;   // pages that cannot be uploaded (draw magenta)
  int m_maxTextureSize = 0;
  unsigned m_fbo = 0, m_colour = 0, m_depth = 0;
  int m_width = 0, m_height = 0;
  std::size_t m_quadCapacity = 0;
  DrawPlan m_plan;
  std::vector<Vertex> m_vertices;
  std::vector<TextureId> m_dirty;
};

}  // namespace view
