// The fog of war's refresh on a busy battle: the three-against-three
// computer battle at logic frame 900, with every live unit of both sides as
// a revealer (more than any one side ever has).
//
//   BM_FogRefresh        what the screen does twice a second on the 3v3 map
//                        (60 by 36 cells): fade, reveal every unit, paint
//                        the texture page (the page is marked for upload)
//   BM_FogRefreshLargest the same units on the shipped map with the most
//                        cells (48 by 48), on the cells alone and painted
//   BM_FogUpload         a refresh and a frame that uploads its page, in a
//                        real window (run under xvfb-run; skipped without
//                        one), beside BM_FogPresentClean, the same frame
//                        with the page clean
//
// The goal is under 0.5 ms a refresh.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/BattleSession.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/ports/SimpleLoader.h"
#include "battle/units/BattleUnitObject.h"
#include "tools/battle_runner/RunnerInputs.h"
#include "view/battle/fog/FogOfWar.h"
#include "view/platform/Platform.h"
#include "view/render/DrawList.h"
#include "view/scene/Scene.h"

namespace {

struct Spot {
  float x, z, vision;
};

// The battle, set up once, stepped to its busy middle, with the fog as
// the map starts it and every live unit revealing.
struct BusyBattle {
  view::Scene scene;
  view::TextureRegistry textures;
  std::shared_ptr<view::battle::FogOfWar> fog =
      std::make_shared<view::battle::FogOfWar>(scene, textures, 1.0f);
  HotFix_Common::BattleSession session;
  std::vector<Spot> spots;

  BusyBattle() {
    HotFix_Common::RunnerOptions options;
    options.room = "3v3";
    options.seed = 4242;
    HotFix_Common::PreparedBattle battle =
        HotFix_Common::PrepareBattle(options, HotFix_Common::SimpleLoader::ResourceRoot());
    HotFix_Common::BattleServices services = HotFix_Common::BattleServices::Headless();
    services.fogWar = fog;
    battle.session.services = std::move(services);
    session.SetUp(battle.setUp, std::move(battle.session));
    while (session.Frame() < 900 && !session.BattleEnded()) session.Step(1.0f / 60);
    for (HotFix_Common::Troop* troop : HotFix_Common::GameData::g_troopManager->listTroops())
      for (HotFix_Common::Player* player : troop->m_listPlayer)
        for (HotFix_Common::BattleUnitObject* unit : player->listUnits()) {
          if (unit->m_bKilled) continue;
          fog->AddRevealer(unit);
          spots.push_back({static_cast<float>(unit->m_fixv3LogicPosition.x),
                           static_cast<float>(unit->m_fixv3LogicPosition.z),
                           static_cast<float>(unit->m_fixVisionDistance)});
        }
  }
};

BusyBattle& Battle() {
  static BusyBattle battle;
  return battle;
}

void BM_FogRefresh(benchmark::State& state) {
  BusyBattle& b = Battle();
  if (!b.fog->Started()) {
    state.SkipWithError("the battle started no fog");
    return;
  }
  for (auto _ : state) {
    b.fog->Refresh();
    benchmark::DoNotOptimize(b.textures.Get(b.fog->Texture())->rgba.data());
  }
  state.counters["revealers"] = static_cast<double>(b.fog->RevealerCount());
  state.counters["cells"] = b.fog->Grid().X() * b.fog->Grid().Y();
}
BENCHMARK(BM_FogRefresh)->Unit(benchmark::kMicrosecond);

void BM_FogRefreshLargest(benchmark::State& state) {
  const BusyBattle& b = Battle();
  view::battle::FogGrid grid(1.0f);
  grid.Resize(48, 48);
  std::vector<std::uint8_t> page;
  for (auto _ : state) {
    grid.Fade();
    for (const Spot& s : b.spots) grid.Reveal(s.x, s.z, s.vision);
    grid.Paint(page);
    benchmark::DoNotOptimize(page.data());
  }
  state.counters["revealers"] = static_cast<double>(b.spots.size());
}
BENCHMARK(BM_FogRefreshLargest)->Unit(benchmark::kMicrosecond);

// A frame that draws nothing but the refreshed page (uploaded as it is
// dirty), and the same frame with the page clean (BM_FogPresentClean): the
// upload is the difference, less the refresh.
void present(benchmark::State& state, bool refresh) {
  BusyBattle& b = Battle();
  view::PlatformOptions options;
  options.title = "fog upload";
  options.size = {320, 180};
  auto platform = view::MakeSdlPlatform(options);
  if (!platform) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  view::DrawList list;
  list.cameras.push_back({});
  view::DrawItem item;
  item.texture = b.fog->Texture();
  item.quad.corner[0] = {-1, -1, 0};
  item.quad.corner[1] = {1, -1, 0};
  item.quad.corner[2] = {1, 1, 0};
  item.quad.corner[3] = {-1, 1, 0};
  list.items.push_back(item);
  platform->Present(list, b.textures);
  for (auto _ : state) {
    if (refresh) b.fog->Refresh();
    platform->Present(list, b.textures);
  }
}
void BM_FogUpload(benchmark::State& state) { present(state, true); }
void BM_FogPresentClean(benchmark::State& state) { present(state, false); }
BENCHMARK(BM_FogUpload)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FogPresentClean)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
