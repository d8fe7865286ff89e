// The spatial index of the target queries: it must give every query the
// answer of the walk over troops, players and units (ties included), and
// stay in step with moves, arrivals and removals while it runs.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "PlayerTestSupport.h"
#include "battle/TroopManagerNear.h"
#include "battle/UnitGrid.h"
#include "combat/SkillTargetTypes.h"

namespace HotFix_Common {
namespace {

using playertest::BattleState;

constexpr int kSoldier = 101;

class UnitGridTest : public BattleState {
 protected:
  void SetUp() override {
    BattleState::SetUp();
    own = addTroop(1);
    enemy = addTroop(2);
    third = addTroop(3);
    players = {addPlayer(own, 1001), addPlayer(enemy, 2001), addPlayer(enemy, 2002), addPlayer(third, 3001)};
  }

  // Units on whole and half coordinates (so distances tie often), a few far
  // beyond the grid.
  void populate(int count, std::uint64_t seed) {
    std::mt19937_64 gen(seed);
    for (int i = 0; i < count; ++i) {
      Player* p = players[gen() % players.size()];
      const int x = static_cast<int>(gen() % 61) - 30, z = static_cast<int>(gen() % 41) - 20;
      BattleUnitObject* u = addUnit(p, kSoldier, x, z);
      if (gen() % 2) u->SetLogicPosition(u->m_fixv3LogicPosition + FixVector3(0.5f, 0.0f, 0.5f), false);
      if (i % 37 == 5) u->SetLogicPosition(FixVector3(Fix64(100 + i), Fix64::Zero, Fix64(3)), false);
    }
  }

  // The walk's own list of (place, unit) for the players of `ts`.
  std::vector<BattleUnitObject*> walk(const std::vector<Troop*>& ts) {
    std::vector<BattleUnitObject*> out;
    VisitInWalk(ts, [&](BattleUnitObject* u, std::uint64_t) { out.push_back(u); });
    return out;
  }

  // What the grid visits must hold every unit within reach on both axes
  // (and every unit outside the grid), and its places must keep walk order.
  void expectGridCovers(const FixVector3& c, Fix64 reach, const std::vector<Troop*>& ts) {
    std::map<BattleUnitObject*, std::uint64_t> seen;
    troops().unitGrid().VisitNear(c, reach, ts, [&](BattleUnitObject* u, std::uint64_t order) {
      EXPECT_TRUE(seen.emplace(u, order).second) << "visited twice";
    });
    const std::vector<BattleUnitObject*> all = walk(ts);
    std::uint64_t last = 0;
    bool first = true;
    for (BattleUnitObject* u : all) {
      const FixVector3 d = u->m_fixv3LogicPosition - c;
      const bool near = Fix64::Abs(d.x) <= reach && Fix64::Abs(d.z) <= reach;
      const bool outside = UnitGrid::CellOf(u->m_fixv3LogicPosition) == UnitGrid::kOutside;
      const auto it = seen.find(u);
      if (near || outside) {
        ASSERT_NE(it, seen.end()) << u->m_fixv3LogicPosition.ToString();
      }
      if (it == seen.end()) continue;
      if (!first) {
        EXPECT_GT(it->second, last) << "walk order";
      }
      last = it->second;
      first = false;
      seen.erase(it);
    }
    EXPECT_TRUE(seen.empty()) << "visited a unit of another troop or none";
  }

