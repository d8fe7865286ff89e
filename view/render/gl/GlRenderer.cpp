/*
 * Draws a list of coloured, textured quads, one draw call per batch. Init builds the program, the
 * buffers and two one-texel textures, and has to succeed before Render. Render sizes the offscreen
 * target, uploads changed pages, writes the quads in plan order into one vertex buffer, draws the
 * batches camera by camera and copies the result to the window; ReadPixels reads that same target
 * afterwards. GL names are kept in members where 0 means not created, which is how release knows
 * what to delete.
 */
#include "view/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "battle/ports/LogTools.h"

namespace view {
namespace {

// Corners go straight through the camera's matrix, with no transform per object. The lightmap
// coordinate comes from x and z alone: with scale 0.1 and offset 0.5, a corner at x = 2 samples at
// 0.7, whatever its height.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_viewProjection;
uniform vec4 u_worldToLightmap;
out vec2 v_uv;
out vec4 v_colour;
out vec2 v_lightUv;
void main() {
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
  v_uv = a_uv;
  v_colour = a_colour;
  v_lightUv = a_position.xz * u_worldToLightmap.xy + u_worldToLightmap.zw;
}
)";

// Texture x colour, times the baked light where a lightmap is bound; the
// grey material keeps the luminance only.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 v_uv;
in vec4 v_colour;
in vec2 v_lightUv;
uniform sampler2D u_texture;
uniform sampler2D u_lightmap;
uniform int u_grey;
uniform int u_lit;
out vec4 o_colour;
void main() {
  vec4 c = texture(u_texture, v_uv) * v_colour;
  if (u_lit != 0) c.rgb *= texture(u_lightmap, v_lightUv).rgb;
  if (u_grey != 0) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
  o_colour = c;
}
)";

// Returns 0 on failure with the shader already deleted, so the caller has nothing to free. The
// driver's log is cut to fit the buffer.
unsigned Compile(GLenum kind, const char* source, std::string* error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error) *error = std::string("shader does not compile: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

unsigned SolidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const std::uint8_t pixel[4] = {r, g, b, 255};
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // GL's default minifying filter expects mipmaps, and a texture without them counts as
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return id;
}

// Clamping first keeps out-of-range colours from leaving the byte's range; the half rounds to
// nearest: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t Channel(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// The context that owns the objects must still be current, unless none were created, in which case
// release makes no GL call.
GlRenderer::~GlRenderer() { release(); }

void GlRenderer::release() {
  if (m_program) glDeleteProgram(m_program);
  if (m_vao) glDeleteVertexArrays(1, &m_vao);
  if (m_vbo) glDeleteBuffers(1, &m_vbo);
  if (m_ebo) glDeleteBuffers(1, &m_ebo);
  for (unsigned t : m_textures)
    if (t) glDeleteTextures(1, &t);
  if (m_white) glDeleteTextures(1, &m_white);
  if (m_magenta) glDeleteTextures(1, &m_magenta);
  if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
  if (m_colour) glDeleteRenderbuffers(1, &m_colour);
  if (m_depth) glDeleteRenderbuffers(1, &m_depth);
  m_program = m_vao = m_vbo = m_ebo = m_white = m_magenta = m_fbo = m_colour = m_depth = 0;
  m_textures.clear();
}

bool GlRenderer::Init(std::string* error) {
  const unsigned vs = Compile(GL_VERTEX_SHADER, kVertexShader, error);
  if (!vs) return false;
  const unsigned fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  m_program = glCreateProgram();
  glAttachShader(m_program, vs);
  glAttachShader(m_program, fs);
  glLinkProgram(m_program);
  // GL keeps an attached shader alive until its program goes, so both can be given up here whether
  // or not linking worked.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
  if (!linked) {
    if (error) *error = "shader program does not link";
    return false;
  }
  m_uViewProjection = glGetUniformLocation(m_program, "u_viewProjection");
  m_uGrey = glGetUniformLocation(m_program, "u_grey");
  m_uTexture = glGetUniformLocation(m_program, "u_texture");
  m_uLightmap = glGetUniformLocation(m_program, "u_lightmap");
  m_uLit = glGetUniformLocation(m_program, "u_lit");
  m_uWorldToLightmap = glGetUniformLocation(m_program, "u_worldToLightmap");

  glGenVertexArrays(1, &m_vao);
  glBindVertexArray(m_vao);
  glGenBuffers(1, &m_vbo);
  glGenBuffers(1, &m_ebo);
  // An attribute pointer records the array buffer bound at that moment, and the vertex array
  // object remembers the element buffer, so m_vao and both buffers are bound first.
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ebo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);

  m_white = SolidTexture(255, 255, 255);
  m_magenta = SolidTexture(255, 0, 255);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);
  ensureCapacity(1024);
  if (glGetError() != GL_NO_ERROR) {
    if (error) *error = "OpenGL set-up failed";
    return false;
  }
  return true;
}

