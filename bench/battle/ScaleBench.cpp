// The cost of one logic frame against the number of units alive: the
// bundled 3v3 room with a computer in every seat, energy and card draws made
// faster (so many more cards are played), and between logic frames every
// player with a living hero gets a footman at its hero every few frames (so
// the count passes 300 before the battle ends), over several seeds. Every logic frame's CPU time is put in the
// bucket of the units alive after it; the table gives each bucket's frame
// count, median and 99th percentile.
//
//   build/gcc-release/bench/battle/ostrelle_scale_bench [energy percent] [frames] [seeds] [spawn every]
//
// energy percent is each seat's energy interval as a percentage of the
// room's (default 4: a point 25 times as often); frames caps each battle
// (default 6000); seeds is how many battles (default 4); spawn every is the
// frames between footmen (default 3; 0 spawns none).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <vector>

#include "battle/BattleSession.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/UnitCreateParams.h"
#include "battle/players/Player.h"
#include "battle/ports/LogTools.h"
#include "battle/units/BattleUnitObject.h"
#include "bench/battle/BenchRooms.h"
#include "tools/battle_runner/RunnerSeats.h"

namespace {

using namespace HotFix_Common;

constexpr int kBucket = 10;
constexpr int kFootman = 101;
// Unit logic starts after this frame.
constexpr int kFirstLogicFrame = 45;
constexpr float kRenderSeconds = 1.0f / 60.0f;
const std::int64_t kSeeds[] = {1, 42, 4242, 99991, 123456, 2147483647, 77777777, 31337};

int unitsAlive() {
  int n = 0;
  for (const Troop* t : GameData::g_troopManager->listTroops())
    for (const Player* p : t->m_listPlayer)
      for (const BattleUnitObject* u : p->m_listUnits) n += u->m_bKilled ? 0 : 1;
  return n;
}

void spawnFootmen() {
  for (Troop* t : GameData::g_troopManager->listTroops())
    for (Player* p : t->m_listPlayer) {
      const BattleUnitObject* hero = p->heroUnit();
      if (!hero || hero->m_bKilled) continue;
      UnitCreateParams ucp(kFootman, CardType::none);
      ucp.position = hero->m_fixv3LogicPosition;
      p->createUnit(ucp, 1, nullptr, false);
    }
}

// Plays one battle; adds (units alive, seconds) of every logic frame.
void playBattle(const battlebench::RoomInput& in, std::int64_t seed, int energyPercent, int frameCap, int spawnEvery,
                std::map<int, std::vector<double>>& costs, int& most) {
  Packet::GameInitPacket setUp = in.setUp;
  SeatChanges changes;
  changes.computers = true;
  changes.seed = seed;
  ApplySeatChanges(setUp, changes);
  for (auto& player : *setUp.mutable_players()) {
    player.set_energyfreq(energyPercent);
    player.set_cardaddfreq(std::max(1, player.cardaddfreq() * energyPercent / 100));
  }
  BattleSessionOptions options;
  options.mapInfo = in.mapInfo;
  options.serverConfig = in.config;
  BattleSession session;
  session.SetUp(setUp, std::move(options));
  double last = battlebench::threadSeconds();
  session.SetFrameCallback([&] {
    const double cost = battlebench::threadSeconds() - last;
    const int alive = unitsAlive();
    most = std::max(most, alive);
    costs[alive / kBucket].push_back(cost);
    if (spawnEvery > 0 && session.Frame() > kFirstLogicFrame && session.Frame() % spawnEvery == 0) spawnFootmen();
    // The count above is not the frame's: the next frame's time starts here.
    last = battlebench::threadSeconds();
  });
  while (session.Frame() < frameCap && !session.BattleEnded()) session.Step(kRenderSeconds);
  session.SetFrameCallback(nullptr);
  session.Teardown();
}

double percentile(std::vector<double>& v, double p) {
  const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

}  // namespace

int main(int argc, char** argv) {
  const int energyPercent = argc > 1 ? std::atoi(argv[1]) : 4;
  const int frameCap = argc > 2 ? std::atoi(argv[2]) : 6000;
  const int seeds = argc > 3 ? std::atoi(argv[3]) : 4;
  const int spawnEvery = argc > 4 ? std::atoi(argv[4]) : 3;
  if (energyPercent < 1 || energyPercent > 100 || frameCap < 100 || seeds < 1 ||
      seeds > static_cast<int>(std::size(kSeeds)) || spawnEvery < 0) {
    std::fprintf(stderr,
                 "usage: ostrelle_scale_bench [energy percent 1-100] [frames >= 100] [seeds 1-8] [spawn every >= 0]\n");
    return 2;
  }
  LogTools::SetVerbose(false);
  std::map<int, std::vector<double>> costs;
  int most = 0;
  try {
    const battlebench::RoomInput in = battlebench::loadRoom("3v3", std::nullopt);
    for (int i = 0; i < seeds; ++i) playBattle(in, kSeeds[i], energyPercent, frameCap, spawnEvery, costs, most);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ostrelle_scale_bench: %s\n", e.what());
    return 1;
  }
  std::printf("3v3, energy interval %d%%, a footman per player every %d frames, %d battles of at most %d frames; "
              "most units alive %d\n",
              energyPercent, spawnEvery, seeds, frameCap, most);
  std::printf("%12s %8s %12s %12s\n", "units alive", "frames", "median us", "p99 us");
  for (auto& [bucket, v] : costs) {
    if (v.empty()) continue;
    std::printf("%5d-%-6d %8zu %12.1f %12.1f\n", bucket * kBucket, bucket * kBucket + kBucket - 1, v.size(),
                percentile(v, 0.5) * 1e6, percentile(v, 0.99) * 1e6);
  }
  return 0;
}
