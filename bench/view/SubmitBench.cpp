// The draw list of a full battle frame: 500 sprites, 100 bars (a back and a
// fill each) and 50 texts at 1280x720, built by hand the way the scene
// writes it (sprites from one unit atlas page, bars from one bar page, text
// from the font's atlas).
//
//   BM_BuildList   filling the list (Clear, then every item), no backend
//   BM_PlanNull    Present on the Null backend: sort + batch, no GL
//   BM_SubmitGl    Present in a real window (Xvfb + llvmpipe in CI): upload,
//                  sort, batch, draw, copy to the window, swap
//
// Counters: draw_calls and quads per frame; allocs_per_frame counts
// operator new calls in the steady state (GL: the driver's own C++ included).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/battle/CountingAllocator.h"
#include "view/platform/NullPlatform.h"
#include "view/platform/Platform.h"
#include "view/render/ScreenSpace.h"
#include "view/text/TextLayout.h"

namespace {

using namespace view;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSprites = 500, kBars = 100, kTexts = 50;

Image Page(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Image image;
  image.width = image.height = size;
  image.rgba.resize(static_cast<std::size_t>(size) * size * 4);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4)
    image.rgba[i] = r, image.rgba[i + 1] = g, image.rgba[i + 2] = b, image.rgba[i + 3] = 255;
  return image;
}

struct Scene {
  TextureRegistry textures;
  TextureId units, bars;
  std::unique_ptr<Font> font;
  std::vector<std::vector<GlyphQuad>> texts;  // laid out once, as a text node caches them

  Scene() {
    units = textures.Add("units", Page(1024, 200, 80, 80));
    bars = textures.Add("bars", Page(128, 80, 200, 90));
    font = Font::Load(Font::DefaultPath(), textures);
    TextStyle style;
    style.size = 20;
    style.align = TextAlign::MiddleCenter;
    for (int i = 0; i < kTexts; ++i) {
      std::vector<GlyphQuad> glyphs;
      if (font) font->Layout(i % 2 ? std::to_string(-(30 + i)) : std::string("确定"), style, 80, 24, glyphs);
      texts.push_back(std::move(glyphs));
    }
  }

  // One frame's list. Sprites sort by depth (their y), bars above every
  // sprite, texts above the bars: the scene's usual bands.
  void Build(DrawList& list) const {
    list.Clear();
    DrawCamera battle;
    battle.viewProjection = ScreenOrtho(kWidth, kHeight);
    battle.clearColour = true;
    list.cameras.push_back(battle);
    DrawCamera ui;
    ui.viewProjection = ScreenOrtho(kWidth, kHeight);
    ui.clearDepth = false;
    list.cameras.push_back(ui);

    DrawItem item;
    for (int i = 0; i < kSprites; ++i) {
      const float x = static_cast<float>((i * 97) % (kWidth - 64));
      const float y = static_cast<float>((i * 53) % (kHeight - 64));
      const float u = static_cast<float>(i % 16) / 16.0f, v = static_cast<float>((i / 16) % 16) / 16.0f;
      item.camera = 0;
      item.texture = units;
      item.quad = ScreenQuad(x, y, 64, 64, UvRect{u, v, u + 1.0f / 16, v + 1.0f / 16});
      item.colour = Color::White();
      item.sortOrder = static_cast<std::int32_t>(y);
      list.items.push_back(item);
    }
    for (int i = 0; i < kBars; ++i) {
      const float x = static_cast<float>((i * 131) % (kWidth - 64)), y = static_cast<float>((i * 71) % (kHeight - 8));
      item.camera = 0;
      item.texture = bars;
      item.sortOrder = 10000 + i * 2;
      item.quad = ScreenQuad(x, y, 60, 8, UvRect{0, 0, 1, 0.5f});
      list.items.push_back(item);
      item.sortOrder = 10000 + i * 2 + 1;
      item.quad = ScreenQuad(x + 1, y + 1, 40, 6, UvRect{0, 0.5f, 1, 1});
      list.items.push_back(item);
    }
    for (int i = 0; i < kTexts; ++i) {
      const float ox = static_cast<float>((i * 211) % (kWidth - 80)), oy = static_cast<float>((i * 89) % (kHeight - 24));
      for (const GlyphQuad& g : texts[static_cast<std::size_t>(i)]) {
        item.camera = 1;
        item.texture = g.page;
        item.colour = g.colour;
        item.sortOrder = 20000 + i;
        item.quad = ScreenQuad(ox + g.x0, oy + g.y0, g.x1 - g.x0, g.y1 - g.y0, g.uv);
        list.items.push_back(item);
      }
    }
  }
};

void Report(benchmark::State& state, DrawStats stats, std::uint64_t allocations) {
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["quads"] = stats.quads;
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_BuildList(benchmark::State& state) {
  Scene scene;
  DrawList list;
  scene.Build(list);  // warm: capacity reached
  const std::uint64_t before = battlebench::AllocationCount();
  for (auto _ : state) {
    scene.Build(list);
    benchmark::DoNotOptimize(list.items.data());
  }
  Report(state, DrawStats{0, static_cast<int>(list.items.size())}, battlebench::AllocationCount() - before);
}
BENCHMARK(BM_BuildList)->Unit(benchmark::kMicrosecond);

void BM_PlanNull(benchmark::State& state) {
  Scene scene;
  NullPlatform platform;
  DrawList list;
  scene.Build(list);
  DrawStats stats = platform.Present(list, scene.textures);
  const std::uint64_t before = battlebench::AllocationCount();
  for (auto _ : state) {
    scene.Build(list);
    stats = platform.Present(list, scene.textures);
  }
  Report(state, stats, battlebench::AllocationCount() - before);
}
BENCHMARK(BM_PlanNull)->Unit(benchmark::kMicrosecond);

void BM_SubmitGl(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::unique_ptr<Platform> platform = MakeSdlPlatform(PlatformOptions{"submit bench", {kWidth, kHeight}, false});
  if (!platform) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  Scene scene;
  DrawList list;
  scene.Build(list);
  DrawStats stats;
  for (int warm = 0; warm < 3; ++warm) stats = platform->Present(list, scene.textures);
  const std::uint64_t before = battlebench::AllocationCount();
  for (auto _ : state) {
    scene.Build(list);
    stats = platform->Present(list, scene.textures);
  }
  Report(state, stats, battlebench::AllocationCount() - before);
}
BENCHMARK(BM_SubmitGl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
