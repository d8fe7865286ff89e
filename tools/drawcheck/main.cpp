// ostrelle-drawcheck [--frames N] [--assets DIR] [--screenshot FILE]
//
// Opens the client's window and draws a fixed test card through the real
// platform: the red soldier sprite of the generated art (units/unit_101_red),
// a tinted, a grey and an additive quad, and the text "确定". With
// --screenshot it writes the last frame as a PNG. Without a display it says
// so in one line and exits 1.
//
// Layout (window pixels, 1280x720): sprite 128x128 at (100, 100); tinted
// quad (300, 100, 100, 100) in (0.2, 0.6, 1.0); a red page drawn grey at
// (450, 100, 100, 100); additive green (700, 100, 200, 100) over a red quad
// (600, 100, 200, 100); white "确定" at 64 px centred in the box
// (400, 400, 480, 120).

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "view/platform/Platform.h"
#include "view/platform/Screenshot.h"
#include "view/render/ScreenSpace.h"
#include "view/render/TextureLoad.h"
#include "view/text/TextLayout.h"

namespace {

using namespace view;

DrawItem Quad(float x, float y, float w, float h, TextureId texture, Color colour, Material material = Material::Textured,
              std::int32_t order = 0, UvRect uv = {}) {
  DrawItem item;
  item.texture = texture;
  item.colour = colour;
  item.material = material;
  item.sortOrder = order;
  item.quad = ScreenQuad(x, y, w, h, uv);
  return item;
}

void BuildCard(DrawList& list, TextureId sprite, TextureId redPage, Font* font, WindowSize size) {
  list.Clear();
  DrawCamera screen;
  screen.viewProjection = ScreenOrtho(static_cast<float>(size.width), static_cast<float>(size.height));
  screen.clearColour = true;
  screen.clear = Color{0.1f, 0.1f, 0.12f, 1};
  list.cameras.push_back(screen);
  list.items.push_back(Quad(100, 100, 128, 128, sprite, Color::White()));
  list.items.push_back(Quad(300, 100, 100, 100, {}, Color{0.2f, 0.6f, 1.0f, 1}));
  list.items.push_back(Quad(450, 100, 100, 100, redPage, Color::White(), Material::Grey));
  list.items.push_back(Quad(600, 100, 200, 100, {}, Color{0.5f, 0, 0, 1}));
  list.items.push_back(Quad(700, 100, 200, 100, {}, Color{0, 0.5f, 0, 1}, Material::Additive, 1));
  if (!font) return;  // no font: the text is simply not drawn
  std::vector<GlyphQuad> glyphs;
  TextStyle style;
  style.size = 64;
  style.align = TextAlign::MiddleCenter;
  font->Layout("确定", style, 480, 120, glyphs);
  for (const GlyphQuad& g : glyphs)
    list.items.push_back(Quad(400 + g.x0, 400 + g.y0, g.x1 - g.x0, g.y1 - g.y0, g.page, g.colour, Material::Textured,
                              2, g.uv));
}

int Usage() {
  std::cerr << "usage: ostrelle-drawcheck [--frames N] [--assets DIR] [--screenshot FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 2;
  std::filesystem::path assets;
  std::string error;
  const auto screenshot = ScreenshotArgument({argv, static_cast<std::size_t>(argc)}, &error);
  if (!error.empty()) {
    std::cerr << "ostrelle-drawcheck: " << error << '\n';
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
      if (frames < 1 || frames > 100000) return Usage();
    } else if (arg == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else if (arg == "--screenshot") {
      ++i;
    } else if (!arg.starts_with("--screenshot=")) {
      return Usage();
    }
  }

  std::unique_ptr<Platform> platform = MakeSdlPlatform(PlatformOptions{"ostrelle-drawcheck", {1280, 720}, false});
  if (!platform) return 1;  // the platform has said why, in one line

  TextureRegistry textures;
  const TextureId sprite = LoadTextureFile(textures, assets / "units" / "unit_101_red.png");
  Image red;
  red.width = red.height = 2;
  red.rgba = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  const TextureId redPage = textures.Add("red", red);
  std::unique_ptr<Font> font = Font::Load(Font::DefaultPath(), textures);

  DrawList list;
  for (int frame = 0; frame < frames; ++frame) {
    InputEvent event;
    bool quit = false;
    while (platform->PollEvent(event)) quit = quit || event.kind == InputKind::Quit;
    if (quit) break;
    BuildCard(list, sprite, redPage, font.get(), platform->Size());
    platform->Present(list, textures);
  }
  if (screenshot && !WriteScreenshot(*platform, *screenshot)) return 1;
  return 0;
}
