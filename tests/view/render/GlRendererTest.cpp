// The GL backend in a real window (Xvfb + llvmpipe in CI): hand-built draw
// lists, probed at known pixels after reading the frame back.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/view/support/LogCapture.h"
#include "tests/view/support/Pixels.h"
#include "tests/view/support/Windowed.h"
#include "view/platform/Platform.h"
#include "view/render/ScreenSpace.h"
#include "view/text/TextLayout.h"

namespace view {
namespace {

using testing::NearColour;
using testing::Rgba;

// Draws small hand-built scenes through the platform's renderer and compares single pixels, whole
// frames or draw counts with worked-out values. The fixture holds the window, the textures and a
// draw list that starts with one full-window camera. Tests register textures, fill the list with
// quads measured in window pixels and call Frame, which presents and then reads the picture back.
// The list and textures persist between frames of one test, so a test that draws several times
// must clear or edit what it wants changed.
Image Solid(int w, int h, Rgba c) {
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = static_cast<std::uint8_t>(c.r), image.rgba[i + 1] = static_cast<std::uint8_t>(c.g);
    image.rgba[i + 2] = static_cast<std::uint8_t>(c.b), image.rgba[i + 3] = static_cast<std::uint8_t>(c.a);
  }
  return image;
}

// Builds an item whose rectangle starts at x, y from the top left. With the defaults it is a plain
// white quad on the first camera. Layer and light are not set here, so tests that need them change
// the item afterwards.
DrawItem Quad(float x, float y, float w, float h, TextureId texture = {}, Color colour = Color::White(),
              Material material = Material::Textured, std::int32_t order = 0, std::uint16_t camera = 0) {
  DrawItem item;
  item.camera = camera;
  item.material = material;
  item.texture = texture;
  item.quad = ScreenQuad(x, y, w, h);
  item.colour = colour;
  item.sortOrder = order;
  return item;
}

class GlRenderer : public ::testing::Test {
 protected:
  void SetUp() override {
    OSTRELLE_REQUIRE_DISPLAY();
    m_platform = MakeSdlPlatform();
    ASSERT_TRUE(m_platform) << "a display is set but no window opens";
    const WindowSize size = m_platform->Size();
    DrawCamera screen;
    // The projection spans the window's own size, so one unit is one pixel and a probe can use the
    // same numbers as the quad it looks at.
    screen.viewProjection = ScreenOrtho(static_cast<float>(size.width), static_cast<float>(size.height));
    screen.clearColour = true;
    screen.clear = Color{0.1f, 0.1f, 0.1f, 1};
    // This is camera 0, the one Quad uses by default. A camera added by a test becomes number 1.
    m_list.cameras.push_back(screen);
  }

  // Presenting has to come before reading back, since the pixels read are those of the frame just
  // drawn. If the read fails, the test is marked as failed and an empty image is returned, so
  // callers that index far into the picture check its size first.
  Image Frame(DrawStats* stats = nullptr) {
    const DrawStats s = m_platform->Present(m_list, m_textures);
    if (stats) *stats = s;
    std::optional<Image> frame = m_platform->ReadPixels();
    EXPECT_TRUE(frame);
    return frame ? std::move(*frame) : Image{};
  }

