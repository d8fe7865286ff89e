// The whole figure of a battle frame from the real scene (bench/view/RealArt.h:
// 500 unit sprites, 100 hit-point bars and 50 texts at 1280x720 with the
// generated art on one atlas page and the client's font), in a real window
// (Xvfb + llvmpipe in CI): animation step, layout, draw list, Present.
// ostrelle_view_bench's BM_RealSceneBuild times the draw list alone.
//
// Counters: draw_calls and quads of the frame, allocs_per_frame (operator
// new calls once steady, the driver's own C++ included) and build_us, the
// draw-list part of each frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "bench/battle/CountingAllocator.h"
#include "bench/view/RealArt.h"
#include "view/platform/Platform.h"

namespace {

using namespace view;

void BM_RealSceneFrameGl(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::unique_ptr<Platform> platform = MakeSdlPlatform(PlatformOptions{"frame bench", {1280, 720}, false});
  if (!platform) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  viewbench::RealArt real(OSTRELLE_ASSETS);
  if (!real.error.empty()) {
    state.SkipWithError(real.error.c_str());
    return;
  }
  viewtest::SteadyScene s(viewbench::kSprites, viewbench::kBars, viewbench::kTexts, &real.art);
  s.window = platform->Size();
  DrawList list;
  DrawStats stats;
  float t = 0;
  const auto frame = [&] {
    InputEvent event;
    while (platform->PollEvent(event)) {
    }
    s.Step(t += 1.0f / 60);
    const auto start = std::chrono::steady_clock::now();
    s.Build(list);
    const auto built = std::chrono::steady_clock::now();
    stats = platform->Present(list, real.textures);
    return std::chrono::duration<double, std::micro>(built - start).count();
  };
  for (int warm = 0; warm < 5; ++warm) frame();  // pages uploaded, capacities reached
  double buildMicros = 0;
  std::int64_t frames = 0;
  const std::uint64_t before = battlebench::AllocationCount();
  for (auto _ : state) {
    buildMicros += frame();
    ++frames;
  }
  viewbench::Report(state, stats, battlebench::AllocationCount() - before, frames);
  state.counters["build_us"] = buildMicros / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_RealSceneFrameGl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
