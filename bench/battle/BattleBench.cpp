// Whole computer-only battles, one benchmark per room type and adventure
// catalogue: every seat of the bundled room is a computer player, and each
// iteration plays one battle (another seed each time) from its first frame
// to 45 frames past its end, or to kFrameCap.
//
// Counters, per room:
//   frames        logic frames per battle
//   frames/s      logic frames per second on this one thread
//   x_real        frames/s against real battle time (15 logic frames a second)
//   slowest_ms    the slowest logic frame of all the battles
//   allocs/frame  heap allocations per logic frame after the first 100 frames
//   allocs_late   the same over the last half of those frames only: a figure
//                 above allocs/frame means allocation grows with the length
//   peak_heap_MB  the most heap in use during a battle
//   max_rss_MB    the process's peak resident size so far
//
//   build/gcc-release/bench/battle/ostrelle_battle_bench [--benchmark_filter=3v3]

#include <sys/resource.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/BattleSession.h"
#include "battle/ports/LogTools.h"
#include "bench/battle/BenchRooms.h"
#include "bench/battle/CountingAllocator.h"
#include "tools/battle_runner/RunnerSeats.h"

namespace {

using namespace HotFix_Common;
using battlebench::loadRoom;
using battlebench::RoomInput;
using battlebench::threadSeconds;

// Ten minutes of logic time: longer than the bundled rooms' battles last.
constexpr int kFrameCap = 9000;
constexpr int kFramesAfterEnd = 45;
constexpr int kSkippedFrames = 100;
constexpr double kLogicFramesPerSecond = 15.0;
// A rendered frame as the runner's default clock makes it (60 Hz).
constexpr float kRenderSeconds = 1.0f / 60.0f;
const std::int64_t kSeeds[] = {1, 42, 4242, 99991, 123456, 2147483647, 77777777, 31337};

struct BattleFigures {
  int frames = 0;
  double seconds = 0;
  double slowest = 0;
  std::uint64_t allocsAfterSkip = 0;
  int framesAfterSkip = 0;
  std::uint64_t allocsLate = 0;
  int framesLate = 0;
  std::size_t peakBytes = 0;
};

// One battle; only the logic frames are timed, the set-up is not.
BattleFigures playBattle(const RoomInput& in, std::int64_t seed) {
  Packet::GameInitPacket setUp = in.setUp;
  SeatChanges changes;
  changes.computers = true;
  changes.seed = seed;
  ApplySeatChanges(setUp, changes);
  BattleSessionOptions options;
  options.mapInfo = in.mapInfo;
  options.serverConfig = in.config;
  BattleSession session;
  session.SetUp(setUp, std::move(options));

  BattleFigures f;
  // Allocations at frame kSkippedFrames, and at the start of the late half
  // (known once the length is: the counts of every frame are kept).
  std::vector<std::uint64_t> allocsAt;
  allocsAt.reserve(kFrameCap + 2);
  double last = threadSeconds();
  const double started = last;
  session.SetFrameCallback([&] {
    const double now = threadSeconds();
    f.slowest = std::max(f.slowest, now - last);
    last = now;
    allocsAt.push_back(battlebench::AllocationCount());
  });
  battlebench::ResetPeakBytes();
  int endedAt = -1;
  while (session.Frame() < kFrameCap) {
    session.Step(kRenderSeconds);
    if (session.BattleEnded() && endedAt < 0) endedAt = session.Frame();
    if (endedAt >= 0 && session.Frame() - endedAt >= kFramesAfterEnd) break;
  }
  f.seconds = threadSeconds() - started;
  f.peakBytes = battlebench::PeakBytes();
  f.frames = session.Frame();
  const int n = static_cast<int>(allocsAt.size());
  if (n > kSkippedFrames + 1) {
    f.framesAfterSkip = n - kSkippedFrames;
    f.allocsAfterSkip = allocsAt[n - 1] - allocsAt[kSkippedFrames - 1];
    const int middle = kSkippedFrames + (n - kSkippedFrames) / 2;
    f.framesLate = n - middle;
    f.allocsLate = allocsAt[n - 1] - allocsAt[middle - 1];
  }
  session.SetFrameCallback(nullptr);
  session.Teardown();
  return f;
}

void BM_Battle(benchmark::State& state, const std::string& room, std::optional<int> catalog) {
  LogTools::SetVerbose(false);
  RoomInput in;
  try {
    in = loadRoom(room, catalog);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  double frames = 0, seconds = 0, slowest = 0;
  double allocs = 0, allocFrames = 0, late = 0, lateFrames = 0;
  std::size_t peak = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    BattleFigures f;
    try {
      f = playBattle(in, kSeeds[i++ % std::size(kSeeds)]);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
    state.SetIterationTime(f.seconds);
    frames += f.frames;
    seconds += f.seconds;
    slowest = std::max(slowest, f.slowest);
    allocs += static_cast<double>(f.allocsAfterSkip);
    allocFrames += f.framesAfterSkip;
    late += static_cast<double>(f.allocsLate);
    lateFrames += f.framesLate;
    peak = std::max(peak, f.peakBytes);
  }
  const double iterations = static_cast<double>(state.iterations());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["frames"] = frames / iterations;
  state.counters["frames/s"] = frames / seconds;
  state.counters["x_real"] = frames / seconds / kLogicFramesPerSecond;
  state.counters["slowest_ms"] = slowest * 1000.0;
  state.counters["allocs/frame"] = allocFrames > 0 ? allocs / allocFrames : 0.0;
  state.counters["allocs_late"] = lateFrames > 0 ? late / lateFrames : 0.0;
  state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
  state.counters["max_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void registerRooms() {
  const std::vector<std::pair<std::string, std::optional<int>>> rooms = {
      {"single", std::nullopt}, {"3v3", std::nullopt}, {"3v3treasure", std::nullopt}, {"2v2", std::nullopt},
      {"adventure", 1},         {"adventure", 2},      {"adventure", 3},              {"adventure", 4},
      {"adventure", 5},         {"adventure", 6},      {"adventure", 99}};
  for (const auto& [room, catalog] : rooms) {
    const std::string name = "Battle/" + room + (catalog ? std::to_string(*catalog) : "");
    benchmark::RegisterBenchmark(name.c_str(), BM_Battle, room, catalog)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(static_cast<benchmark::IterationCount>(std::size(kSeeds)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerRooms();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
