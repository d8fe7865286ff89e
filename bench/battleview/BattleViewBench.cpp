// The battle screen's cost, on a three-against-three computer battle:
//
//   headless  the simulation alone (BattleSession, as the runner steps it)
//   null      the same battle on the battle screen, Null platform
//   window    the same in a real window (SDL2 + OpenGL; run under xvfb-run)
//
// Each run times the rendered frames from the first frame the battle plays
// until logic frame N (the loading is left out): per frame the logic update
// and the rest, split into the views (components, tweens, UI layout, draw
// list) and the drawing (Present), and the draw calls. It prints the median,
// the 99th percentile and the slowest of the frame time, the same of each
// part, of the process's CPU time per frame (all threads: llvmpipe draws on
// its own; less swayed by other programs than wall time) and of the draw
// calls, the views' cost on the
// Null platform as the ratio of its total time to the headless total, and
// the simulation's own updates with the views attached against headless.
// It counts the heap allocations of the rendered frames that ran no logic
// step (the views' steady state: no unit or shot made or ended) against the
// unit views alive.
//
//   ostrelle-battleview-bench [--frames N] [--no-window]

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleSession.h"
#include "tools/battle_runner/RunnerInputs.h"
#include "battle/ports/SimpleLoader.h"
#include "view/assets/Assets.h"
#include "view/battle/screen/BattleScreenHost.h"
#include "view/battle/units/UnitViews.h"
#include "view/battle/world/BattleWorld.h"
#include "view/bus/NotificationBus.h"
#include "view/platform/NullPlatform.h"
#include "view/stage/Stage.h"
#include "view/text/TextLayout.h"

std::atomic<long long> g_allocations{0};

// Every allocation of the program is counted (the benchmark's own included,
// which a frame without a logic step does not make).
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;

// CPU seconds of the whole process, every thread (llvmpipe draws on its
// own threads): what a frame costs whatever else the machine runs.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Shell final : view::battle::BattleShell {
  void LoadScene(const std::string&, bool) override {}
  void ShowCanvas(const std::string&) override {}
  void Confirm(const std::string&, std::function<void()>, std::function<void()>) override {}
  void OpenModal(const std::string&, const std::string&) override {}
  void SetPreference(const std::string&, const std::string&) override {}
  void LeaveBattle(const std::string& reason) override {
    std::fprintf(stderr, "battle refused: %s\n", reason.c_str());
    std::exit(1);
  }
};

HotFix_View::BattleLaunch Launch() {
  HotFix_Common::RunnerOptions options;
  options.room = "3v3";
  options.seed = 4242;
  HotFix_Common::PreparedBattle battle =
      HotFix_Common::PrepareBattle(options, HotFix_Common::SimpleLoader::ResourceRoot());
  return {std::move(battle.setUp), std::move(battle.session)};
}

