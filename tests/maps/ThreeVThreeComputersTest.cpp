// Three against three with computer seats: the map steers them through their
// order queue. Each walks one of its troop's hero lanes point by point and
// then goes for the enemy crystal; a dropped box within its hero's vision is
// picked first; a fallen hero starts its lane again.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ModeTestSupport.h"
#include "ai/AIOperator.h"
#include "ai/AIStateManager.h"
#include "ai/PlayerAI.h"
#include "battle/UnitCreateParams.h"
#include "maps/Map3V3.h"

namespace HotFix_Common {
namespace {

class ThreeVThreeComputers : public ::testing::Test {
 protected:
  void SetUp() override {
    resources.Write("Json/basic_moba_troops.json", R"([[1, 30, [[101, 0]]]])");
    Packet::GameInitPacket setUp = modetest::SetUp(Packet::ROOM_3V3, 6, 3);
    // 1001 plays for troop 1, 1002 for troop 2; the others are persons.
    for (int seat : {0, 1}) {
      Packet::PlayerPacket& p = *setUp.mutable_players(seat);
      p.set_aiopen(1);
      p.set_aitime(2);
      p.set_aitype(1);
      p.set_aienergyremain("0 2 4");
    }
    modetest::Start(session, setUp, modetest::Info(3));
    map = dynamic_cast<Map3V3*>(GameData::g_map);
    ASSERT_NE(map, nullptr);
  }

  PlayerAI& computer(int playerId) {
    auto* p = dynamic_cast<PlayerAI*>(&modetest::PlayerById(playerId));
    if (!p) ADD_FAILURE() << playerId << " is not a computer player";
    return *p;
  }

  // The queue (from order `from` on) is the points of one of the troop's
  // hero lanes, in lane order, then the attack on the enemy crystal.
  void expectLaneThenCrystal(const PlayerAI& p, std::size_t from = 0) {
    const std::vector<MapPath>& lanes = p.m_troop->m_troopId == 1 ? map->m_listPath1 : map->m_listPath2;
    const BattleUnitObject* enemyCrystal = p.m_troop->m_troopId == 1 ? map->m_Crystal2 : map->m_Crystal1;
    const auto& queue = p.AiOperatorList();
    ASSERT_GE(queue.size(), from + 2) << p.m_nPlayerId;
    std::vector<FixVector3> walked;
    for (std::size_t i = from; i + 1 < queue.size(); ++i) {
      EXPECT_EQ(queue[i].Type(), AIOperatorType::Move) << p.m_nPlayerId << " order " << i;
      walked.push_back(queue[i].MoveTarget());
    }
    bool isALane = false;
    for (const MapPath& lane : lanes) isALane = isALane || lane.ListPoint() == walked;
    EXPECT_TRUE(isALane) << p.m_nPlayerId << " walks points that are no lane of its troop";
    EXPECT_EQ(queue.back().Type(), AIOperatorType::AttackUnit) << p.m_nPlayerId;
    EXPECT_EQ(queue.back().Target(), enemyCrystal) << p.m_nPlayerId;
  }

