// Draw-list build for 500 sprites, 100 bars and 50 texts at 1280x720: UI
// layout plus the producer, per frame, with the scene moving as a battle
// does. Counters: items and cameras in the list, heap allocations per frame
// once the scene is steady (the goal is none), and the draw calls the Null
// backend plans for the last frame.

#include <benchmark/benchmark.h>

#include "bench/battle/CountingAllocator.h"
#include "tests/view/support/SteadyScene.h"
#include "view/platform/NullPlatform.h"

namespace {

void BM_DrawListBuild(benchmark::State& state) {
  viewtest::SteadyScene s(500, 100, 50);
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
  view::TextureRegistry textures;
  state.counters["drawCalls"] = null.Present(list, textures).drawCalls;
  state.counters["items"] = static_cast<double>(list.items.size());
  state.counters["cameras"] = static_cast<double>(list.cameras.size());
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