struct Timings {
  std::vector<double> frame, logic, drawing;  // seconds per rendered frame
  std::vector<double> drawCalls, quads;
  std::vector<double> cpu;  // process CPU seconds per rendered frame
  double total = 0;
  // Frames without a logic step: their heap allocations, the unit views then.
  std::vector<double> steadyAllocations, steadyViews;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

Timings Headless(int frames) {
  HotFix_View::BattleLaunch launch = Launch();
  HotFix_Common::BattleSession session;
  session.SetUp(launch.setUp, std::move(launch.options));
  Timings t;
  const auto start = Clock::now();
  while (session.Frame() < frames) {
    const auto a = Clock::now();
    session.Step(1.0f / 60);
    const double s = std::chrono::duration<double>(Clock::now() - a).count();
    t.frame.push_back(s);
    t.logic.push_back(s);
    t.drawing.push_back(0);
    t.drawCalls.push_back(0);
    t.quads.push_back(0);
  }
  t.total = std::chrono::duration<double>(Clock::now() - start).count();
  return t;
}

Timings OnScreen(view::Platform& platform, int frames, bool null) {
  view::TextureRegistry textures;
  view::Assets assets(OSTRELLE_BUILD_DIR, textures);
  std::unique_ptr<view::Font> font = view::Font::Load(view::Font::DefaultPath(), textures);
  view::NotificationBus bus;
  view::Stage stage(platform, bus, assets, font.get());
  HotFix_View::BattleScreenContext context;
  context.scene = &stage.GetScene();
  context.assets = &assets;
  context.loads = &stage.Loads();
  context.bus = &bus;
  context.window = [&platform] { return platform.Size(); };
  context.shell = std::make_shared<Shell>();
  context.launch = Launch();
  HotFix_View::BattleScreenHost* host = HotFix_View::OpenBattleScreen(std::move(context));
  if (!host) std::exit(1);
  bus.SendNotification("LOADDER_INIT_SUCCESSED");
  HotFix_View::BattleMediator& screen = host->Mediator();
  Timings t;
  Clock::time_point start{};
  bool playing = false;
  while (screen.Session().Frame() < frames) {
    if (null) static_cast<view::NullPlatform&>(platform).Step();
    const int logicFrame = screen.Session().Frame();
    const long long allocations = g_allocations.load(std::memory_order_relaxed);
    const auto a = Clock::now();
    const double cpuBefore = ProcessCpuSeconds();
    if (!stage.Frame()) break;
    const double s = std::chrono::duration<double>(Clock::now() - a).count();
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    const long long made = g_allocations.load(std::memory_order_relaxed) - allocations;
    if (!playing && screen.State() == HotFix_View::InitState::Playing) {
      playing = true;
      start = a;
    }
    if (!playing) continue;
    t.frame.push_back(s);
    t.logic.push_back(screen.LastLogicSeconds());
    t.drawing.push_back(stage.LastTimes().present);
    t.cpu.push_back(cpu);
    t.drawCalls.push_back(stage.LastStats().drawCalls);
    t.quads.push_back(stage.LastStats().quads);
    if (screen.Session().Frame() == logicFrame) {
      t.steadyAllocations.push_back(static_cast<double>(made));
      t.steadyViews.push_back(static_cast<double>(screen.World().Units().Units().size()));
    }
  }
  t.total = std::chrono::duration<double>(Clock::now() - start).count();
  host->Remove();
  return t;
}

void Report(const char* name, const Timings& t) {
  std::vector<double> views(t.frame.size());
  for (std::size_t i = 0; i < views.size(); ++i) views[i] = t.frame[i] - t.logic[i] - t.drawing[i];
  const auto ms = [](const std::vector<double>& v) {
    char line[96];
    std::snprintf(line, sizeof line, "median %7.3f p99 %7.3f max %7.3f ms", Percentile(v, 0.5) * 1e3,
                  Percentile(v, 0.99) * 1e3, v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()) * 1e3);
    return std::string(line);
  };
  std::printf("%-8s %6zu frames  total %8.3f s  frame   %s\n", name, t.frame.size(), t.total, ms(t.frame).c_str());
  std::printf("%-8s                               logic   %s\n", name, ms(t.logic).c_str());
  std::printf("%-8s                               views   %s\n", name, ms(views).c_str());
  std::printf("%-8s                               drawing %s\n", name, ms(t.drawing).c_str());
  if (!t.cpu.empty())
    std::printf("%-8s           process CPU, all threads: frame   %s\n", name, ms(t.cpu).c_str());
  if (!t.drawCalls.empty() && Percentile(t.drawCalls, 1) > 0)
    std::printf("%-8s draw calls per frame median %.0f p99 %.0f max %.0f, quads median %.0f max %.0f\n", name,
                Percentile(t.drawCalls, 0.5), Percentile(t.drawCalls, 0.99), Percentile(t.drawCalls, 1),
                Percentile(t.quads, 0.5), Percentile(t.quads, 1));
  if (!t.steadyAllocations.empty())
    std::printf("%-8s frames without a logic step: heap allocations median %.0f, p99 %.0f, with %.0f unit views (median)\n",
                name, Percentile(t.steadyAllocations, 0.5), Percentile(t.steadyAllocations, 0.99),
                Percentile(t.steadyViews, 0.5));
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 1800;  // two minutes of battle
  bool window = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      frames = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--no-window") {
      window = false;
    } else {
      std::fprintf(stderr, "usage: ostrelle-battleview-bench [--frames N] [--no-window]\n");
      return 2;
    }
  }
  const Timings headless = Headless(frames);
  Report("headless", headless);
  {
    view::NullPlatform null;
    const Timings t = OnScreen(null, frames, true);
    Report("null", t);
    std::printf("views on the Null platform add %.1f %% to the simulation's time (%.3f s against %.3f s)\n",
                (t.total / headless.total - 1) * 100, t.total, headless.total);
    double logic = 0;
    for (double s : t.logic) logic += s;
    std::printf("the simulation's own updates with the views attached: %.3f s against %.3f s (%+.1f %%)\n", logic,
                headless.total, (logic / headless.total - 1) * 100);
  }
  if (window) {
    view::PlatformOptions options;
    options.title = "ostrelle-battleview-bench";
    options.size = {1280, 720};
    if (std::unique_ptr<view::Platform> sdl = view::MakeSdlPlatform(options)) {
      const Timings t = OnScreen(*sdl, frames, false);
      Report("window", t);
    }
  }
  return 0;
}