  modetest::Resources resources;
  BattleSession session;
  Map3V3* map = nullptr;
};

TEST_F(ThreeVThreeComputers, EachWalksALaneOfItsTroopInOrderThenAttacksTheEnemyCrystal) {
  ASSERT_EQ(map->m_listPath1.size(), 3u);
  ASSERT_EQ(map->m_listPath2.size(), 3u);
  expectLaneThenCrystal(computer(1001));
  expectLaneThenCrystal(computer(1002));
  // A lane from troop 2's list is not troop 1's: the lists differ.
  EXPECT_NE(map->m_listPath1[0].ListPoint(), map->m_listPath2[0].ListPoint());
}

TEST_F(ThreeVThreeComputers, ABoxInVisionGoesFirstAndAGoneBoxIsDropped) {
  PlayerAI& p = computer(1001);
  const std::size_t laneOrders = p.AiOperatorList().size();
  BattleUnitObject* hero = p.heroUnit();
  ASSERT_NE(hero, nullptr);
  map->CreateTreasureBox(hero->m_fixv3LogicPosition + FixVector3(Fix64(1), Fix64::Zero, Fix64::Zero));
  ASSERT_EQ(map->m_listTreasureUnit.size(), 1u);
  BattleUnitObject* box = map->m_listTreasureUnit[0];

  // No wave is due at time 0: the rule only hands out the box.
  map->OnLogic();
  ASSERT_EQ(p.AiOperatorList().size(), laneOrders + 1);
  EXPECT_EQ(p.FirstOperator()->Type(), AIOperatorType::PickTreasure);
  EXPECT_EQ(p.FirstOperator()->Target(), box);
  // A walk to a box that still stands is not ordered twice.
  map->OnLogic();
  EXPECT_EQ(p.AiOperatorList().size(), laneOrders + 1);

  box->m_bKilled = true;
  map->OnLogic();
  EXPECT_EQ(p.AiOperatorList().size(), laneOrders);
  EXPECT_EQ(p.FirstOperator()->Type(), AIOperatorType::Move);
  expectLaneThenCrystal(p);
}

TEST_F(ThreeVThreeComputers, AComputerWithMoreThanFourUnitsLeavesBoxesAlone) {
  PlayerAI& p = computer(1002);
  const std::size_t laneOrders = p.AiOperatorList().size();
  BattleUnitObject* hero = p.heroUnit();
  ASSERT_NE(hero, nullptr);
  for (int i = 0; i < 5; ++i) {
    UnitCreateParams ucp(101, CardType::Soldier);
    ucp.position = hero->m_fixv3LogicPosition;
    p.createUnit(ucp, 1, nullptr, false);
  }
  ASSERT_GT(p.getUnitAmount(), 4);
  map->CreateTreasureBox(hero->m_fixv3LogicPosition);
  map->OnLogic();
  EXPECT_EQ(p.AiOperatorList().size(), laneOrders);
  EXPECT_EQ(p.FirstOperator()->Type(), AIOperatorType::Move);
}

TEST_F(ThreeVThreeComputers, AFallenHeroStartsItsLaneAgainWithNoStateRunning) {
  modetest::RunTo(session, 120);
  PlayerAI& p = computer(1001);
  p.AddFirstOperator(AIOperator::Idle());
  BattleUnitObject* hero = p.heroUnit();
  ASSERT_NE(hero, nullptr);
  ASSERT_FALSE(hero->m_bKilled);
  const std::size_t boxes = map->m_listTreasureUnit.size();
  hero->DoDecHp(Fix64(1000000), nullptr);
  modetest::RunTo(session, session.Frame() + 2);
  ASSERT_TRUE(hero->m_bKilled);
  ASSERT_EQ(map->m_listTreasureUnit.size(), boxes + 1);
  EXPECT_EQ(p.m_aiSateManager->CurrentAiState(), nullptr);
  // The lane again, the old orders gone; the box the hero left where it fell
  // is in the player's reach (the search asks the fallen hero's position),
  // so it is ordered first, for after the respawn.
  ASSERT_NE(p.FirstOperator(), nullptr);
  EXPECT_EQ(p.FirstOperator()->Type(), AIOperatorType::PickTreasure);
  EXPECT_EQ(p.FirstOperator()->Target(), map->m_listTreasureUnit.back());
  expectLaneThenCrystal(p, 1);
}

// The computers carry a battle to a fallen crystal on their own, and a second
// battle from the same set-up in this process plays alike.
TEST(ThreeVThreeComputerBattle, RunsToAFallenCrystalTheSameWayTwice) {
  modetest::Resources resources;
  Packet::GameInitPacket setUp = modetest::SetUp(Packet::ROOM_3V3, 6, 3);
  for (auto& p : *setUp.mutable_players()) {
    p.set_aiopen(1);
    p.set_aitime(2);
    p.set_aitype(1);
    p.set_aienergyremain("0 2 4");
  }
  struct Outcome {
    std::vector<std::uint64_t> digests;
    std::vector<std::pair<int, int>> wins;
  };
  auto play = [&] {
    Outcome out;
    BattleSession session;
    modetest::Start(session, setUp, modetest::Info(3));
    session.SetFrameCallback([&] {
      if (session.Frame() % 50 == 0) out.digests.push_back(session.Digest());
    });
    while (!session.BattleEnded() && session.Frame() < 18000) modetest::RunTo(session, session.Frame() + 1);
    EXPECT_TRUE(session.BattleEnded());
    const auto* map = dynamic_cast<Map3V3*>(GameData::g_map);
    EXPECT_NE(map, nullptr);
    if (!map || !session.Result()) return out;
    EXPECT_TRUE(map->m_Crystal1->m_bKilled || map->m_Crystal2->m_bKilled);
    const int winner = map->m_Crystal1->m_bKilled ? 2 : 1;
    for (const auto& s : session.Result()->scores()) {
      out.wins.emplace_back(s.playerid(), s.win());
      EXPECT_EQ(s.win(), modetest::PlayerById(s.playerid()).m_troop->m_troopId == winner ? 1 : 0) << s.playerid();
    }
    EXPECT_EQ(out.wins.size(), 6u);
    return out;
  };
  const Outcome first = play();
  const Outcome second = play();
  EXPECT_EQ(first.digests, second.digests);
  EXPECT_EQ(first.wins, second.wins);
}

}  // namespace
}  // namespace HotFix_Common
