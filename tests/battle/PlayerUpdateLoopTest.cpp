// A player's per-frame update walks its units by index with the count read
// again before each step. Units made during the walk, and units that change
// owner during it, are updated exactly as that walk gives, on every client.

#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "PlayerTestSupport.h"

namespace HotFix_Common {
namespace {

using playertest::BattleState;

// A unit that counts the frames in which its behaviour ran and acts once.
class ProbeUnit : public BattleUnitObject {
 public:
  using BattleUnitObject::BattleUnitObject;
  std::function<void(ProbeUnit&)> action;
  int logicCalls = 0;
  void OnLogic(Fix64) override {
    ++logicCalls;
    if (action) {
      auto act = std::move(action);
      action = nullptr;
      act(*this);
    }
  }
};

class UpdateLoop : public BattleState {
 protected:
  void SetUp() override {
    BattleState::SetUp();
    p1 = addPlayer(addTroop(1), 1001);
    p2 = addPlayer(addTroop(2), 2001);
    units["A"] = probe(p1, -20);
    units["B"] = probe(p1, -10);
    units["C"] = probe(p1, 0);
    units["D"] = probe(p2, 20);
  }
  // Far apart, so that no unit fights; already past its first frame.
  ProbeUnit* probe(Player* owner, int x, bool inited = true) {
    UnitCreateParams ucp(101, CardType::none);
    ucp.position = FixVector3(Fix64(x), Fix64::Zero, Fix64(x));
    auto* unit = GameData::Arena().make<ProbeUnit>(ucp, owner, nullptr);
    unit->Init();
    unit->m_beAttacked = true;
    unit->m_bInited = inited;
    owner->AddUnit(unit);
    return unit;
  }
  Player* p1 = nullptr;
  Player* p2 = nullptr;
  std::map<std::string, ProbeUnit*> units;
};

struct LoopCase {
  const char* name;
  const char* actor;  // the unit whose behaviour acts
  enum { MakeUnit, MoveSelfToP2, MoveAToP2, MoveSelfToP1 } action;
  int a, b, c, d;  // frames of behaviour each unit ran in the frame
};

TEST_F(UpdateLoop, UnitsMadeOrMovedDuringTheWalk) {
  const LoopCase cases[] = {
      // A unit made by A joins the list behind C and is updated this frame.
      {"made during the walk", "A", LoopCase::MakeUnit, 1, 1, 1, 1},
      // A leaves: B moves up to index 0, which was already walked, and waits
      // a frame; A is updated again in its new player's walk.
      {"owner change to a later player", "A", LoopCase::MoveSelfToP2, 2, 0, 1, 1},
      // B moves A away: C moves up to B's index and waits a frame.
      {"earlier unit moved by a later one", "B", LoopCase::MoveAToP2, 2, 1, 0, 1},
      // The last unit leaves: nothing is skipped, it runs again in p2.
      {"last unit to a later player", "C", LoopCase::MoveSelfToP2, 1, 1, 2, 1},
      // D joins a player whose walk is over: not updated again this frame.
      {"owner change to an earlier player", "D", LoopCase::MoveSelfToP1, 1, 1, 1, 1},
  };
  for (const LoopCase& k : cases) {
    SCOPED_TRACE(k.name);
    TearDown();
    SetUp();
    ProbeUnit* made = nullptr;
    ProbeUnit* actor = units[k.actor];
    actor->action = [&](ProbeUnit& self) {
      switch (k.action) {
        case LoopCase::MakeUnit:
          made = probe(p1, 30, false);
          break;
        case LoopCase::MoveSelfToP2:
          self.SetPlayer(p2, false, false);
          break;
        case LoopCase::MoveAToP2:
          units["A"]->SetPlayer(p2, false, false);
          break;
        case LoopCase::MoveSelfToP1:
          self.SetPlayer(p1, false, false);
          break;
      }
    };
    troops().updateLogic(GameData::g_fixFrameLen, nullptr);
    EXPECT_EQ(units["A"]->logicCalls, k.a);
    EXPECT_EQ(units["B"]->logicCalls, k.b);
    EXPECT_EQ(units["C"]->logicCalls, k.c);
    EXPECT_EQ(units["D"]->logicCalls, k.d);
    if (k.action == LoopCase::MakeUnit) {
      ASSERT_NE(made, nullptr);
      // Its first update (which only marks it initialised) ran this frame.
      EXPECT_TRUE(made->m_bInited);
      EXPECT_EQ(p1->m_listUnits.back(), made);
    }
    // The next frame walks the lists as they are now: each unit once.
    for (auto& [name, unit] : units) unit->logicCalls = 0;
    troops().updateLogic(GameData::g_fixFrameLen, nullptr);
    for (auto& [name, unit] : units) EXPECT_EQ(unit->logicCalls, 1) << name;
  }
}

TEST_F(UpdateLoop, KilledUnitsLeaveTheListAfterTheWalk) {
  units["B"]->killSelf();
  troops().updateLogic(GameData::g_fixFrameLen, nullptr);
  EXPECT_EQ(p1->m_listUnits, (std::vector<BattleUnitObject*>{units["A"], units["C"]}));
  // A killed unit is still an object of the battle: callers test the flag.
  EXPECT_TRUE(units["B"]->m_bKilled);
}

}  // namespace
}  // namespace HotFix_Common