  Troop* own = nullptr;
  Troop* enemy = nullptr;
  Troop* third = nullptr;
  std::vector<Player*> players;
};

TEST_F(UnitGridTest, QueriesGiveTheWalksAnswersTiesIncluded) {
  populate(160, 36);
  TroopManager& tm = troops();
  std::vector<std::optional<TargetObject>> walked;
  std::vector<std::vector<TargetObject>> ranged;
  std::vector<TargetObject> nearest;
  const auto runAll = [&](auto record) {
    for (Player* p : players)
      for (BattleUnitObject* u : p->m_listUnits) {
        record(tm.getNearestTargetInVision(u, Fix64(7)),
               tm.getTargetsInRange(u, p->m_troop, u->m_fixv3LogicPosition, TargetType::Enemy, Fix64(3), 0, 0, true,
                                    nullptr),
               u->getNearestUnit(tm.getEnemyTroop(p->m_troop), Fix64(6)));
      }
  };
  tm.unitGrid().Stop();
  runAll([&](auto v, const auto& r, TargetObject n) {
    walked.push_back(v);
    ranged.push_back(r);
    nearest.push_back(n);
  });
  tm.unitGrid().Rebuild(tm.listTroops());
  ASSERT_TRUE(tm.unitGrid().Useful());
  std::size_t i = 0;
  int found = 0;
  runAll([&](auto v, const auto& r, TargetObject n) {
    ASSERT_EQ(v.has_value(), walked[i].has_value());
    if (v) {
      EXPECT_EQ(v->m_target, walked[i]->m_target) << i;
      EXPECT_EQ(v->m_distance, walked[i]->m_distance) << i;
      found += v->m_target != nullptr;
    }
    ASSERT_EQ(r.size(), ranged[i].size()) << i;
    for (std::size_t k = 0; k < r.size(); ++k) {
      EXPECT_EQ(r[k].m_target, ranged[i][k].m_target) << i << " " << k;
      EXPECT_EQ(r[k].m_distance, ranged[i][k].m_distance);
    }
    EXPECT_EQ(n.m_target, nearest[i].m_target) << i;
    EXPECT_EQ(n.m_distance, nearest[i].m_distance) << i;
    ++i;
  });
  EXPECT_GT(found, 50);
  tm.unitGrid().Stop();
}

TEST_F(UnitGridTest, StaysInStepWithMovesArrivalsAndRemovals) {
  populate(80, 7);
  TroopManager& tm = troops();
  tm.unitGrid().Rebuild(tm.listTroops());
  std::mt19937_64 gen(99);
  const std::vector<std::vector<Troop*>> sides = {{enemy}, {own, third}, tm.listTroops()};
  for (int step = 0; step < 300; ++step) {
    Player* p = players[gen() % players.size()];
    switch (gen() % 4) {
      case 0:
        addUnit(p, kSoldier, static_cast<int>(gen() % 121) - 60, static_cast<int>(gen() % 121) - 60);
        break;
      case 1:
        if (!p->m_listUnits.empty()) p->RemoveUnit(p->m_listUnits[gen() % p->m_listUnits.size()]);
        break;
      default:
        if (!p->m_listUnits.empty()) {
          BattleUnitObject* u = p->m_listUnits[gen() % p->m_listUnits.size()];
          // Within a cell, across cells, off the grid and back.
          const int far = gen() % 10 == 0 ? 200 : 0;
          u->SetLogicPosition(FixVector3(Fix64::FromRaw(static_cast<std::int64_t>(gen() % 491520) - 245760 + far * 4096),
                                         Fix64::Zero, Fix64::FromRaw(static_cast<std::int64_t>(gen() % 491520) - 245760)),
                              false);
        }
    }
    const FixVector3 c(Fix64::FromRaw(static_cast<std::int64_t>(gen() % 409600) - 204800), Fix64::Zero,
                       Fix64::FromRaw(static_cast<std::int64_t>(gen() % 409600) - 204800));
    expectGridCovers(c, Fix64::FromRaw(static_cast<std::int64_t>(gen() % 81920)), sides[gen() % sides.size()]);
  }
  // A unit in a list the grid does not know stops it: the queries walk.
  addUnit(addPlayer(third, 3002), kSoldier, 1, 1);
  EXPECT_FALSE(tm.unitGrid().Useful());
}

TEST_F(UnitGridTest, RunsOnlyForTheUpdateOfAFrame) {
  populate(40, 3);
  TroopManager& tm = troops();
  EXPECT_FALSE(tm.unitGrid().Useful());
  tm.updateLogic(Fix64::FromRaw(273), nullptr);
  // Between frames tests and tools may place units directly.
  EXPECT_FALSE(tm.unitGrid().Useful());
}

}  // namespace
}  // namespace HotFix_Common