  std::unique_ptr<Platform> m_platform;
  TextureRegistry m_textures;
  DrawList m_list;
};

// The clear colour of 0.1 is 25.5 out of 255, which rounds to 26.
constexpr Rgba kBackground{26, 26, 26};

TEST_F(GlRenderer, DrawsEachMaterialAsSpecified) {
  // 2x2 texture: red, green on the top row; blue, white below.
  Image quadrants;
  // Rows are stored top first, so the first two texels are the upper pair. Stretched over 200
  // pixels, each texel covers a 100 pixel square.
  quadrants.width = quadrants.height = 2;
  quadrants.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  const TextureId four = m_textures.Add("quadrants", quadrants);
  const TextureId red = m_textures.Add("red", Solid(4, 4, {255, 0, 0}));

  // Order 1 puts the glow and the half black over the order 0 quads they share pixels with. The
  // glow covers x 900 to 1100, half on the dark red quad and half on the bare background.
  m_list.items = {
      Quad(100, 100, 200, 200, four),                                            // textured
      Quad(400, 100, 100, 100, {}, Color{0.2f, 0.6f, 1.0f, 1}),                  // tinted
      Quad(600, 100, 100, 100, red, Color::White(), Material::Grey),             // grey
      Quad(800, 100, 200, 100, {}, Color{0.5f, 0, 0, 1}),                        // under the glow
      Quad(900, 100, 200, 100, {}, Color{0, 0.5f, 0, 1}, Material::Additive, 1),  // glow
      Quad(100, 400, 200, 100),                                                  // white
      Quad(100, 400, 100, 100, {}, Color{0, 0, 0, 0.5f}, Material::Textured, 1),  // half black over it
      Quad(400, 400, 50, 50, TextureId{999}),                                    // a page that does not exist
  };
  const Image frame = Frame();
  // The probes reach x 1050 and y 450, so a smaller window stops the test here before any pixel is
  // looked up.
  ASSERT_GT(frame.width, 1100);
  ASSERT_GT(frame.height, 500);

  // The tint is the colour times 255: 0.2 gives 51 and 0.6 gives 153. Pure red turns to grey 76,
  // its luma weight of about 0.3, where a plain average would give 85. Additive green adds 128 to
  // the background's 26, making 154, and black at alpha 0.5 over white leaves about 128.
  const struct {
    const char* what;
    int x, y;
    Rgba colour;
  } probes[] = {
      {"texel top-left", 150, 150, {255, 0, 0}},     {"texel top-right", 250, 150, {0, 255, 0}},
      {"texel bottom-left", 150, 250, {0, 0, 255}},  {"texel bottom-right", 250, 250, {255, 255, 255}},
      {"tint", 450, 150, {51, 153, 255}},            {"grey of red", 650, 150, {76, 76, 76}},
      {"under glow only", 850, 150, {128, 0, 0}},    {"glow adds", 950, 150, {128, 128, 0}},
      {"glow on clear", 1050, 150, {26, 154, 26}},   {"half black", 150, 450, {128, 128, 128}},
      {"white", 250, 450, {255, 255, 255}},          {"unknown page", 425, 425, {255, 0, 255}},
      {"background", 50, 50, kBackground},
  };
  for (const auto& p : probes) EXPECT_TRUE(NearColour(frame, p.x, p.y, p.colour)) << p.what;
}

TEST_F(GlRenderer, SortOrderAndCamerasDecideWhatShows) {
  const WindowSize size = m_platform->Size();
  // A second camera in the lower right, 200x150, origin top-left like the window.
  DrawCamera corner;
  corner.viewProjection = ScreenOrtho(200, 150);
  // Leaves 80 pixels free to the right of the camera and 70 below it, so its edges are inside the
  // window and the main camera's background shows around it.
  corner.x = size.width - 280;
  corner.y = size.height - 220;
  corner.width = 200;
  corner.height = 150;
  corner.clearColour = true;
  corner.clear = Color{0, 0, 1, 1};
  // Only layer 0 passes, which is where the green quad stays by default.
  corner.layerMask = 1u << 0;
  m_list.cameras.push_back(corner);

  // Would cover the camera's whole left half in yellow, so the blue found there later proves it
  // was skipped.
  DrawItem hidden = Quad(0, 0, 100, 150, {}, Color{1, 1, 0, 1}, Material::Textured, 0, 1);
  hidden.layer = 5;  // not in the corner camera's mask
  m_list.items = {
      Quad(100, 100, 100, 100, {}, Color{1, 0, 0, 1}, Material::Textured, 10),  // submitted first, drawn last
      Quad(100, 100, 100, 100, {}, Color{0, 0, 1, 1}, Material::Textured, 5),
      Quad(100, 0, 100, 75, {}, Color{0, 1, 0, 1}, Material::Textured, 0, 1),   // the corner's upper right quarter
      hidden,
  };
  const Image frame = Frame();
  const int cx = corner.x, cy = corner.y;
  EXPECT_TRUE(NearColour(frame, 150, 150, {255, 0, 0})) << "higher sort order on top";
  EXPECT_TRUE(NearColour(frame, cx + 150, cy + 30, {0, 255, 0})) << "corner camera's own coordinates";
  EXPECT_TRUE(NearColour(frame, cx + 50, cy + 30, {0, 0, 255})) << "masked layer not drawn";
  // Also catches a flipped y axis, which would put the green quad in this lower half.
  EXPECT_TRUE(NearColour(frame, cx + 150, cy + 120, {0, 0, 255})) << "corner cleared";
  EXPECT_TRUE(NearColour(frame, cx - 20, cy + 75, kBackground)) << "outside the corner";
  EXPECT_TRUE(NearColour(frame, cx + 100, cy - 20, kBackground)) << "above the corner";
}

TEST_F(GlRenderer, BatchesConsecutiveItemsOfOneTexture) {
  const TextureId a = m_textures.Add("a", Solid(2, 2, {255, 255, 255}));
  const TextureId b = m_textures.Add("b", Solid(2, 2, {200, 200, 200}));
  const struct {
    const char* name;
    bool alternate;
    int items;
    int drawCalls;
  } cases[] = {{"one texture", false, 100, 1}, {"alternating textures", true, 100, 100}, {"single", false, 1, 1}};
  for (const auto& c : cases) {
    // The list outlives each case, so the previous case's quads have to go. The camera stays.
    m_list.items.clear();
    // The index doubles as sort order, which keeps alternating pages next to each other. No two
    // neighbours then share a page, so 100 quads need 100 calls.
    for (int i = 0; i < c.items; ++i)
      m_list.items.push_back(Quad(static_cast<float>(10 * (i % 100)), 10, 8, 8, c.alternate && i % 2 ? b : a,
                                  Color::White(), Material::Textured, i));
    DrawStats stats;
    Frame(&stats);
    EXPECT_EQ(stats.drawCalls, c.drawCalls) << c.name;
    EXPECT_EQ(stats.quads, c.items) << c.name;
  }
}

// A battle-like crowd of half-transparent quads of alternating pages, some
// stacked, most apart: the disjoint camera draws it in fewer calls and
// every pixel the same as in plain order.
TEST_F(GlRenderer, DisjointBatchingDrawsTheSamePixelsInFewerCalls) {
  const TextureId a = m_textures.Add("a", Solid(2, 2, {250, 120, 40}));
  const TextureId b = m_textures.Add("b", Solid(2, 2, {40, 160, 240}));
  m_list.items.clear();
  // Five rows of twelve quads, 30 wide and 45 apart, leave gaps of 15. Every fifth quad moves
  // right by 20 and so covers 5 pixels of its right-hand neighbour, except at the end of a row.
  // For example, quad 0 spans 40 to 70 and quad 1 starts at 65.
  for (int i = 0; i < 60; ++i) {
    const float x = static_cast<float>(20 + (i % 12) * 45 + (i % 5 == 0 ? 20 : 0));
    const float y = static_cast<float>(20 + (i / 12) * 50);
    // No quad is opaque, so drawing an overlapping pair in the wrong order would change the
    // blended colour.
    const Color colour{1, 1, 1, i % 3 == 0 ? 0.5f : 0.8f};
    m_list.items.push_back(Quad(x, y, 30, 30, i % 2 ? b : a, colour, i % 7 == 0 ? Material::Additive : Material::Textured,
                                i));
  }
  DrawStats plain, joined;
  // Only this flag differs between the two frames; quads, textures and order stay the same.
  m_list.cameras[0].batchDisjoint = false;
  const Image ordered = Frame(&plain);
  m_list.cameras[0].batchDisjoint = true;
  const Image batched = Frame(&joined);
  // Pages alternate on every quad, so the plain frame takes 60 calls and the joined one may take
  // at most 29.
  EXPECT_LT(joined.drawCalls, plain.drawCalls / 2);
  EXPECT_EQ(joined.quads, plain.quads);
  ASSERT_EQ(ordered.rgba.size(), batched.rgba.size());
  // Compared byte for byte with no tolerance, since both frames come from the same renderer.
  EXPECT_TRUE(ordered.rgba == batched.rgba) << "the picture must not change";
}

// Baked light: the item's colour times the lightmap's colour where the item
// lies (screen quads lie at z = 0, so the lightmap is read along one row),
// two lightmaps side by side, and the items after them unlit again.
TEST_F(GlRenderer, LitItemsAreMultipliedByTheirLightmapAndOnlyThey) {
  Image dark;  // two texels: a quarter light, then full light
  dark.width = 2;
  dark.height = 1;
  dark.rgba = {64, 64, 64, 255, 255, 255, 255, 255};
  const TextureId first = m_textures.Add("lightmap_0", dark);
  const TextureId second = m_textures.Add("lightmap_1", Solid(1, 1, {255, 128, 0}));
  const TextureId grass = m_textures.Add("grass", Solid(2, 2, {100, 200, 80}));
  // u runs 0..1 over x = 100..500; v stays in the middle row.
  m_list.lights = {DrawLight{first, {1.0f / 400, 0, -100.0f / 400, 0.5f}}, DrawLight{second, {0, 0, 0.5f, 0.5f}}};
  m_list.items = {Quad(100, 100, 400, 100, grass), Quad(600, 100, 100, 100), Quad(800, 100, 100, 100, grass),
                  Quad(100, 300, 400, 100, grass)};
  // Light numbers count from 1: 1 is the first entry of the list and 2 the second. Items left
  // alone are unlit.
  m_list.items[0].light = 1;
  m_list.items[1].light = 2;
  DrawStats stats;
  const Image frame = Frame(&stats);
  // The two grass quads at the end share page and lack of light, so they join although they lie in
  // different places.
  EXPECT_EQ(stats.drawCalls, 3) << "each light its own batch; the unlit grass after them one";
  // At x 150, u is 50 / 400 = 0.125, inside the dark texel: 64 / 255 is about a quarter, so grass
  // 100, 200, 80 becomes 25, 50, 20. At x 300, u is 0.5, midway between the texel centres, where
  // filtering gives about 160, or 0.63 of the grass.
  const struct {
    const char* what;
    int x, y;
    Rgba colour;
  } probes[] = {
      {"the dark texel's middle", 150, 150, {25, 50, 20}},  {"the light texel's middle", 450, 150, {100, 200, 80}},
      {"halfway between them", 300, 150, {62, 125, 50}},   {"the second lightmap tints white", 650, 150, {255, 128, 0}},
      {"unlit after lit", 850, 150, {100, 200, 80}},       {"unlit below", 150, 350, {100, 200, 80}},
  };
  for (const auto& p : probes) EXPECT_TRUE(NearColour(frame, p.x, p.y, p.colour, 8)) << p.what;
}

TEST_F(GlRenderer, APageEditedInPlaceIsUploadedAgain) {
  const TextureId page = m_textures.Add("page", Solid(4, 4, {255, 0, 0}));
  m_list.items = {Quad(100, 100, 100, 100, page)};
  // This first frame puts the red page on the GPU, so that the edit below has something outdated
  // to replace.
  EXPECT_TRUE(NearColour(Frame(), 150, 150, {255, 0, 0}));

  // The page is changed through the registry under the same id, so the quad in the list needs no
  // update.
  Image* edit = m_textures.Edit(page);
  ASSERT_TRUE(edit);
  *edit = Solid(8, 8, {0, 255, 0});  // grown and recoloured, as the glyph atlas does
  EXPECT_TRUE(NearColour(Frame(), 150, 150, {0, 255, 0}));

  // A page that loses its pixels draws magenta and says so once.
  testing::LogCapture log;
  // Width and height still say 8 by 8 while the pixels are gone.
  m_textures.Edit(page)->rgba.clear();
  EXPECT_TRUE(NearColour(Frame(), 150, 150, {255, 0, 255}));
  // Draws the same broken page again, which must not add a second line to the log.
  Frame();
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(GlRenderer, ChineseTextLandsInItsBox) {
  // The font puts its glyph page into the registry that Frame presents, so the ids in the glyph
  // quads can be drawn directly.
  std::unique_ptr<Font> font = Font::Load(Font::DefaultPath(), m_textures);
  ASSERT_TRUE(font);
  std::vector<GlyphQuad> glyphs;
  TextStyle style;
  style.size = 64;
  style.align = TextAlign::MiddleCenter;
  font->Layout("确定", style, 300, 100, glyphs);
  // The text is six bytes of UTF-8 but two characters, so two quads show that it was decoded and
  // not split into bytes.
  ASSERT_EQ(glyphs.size(), 2u);
  const float left = 500, top = 300;
  for (const GlyphQuad& g : glyphs) {
    DrawItem item = Quad(left + g.x0, top + g.y0, g.x1 - g.x0, g.y1 - g.y0, g.page, g.colour);
    // Glyph positions are relative to the text box, so its corner is added. The quad is built
    // again because Quad takes no uvs, and without them each character would show the whole glyph
    // page.
    item.quad = ScreenQuad(left + g.x0, top + g.y0, g.x1 - g.x0, g.y1 - g.y0, g.uv);
    m_list.items.push_back(item);
  }
  const Image frame = Frame();
  int lit = 0, outside = 0;
  // Scans 20 pixels beyond the box on every side, so that spilled pixels are seen.
  for (int y = 280; y < 420; ++y)
    for (int x = 480; x < 820; ++x) {
      // The background is 26, so 200 counts the solid part of a stroke and ignores its faint
      // smoothed edges.
      const bool bright = testing::PixelAt(frame, x, y).r > 200;
      const bool inBox = x >= left && x < left + 300 && y >= top && y < top + 100;
      (inBox ? lit : outside) += bright ? 1 : 0;
    }
  EXPECT_GT(lit, 300) << "the two characters cover some hundreds of pixels";
  EXPECT_EQ(outside, 0) << "nothing spills out of the box";
}

}  // namespace
}  // namespace view
