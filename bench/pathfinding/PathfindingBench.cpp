// A* per path, ours against Boost.Graph's astar_search, on the shipped map and
// on a 256 x 256 grid with random obstacles; same start and goal pairs, same
// costs. Reports microseconds per path and heap allocations per search, and
// at the end the ratio of Boost's time to ours per grid.
//
// Our search answers a full path request: world points in, look points out
// (one allocation: the returned path). Boost answers the cost only.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BoostGridSearch.h"
#include "CountingNew.h"
#include "maps/MapScene.h"
#include "pathfinding/Pathfinding.h"

namespace {

using namespace HotFix_Common;

constexpr int kPairs = 200;

struct Workload {
  std::string name;
  std::shared_ptr<Terrain> grid;
  std::unique_ptr<Pathfinding> ours;
  std::unique_ptr<pfbench::BoostGridSearch> boost;
  std::vector<std::pair<int, int>> pairs;  // node indexes, all reachable
};

std::shared_ptr<Terrain> ShippedMap() {
  Scene scene;
  const MapSceneInfo map = MapScene::Load(MapScene::ScenePath("MapLevel1"), scene);
  auto grid = std::make_shared<Terrain>(map.grid, scene);
  grid->CreateGrid();
  return grid;
}

std::shared_ptr<Terrain> RandomObstacles(int size, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size * size), 3);
  // Scattered single blocks and walls of random length.
  for (auto& b : bytes)
    if (rng() % 100 < 18) b = 0;
  for (int i = 0; i < 120; ++i) {
    const int x = static_cast<int>(rng() % static_cast<unsigned>(size)), y = static_cast<int>(rng() % static_cast<unsigned>(size));
    const int len = 5 + static_cast<int>(rng() % 40);
    const bool across = rng() % 2 == 0;
    for (int k = 0; k < len; ++k) {
      const int px = across ? x + k : x, py = across ? y : y + k;
      if (px < size && py < size) bytes[static_cast<std::size_t>(px + py * size)] = 0;
    }
  }
  TerrainSettings s;
  s.nodeRadius = 0.5f;
  s.gridWorldSize = {static_cast<float>(size), static_cast<float>(size)};
  s.data = std::move(bytes);
  auto grid = std::make_shared<Terrain>(std::move(s));
  grid->CreateGrid();
  return grid;
}

PathRequest RequestFor(const Terrain& grid, std::pair<int, int> pair) {
  return PathRequest{grid.grid()[static_cast<std::size_t>(pair.first)].worldPosition,
                     grid.grid()[static_cast<std::size_t>(pair.second)].worldPosition, {}};
}

std::unique_ptr<Workload> MakeWorkload(std::string name, std::shared_ptr<Terrain> grid, std::uint32_t seed) {
  auto w = std::make_unique<Workload>();
  w->name = std::move(name);
  w->grid = std::move(grid);
  w->ours = std::make_unique<Pathfinding>(w->grid);
  w->boost = std::make_unique<pfbench::BoostGridSearch>(*w->grid);
  std::mt19937 rng(seed);
  std::vector<int> walkable;
  for (const Node& n : w->grid->grid())
    if (n.walkable) walkable.push_back(w->grid->IndexOf(n));
  while (static_cast<int>(w->pairs.size()) < kPairs) {
    const std::pair<int, int> p{walkable[rng() % walkable.size()], walkable[rng() % walkable.size()]};
    if (!w->ours->FindPath(RequestFor(*w->grid, p)).success) continue;
    // Same grid, same costs: both must find equally short paths.
    const auto& cells = w->grid->grid();
    std::vector<int> nodes{p.first};
    for (auto it = w->grid->path().rbegin(); it != w->grid->path().rend(); ++it) nodes.push_back(*it);
    if (p.first == p.second) nodes.resize(1);
    int cost = 0;
    for (std::size_t i = 1; i < nodes.size(); ++i)
      cost += Pathfinding::GetDistance(cells[static_cast<std::size_t>(nodes[i - 1])], cells[static_cast<std::size_t>(nodes[i])]) +
              cells[static_cast<std::size_t>(nodes[i])].movementPenalty;
    const int boostCost = w->boost->Search(p.first, p.second);
    if (boostCost != cost) {
      std::fprintf(stderr, "%s: costs differ for %d -> %d: ours %d, Boost %d\n", w->name.c_str(), p.first, p.second, cost,
                   boostCost);
      std::abort();
    }
    w->pairs.push_back(p);
  }
  return w;
}

void Report(benchmark::State& state, std::uint64_t allocations, std::size_t paths) {
  state.counters["us_per_path"] =
      benchmark::Counter(static_cast<double>(paths), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_search"] = static_cast<double>(allocations) / static_cast<double>(paths);
}

void RunOurs(benchmark::State& state, Workload* w) {
  std::vector<PathRequest> requests;
  for (auto p : w->pairs) requests.push_back(RequestFor(*w->grid, p));
  std::size_t paths = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = pfbench::AllocationCount();
    for (const PathRequest& r : requests) {
      PathResult result = w->ours->FindPath(r);
      benchmark::DoNotOptimize(result);
    }
    allocations += pfbench::AllocationCount() - before;
    paths += requests.size();
  }
  Report(state, allocations, paths);
}

void RunBoost(benchmark::State& state, Workload* w) {
  std::size_t paths = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = pfbench::AllocationCount();
    for (auto p : w->pairs) benchmark::DoNotOptimize(w->boost->Search(p.first, p.second));
    allocations += pfbench::AllocationCount() - before;
    paths += w->pairs.size();
  }
  Report(state, allocations, paths);
}

// Prints the table as usual and, at the end, Boost's time over ours per grid,
// from the fastest repetition of each (the least disturbed by other load).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.run_name.function_name;
      auto it = m_time.find(name);
      const double t = run.GetAdjustedRealTime();
      if (it == m_time.end() || t < it->second) m_time[name] = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, ours] : m_time) {
      if (name.rfind("ostrelle/", 0) != 0) continue;
      const std::string grid = name.substr(9);
      auto boost = m_time.find("boost/" + grid);
      if (boost == m_time.end() || ours <= 0) continue;
      std::printf("%-28s Boost.Graph / ostrelle time per path: %.2fx\n", grid.c_str(), boost->second / ours);
      std::fflush(stdout);
    }
  }

 private:
  std::map<std::string, double> m_time;
};

}  // namespace

int main(int argc, char** argv) {
  // Repetitions of ours and of Boost's run interleaved in random order, so
  // that both meet the same load of the machine.
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  bool given = false;
  for (char* a : args) given = given || std::string(a).rfind("--benchmark_enable_random_interleaving", 0) == 0;
  if (!given) args.insert(args.begin() + 1, interleave.data());
  argc = static_cast<int>(args.size());
  args.push_back(nullptr);
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::vector<std::unique_ptr<Workload>> workloads;
  workloads.push_back(MakeWorkload("shipped_map_120x72", ShippedMap(), 7));
  workloads.push_back(MakeWorkload("random_obstacles_256x256", RandomObstacles(256, 42), 11));
  for (auto& w : workloads) {
    Workload* raw = w.get();
    benchmark::RegisterBenchmark(("ostrelle/" + raw->name).c_str(), [raw](benchmark::State& s) { RunOurs(s, raw); })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(7);
    benchmark::RegisterBenchmark(("boost/" + raw->name).c_str(), [raw](benchmark::State& s) { RunBoost(s, raw); })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(7);
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
