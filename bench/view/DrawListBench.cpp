// Draw-list build for 500 sprites, 100 bars and 50 texts at 1280x720: UI
// layout plus the producer, per frame, with the scene moving as a battle
// does. BM_DrawListBuild on made-up pages and the fake font; where the art
// generator is built, BM_RealSceneBuild with the generated art on one atlas
// page and the client's font. Counters: quads in the list, heap allocations
// per frame once the scene is steady (the goal is none), and the draw calls
// the Null backend plans for the last frame.

#include <benchmark/benchmark.h>

#include "bench/battle/CountingAllocator.h"
#include "bench/view/RealArt.h"
#include "view/platform/NullPlatform.h"

namespace {

using viewbench::kBars;
using viewbench::kSprites;
using viewbench::kTexts;

void MeasureBuild(benchmark::State& state, viewtest::SteadyScene& s, view::TextureRegistry& textures) {
  view::DrawList list;
  float t = 0;
  for (int warm = 0; warm < 3; ++warm) {  // capacities reach their steady size
    s.Step(t += 1.0f / 60);
    s.Build(list);
  }
  std::uint64_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.Step(t += 1.0f / 60);
    const std::uint64_t before = battlebench::AllocationCount();
    state.ResumeTiming();
    s.Build(list);
    benchmark::DoNotOptimize(list.items.data());
    allocations += battlebench::AllocationCount() - before;
    ++frames;
  }
  // How the Null backend batches that frame (what a window would draw).
  view::NullPlatform null;
  viewbench::Report(state, null.Present(list, textures), allocations, frames);
  state.counters["cameras"] = static_cast<double>(list.cameras.size());
}

void BM_DrawListBuild(benchmark::State& state) {
  viewtest::SteadyScene s(kSprites, kBars, kTexts);
  view::TextureRegistry textures;
  MeasureBuild(state, s, textures);
}
BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMicrosecond);

#ifdef OSTRELLE_ASSETS
void BM_RealSceneBuild(benchmark::State& state) {
  viewbench::RealArt real(OSTRELLE_ASSETS);
  if (!real.error.empty()) {
    state.SkipWithError(real.error.c_str());
    return;
  }
  viewtest::SteadyScene s(kSprites, kBars, kTexts, &real.art);
  MeasureBuild(state, s, real.textures);
}
BENCHMARK(BM_RealSceneBuild)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