// Grows by doubling and never shrinks: 1500 quads after the first 1024 give 2048. New storage
// drops the buffer's contents, so this has to run before a frame's vertices are sent.
void GlRenderer::ensureCapacity(std::size_t quads) {
  if (quads <= m_quadCapacity) return;
  std::size_t capacity = std::max<std::size_t>(m_quadCapacity, 1024);
  while (capacity < quads) capacity *= 2;
  // Indices depend only on a quad's number, so they are rewritten on growth and not per frame.
  // Quad 1 uses vertices 4, 5, 6 and 6, 7, 4.
  std::vector<std::uint32_t> indices(capacity * 6);
  for (std::size_t q = 0; q < capacity; ++q) {
    const auto v = static_cast<std::uint32_t>(q * 4);
    const std::uint32_t quad[6] = {v, v + 1, v + 2, v + 2, v + 3, v};
    std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
  }
  glBindVertexArray(m_vao);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * 4 * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  glBindVertexArray(0);
  m_quadCapacity = capacity;
  m_vertices.reserve(capacity * 4);
}

// Sizes below 1 are raised to 1, because an attachment without area makes the framebuffer
// incomplete. The objects are made once; a new size only gives the renderbuffers new storage,
// which discards the last frame.
bool GlRenderer::ensureTarget(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (m_fbo && width == m_width && height == m_height) return true;
  if (!m_fbo) {
    glGenFramebuffers(1, &m_fbo);
    glGenRenderbuffers(1, &m_colour);
    glGenRenderbuffers(1, &m_depth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  m_width = width;
  m_height = height;
  return complete;
}

// TakeDirty clears the flags, so an unusable page is not tried again until the registry marks it
// dirty once more.
void GlRenderer::upload(TextureRegistry& textures) {
  textures.TakeDirty(m_dirty);
  for (TextureId id : m_dirty) {
    const std::size_t slot = id.value - 1;
    // Id 3 lands in slot 2. Both vectors grow together because textureFor checks only the length
    // of m_textures before it indexes m_bad.
    if (slot >= m_textures.size()) {
      m_textures.resize(slot + 1, 0);
      m_bad.resize(slot + 1, 0);
    }
    const Image* image = textures.Get(id);
    // The byte count must match exactly, since glTexImage2D takes a bare pointer and reads width *
    // height * 4 bytes from it. The product is taken in size_t: 32768 * 32768 * 4 would overflow
    // an int.
    const bool usable = image && image->width > 0 && image->height > 0 && image->width <= m_maxTextureSize &&
                        image->height <= m_maxTextureSize &&
                        image->rgba.size() == static_cast<std::size_t>(image->width) * image->height * 4;
    if (!usable) {
      // Reported once per page, not once per frame it stays broken.
      if (!m_bad[slot])
        HotFix_Common::LogTools::LogError("texture page " + std::to_string(id.value) +
                                          " has no usable pixels; drawing the placeholder colour");
      m_bad[slot] = 1;
      continue;
    }
    m_bad[slot] = 0;
    if (!m_textures[slot]) glGenTextures(1, &m_textures[slot]);
    glBindTexture(GL_TEXTURE_2D, m_textures[slot]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Under GL's default repeat, linear filtering at a border would blend in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
}

// White leaves the item's colour unchanged in the shader's product. A page that was uploaded and
// later became unusable still has its old GL texture, so m_bad is tested too and magenta shows
// instead of stale pixels.
unsigned GlRenderer::textureFor(TextureId id) const {
  if (!id) return m_white;
  const std::size_t slot = id.value - 1;
  if (slot >= m_textures.size() || !m_textures[slot] || m_bad[slot]) return m_magenta;
  return m_textures[slot];
}

// Upload fills the slots textureFor reads, and the plan has to be built before its order and
// batches are used. If the target is not complete, the dirty pages keep their flags for a later
// frame.
DrawStats GlRenderer::Render(const DrawList& list, TextureRegistry& textures, int width, int height) {
  if (!ensureTarget(width, height)) return {};
  upload(textures);
  m_plan.Build(list);

  const auto order = m_plan.Order();
  ensureCapacity(order.size());
  m_vertices.clear();
  // Writing in plan order makes each batch one unbroken run of the buffer.
  for (std::uint32_t index : order) {
    const DrawItem& item = list.items[index];
    const Vertex colour{0, 0, 0, 0, 0, Channel(item.colour.r), Channel(item.colour.g), Channel(item.colour.b),
                        Channel(item.colour.a)};
    for (int k = 0; k < 4; ++k) {
      Vertex v = colour;
      v.x = item.quad.corner[k].x, v.y = item.quad.corner[k].y, v.z = item.quad.corner[k].z;
      v.u = item.quad.uv[k].x, v.v = item.quad.uv[k].y;
      m_vertices.push_back(v);
    }
  }

  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // A clear ignores the viewport but obeys the scissor box, so the box must be off for the whole
  // target to be cleared.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, m_width, m_height);
  // Colour only: nothing tests depth (painter's order), so its buffer is
  // never read and clearing it would only cost fill.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);

  glUseProgram(m_program);
  glUniform1i(m_uTexture, 0);
  glUniform1i(m_uLightmap, 1);
  glUniform1i(m_uLit, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(m_vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  if (!m_vertices.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)),
                    m_vertices.data());
  glEnable(GL_BLEND);

  const auto batches = m_plan.Batches();
  const auto cameras = m_plan.Cameras();
  bool lit = false;
  for (std::size_t c = 0; c < cameras.size(); ++c) {
    const DrawCamera& camera = list.cameras[c];
    // A camera without a size covers the window; GL counts rows from the bottom.
    const int w = camera.width > 0 ? camera.width : m_width;
    const int h = camera.height > 0 ? camera.height : m_height;
    const int x = camera.width > 0 ? camera.x : 0;
    // The camera's y counts down from the top: in a target 720 high, y 100 and h 200 give 720 -
    // 300 = 420.
    const int y = camera.height > 0 ? m_height - (camera.y + h) : 0;
    glViewport(x, y, w, h);
    if (camera.clearColour) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(x, y, w, h);
      glClearColor(camera.clear.r, camera.clear.g, camera.clear.b, camera.clear.a);
      glClear(GL_COLOR_BUFFER_BIT);
      glDisable(GL_SCISSOR_TEST);
    }
    glUniformMatrix4fv(m_uViewProjection, 1, GL_FALSE, camera.viewProjection.m);
    for (std::uint32_t b = cameras[c].first; b < cameras[c].first + cameras[c].count; ++b) {
      const DrawBatch& batch = batches[b];
      // The lightmap on unit 1, set only when the light changes: most
      // batches are unlit, and unlit batches touch nothing here.
      const DrawLight* light = list.Light(batch.light);
      // Entered for each lit batch and for the first unlit one after it, which switches the light
      // off again.
      if (light || lit) {
        lit = light != nullptr;
        glUniform1i(m_uLit, lit ? 1 : 0);
        if (light) {
          glActiveTexture(GL_TEXTURE1);
          glBindTexture(GL_TEXTURE_2D, textureFor(light->lightmap));
          // The batch's own texture below, and upload in the next frame, bind to whichever unit is
          // active, so unit 0 has to be restored.
          glActiveTexture(GL_TEXTURE0);
          const Vec4& m = light->worldToLightmap;
          glUniform4f(m_uWorldToLightmap, m.x, m.y, m.z, m.w);
        }
      }
      glBindTexture(GL_TEXTURE_2D, textureFor(batch.texture));
      glUniform1i(m_uGrey, batch.material == Material::Grey ? 1 : 0);
      // Additive adds the source scaled by its alpha and leaves the target's alpha alone. The
      // others mix: a source alpha of 0.25 keeps 0.75 of what lies beneath.
      if (batch.material == Material::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // A batch counts in quads of six indices, while GL wants the start in bytes: first = 10
      // gives 10 * 6 * 4 = 240.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count * 6), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.first) * 6 * sizeof(std::uint32_t)));
    }
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);

  // To the window; the offscreen copy stays for ReadPixels.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return m_plan.Stats();
}

std::optional<Image> GlRenderer::ReadPixels() const {
  // There is no target until Render has made one.
  if (!m_fbo) return std::nullopt;
  Image image;
  image.width = m_width;
  image.height = m_height;
  image.rgba.resize(static_cast<std::size_t>(m_width) * m_height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's first row is the bottom one.
  const std::size_t stride = static_cast<std::size_t>(m_width) * 4;
  // Of 5 rows, 0 trades with 4 and 1 with 3, and the middle one stays.
  for (int row = 0; row < m_height / 2; ++row)
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(row * stride),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((row + 1) * stride),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((m_height - 1 - row) * stride));
  return image;
}

}  // namespace view
