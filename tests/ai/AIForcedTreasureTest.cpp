// Forced treasure picks: with a treasure box on the map, a computer whose
// quiet spell has lasted long enough drops its current state for the far-box
// walk, unless a gate holds it: recently forced, a relation card pending, the
// hero held, or a state of the three kinds that are never interrupted.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIAgainstCard.h"
#include "ai/AICardRelationData.h"
#include "ai/AIState.h"
#include "ai/AIStateManager.h"
#include "ai/PlayerAI.h"
#include "maps/MapTreasure.h"
#include "tests/ai/AITestSupport.h"

namespace aitest {
namespace {

// A state of whatever kind the test asks for that counts its stops, so a test can tell whether the
// manager really ended it and not merely changed its pointer.
class CountingState : public AIState {
 public:
  CountingState(PlayerAI* player, AIStateKind kind) : AIState(player), m_kind(kind) {}
  AIStateKind Kind() const override { return m_kind; }
  void stop() override {
    ++stops;
    // The base stop still runs, so the count adds to the normal stop and doesn't replace it.
    AIState::stop();
  }
  int stops = 0;

 private:
  AIStateKind m_kind;
};

class ForcedPick : public SmallBattle {
 public:
  void SetUp() override {
    SmallBattle::SetUp();
    computer = addPlayer<PlayerAI>(friends, 2001, 0, 200, 1, RaceType::Orc, "", 0, 0);
    hero = makeHero(3002, computer, at(0, 0));
    human = addPlayer(enemies, 1001, 1);
    makeHero(3001, human, at(6, 6));
    Troop* treasures = GameData::Arena().make<Troop>(TroopManager::TreasureTroopId);
    manager->addTroop(treasures);
    keeper = addPlayer(treasures, TroopManager::TreasureTroopId, 0);
    auto spot = std::make_unique<MapTreasure>(4001, at(3, 3), 30);
    box = make(4001, keeper, at(3, 3));
    // The entry has to know its unit before the move below, which leaves spot null.
    spot->m_unit = box;
    GameData::g_map->m_listTreasure.push_back(std::move(spot));
    // Without this check the tests that expect the state to stay could pass merely for want of a
    // box.
    ASSERT_TRUE(GameData::g_map->CheckHasTreasureBox());
    machine = computer->m_aiSateManager;
    // The forces in these tests ask for a quiet spell of 20, so at time 30 the last force may lie
    // no later than 10.
    GameData::g_fixGameLogicTime = Fix64(30);
  }

  CountingState* run(AIStateKind kind) {
    auto* s = GameData::Arena().make<CountingState>(computer, kind);
    // Cleared first so the switch starts from no state, whatever an earlier pass of a loop left
    // running.
    machine->m_currentAiState = nullptr;
    machine->SetCurrentAiState(s);
    return s;
  }

  PlayerAI* computer = nullptr;
  UnitHero* hero = nullptr;
  Player* human = nullptr;
  Player* keeper = nullptr;
  BattleUnitObject* box = nullptr;
  AIStateManager* machine = nullptr;
};

TEST_F(ForcedPick, AnyOtherStateMakesWayEvenWhenNoWalkComesOfIt) {
  CountingState* walk = run(AIStateKind::Attack_LongestUnit);
  machine->ForceToPickTreasure(20, true);
  EXPECT_EQ(walk->stops, 1);
  // The far-box builder found nothing: no state, and the next force may come.
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
  EXPECT_TRUE(machine->CanForceToPickTreasure());
}

TEST_F(ForcedPick, ThreeKindsAreNeverInterrupted) {
  for (AIStateKind kind : {AIStateKind::Attack_ArsenalTower, AIStateKind::MoveToExceedDistanceTreasure_Box,
                           AIStateKind::MoveToTreasure_BotPurify}) {
    CountingState* s = run(kind);
    machine->ForceToPickTreasure(20, true);
    EXPECT_EQ(machine->CurrentAiState(), s) << AIStateClassName(kind);
    EXPECT_EQ(s->stops, 0);
  }
}

TEST_F(ForcedPick, TheGates) {
  // One way to hold the force; close spoils a battle in which nothing else stands in the way.
  struct Gate {
    const char* what;
    std::function<void(ForcedPick&)> close;
  };
  const std::vector<Gate> gates = {
      {"recently forced", [](ForcedPick& t) { t.machine->setCanForceToPickTreasure(false); }},
      {"a relation card pending",
       [](ForcedPick& t) {
         // The nulls and zeros don't matter here: a relation being set at all is what holds the
         // force.
         t.computer->m_aICardRelationData = GameData::Arena().make<AICardRelationData>(nullptr, nullptr, nullptr, 0, 0);
       }},
      {"too soon after the last force", [](ForcedPick& t) { t.machine->m_fixForceToPickTreasureTime = Fix64(11); }},
      {"no living box", [](ForcedPick& t) { t.box->m_bKilled = true; }},
      {"the hero is held by a lock unit",
       [](ForcedPick& t) {
         // An enemy beside the hero locks onto it and carries a counter entry fixed on top; the
         // case sets both before the hero is expected to count as held.
         BattleUnitObject* warden = t.make(608, t.human, at(1, 0));
         warden->setLockedAttackUnit(t.hero);
         auto* entry = GameData::Arena().make<AIAgainstCard>(nullptr, nullptr, 0, 0, AIPlaceType::None);
         entry->m_bFixOnTop = 1;
         warden->AddAgainstCardData(entry);
       }},
  };
  for (const Gate& gate : gates) {
    SCOPED_TRACE(gate.what);
    // gtest has already run SetUp once; running it again gives each gate a new battle, so one
    // closed earlier can't hold the force for the next.
    SetUp();
    CountingState* walk = run(AIStateKind::Attack_LongestUnit);
    gate.close(*this);
    machine->ForceToPickTreasure(20, true);
    EXPECT_EQ(machine->CurrentAiState(), walk);
    EXPECT_EQ(walk->stops, 0);
  }
  // Exactly at the threshold the gate is open.
  SetUp();
  CountingState* walk = run(AIStateKind::Attack_LongestUnit);
  // 30 - 10 = 20 just meets the spell asked for, while the 11 in the list above leaves 19 and
  // holds the force.
  machine->m_fixForceToPickTreasureTime = Fix64(10);
  machine->ForceToPickTreasure(20, true);
  EXPECT_EQ(walk->stops, 1);
}

}  // namespace
}  // namespace aitest
