#pragma once
// The view benchmarks' battle frame: the tests' steady scene at battle size
// (500 unit sprites, 100 hit-point bars, 50 texts at 1280x720) and, for the
// real figure, its art: every unit picture of the generated art and the
// bars packed on one atlas page, and the client's font.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/view/support/SteadyScene.h"
#include "view/render/DrawList.h"
#include "view/render/Textures.h"
#include "view/text/TextLayout.h"

namespace viewbench {

constexpr int kSprites = 500, kBars = 100, kTexts = 50;

struct RealArt {
  // `error` says why when the art or the font cannot be had.
  explicit RealArt(const std::filesystem::path& assets);
  view::TextureRegistry textures;
  std::unique_ptr<view::Font> font;
  viewtest::SteadyArt art;
  std::string error;
};

void Report(benchmark::State& state, view::DrawStats stats, std::uint64_t allocations, std::int64_t frames);

}  // namespace viewbench
