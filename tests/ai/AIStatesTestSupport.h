#pragma once
// A small battle for the behaviour states' tests: the computer player (2001,
// troop 1) with its hero at the origin, a human enemy (1001, troop 2) with a
// hero far away, the treasure side (the map's treasure player), an open path
// grid on demand and the state machine driven one logic frame at a time.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/AIState.h"
#include "ai/AIStateBuilder.h"
#include "ai/AIStateBuilders.h"
#include "ai/AIStateManager.h"
#include "ai/PlayerAI.h"
#include "battle/units/UnitTreasure.h"
#include "pathfinding/PathRequestManager.h"
#include "tests/ai/AITestSupport.h"
#include "tests/pathfinding/TestGrids.h"

namespace aitest {

class StatesBattle : public SmallBattle {
 public:
  void SetUp() override {
    SmallBattle::SetUp();
    treasureTroop = GameData::Arena().make<Troop>(TroopManager::TreasureTroopId);
    manager->addTroop(treasureTroop);
    keeper = addPlayer(treasureTroop, TroopManager::TreasureTroopId, 0);
    GameData::g_map->m_player = keeper;
    computer = addPlayer<PlayerAI>(friends, 2001, 0, 200, 1, RaceType::Orc, "", 0, 0);
    hero = makeHero(3002, computer, at(0, 0));
    human = addPlayer(enemies, 1001, 1);
    humanHero = makeHero(3001, human, at(18, 18));
    machine = computer->m_aiSateManager;
    ASSERT_NE(machine, nullptr);
    GameData::g_uGameLogicFrame = 150;
    GameData::g_fixGameLogicTime = Fix64(10);
  }

  // An open grid of w x h nodes, 1 wide, centred on the origin.
  std::shared_ptr<Terrain> openGrid(int w = 61, int h = 61) {
    grid = pftest::GridFromPicture(
        std::vector<std::string>(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.')));
    PathRequestManager::Init(grid);
    return grid;
  }
  // The grid node under the point becomes blocked.
  void block(const FixVector3& point) {
    const Node* node = grid->NodeFromWorldPoint(point);
    ASSERT_NE(node, nullptr);
    grid->SetNode(node->gridX, node->gridY, false, false, 0);
  }
  bool walkable(const FixVector3& point) const { return PathRequestManager::CheckWalkable(point); }

  // The machine asks only these builders, in this order.
  void onlyBuilders(std::initializer_list<AIStateKind> kinds) {
    machine->builders.clear();
    for (AIStateKind kind : kinds) machine->builders.push_back(&AIStateBuilders::Shared(kind));
  }
  AIState* create(AIStateKind kind, bool canCancel = true) {
    return AIStateBuilders::Shared(kind).create(computer, canCancel);
  }

  // One logic frame of the machine; the clock goes on.
  void frame() {
    machine->logicUpdate();
    ++GameData::g_uGameLogicFrame;
    GameData::g_fixGameLogicTime += GameData::g_fixFrameLen;
  }
  // Frames until the machine has no state (at most `limit`); the count.
  int runUntilIdle(int limit) {
    for (int n = 1; n <= limit; ++n) {
      frame();
      if (!machine->CurrentAiState()) return n;
    }
    return -1;
  }

  UnitTreasure* treasure(int unitId, FixVector3 position) {
    auto* t = dynamic_cast<UnitTreasure*>(make(unitId, keeper, position));
    EXPECT_NE(t, nullptr) << unitId;
    return t;
  }

  static Fix64 distance(const BattleUnitObject& a, const BattleUnitObject& b) {
    return FixVector3::Distance(a.m_fixv3LogicPosition, b.m_fixv3LogicPosition);
  }
  static Fix64 distance(const BattleUnitObject& a, const FixVector3& b) {
    return FixVector3::Distance(a.m_fixv3LogicPosition, b);
  }

  Troop* treasureTroop = nullptr;
  Player* keeper = nullptr;
  PlayerAI* computer = nullptr;
  UnitHero* hero = nullptr;
  Player* human = nullptr;
  UnitHero* humanHero = nullptr;
  AIStateManager* machine = nullptr;
  std::shared_ptr<Terrain> grid;
};

}  // namespace aitest
