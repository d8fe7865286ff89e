// Three against three: the waves from both bases (each unit on every lane,
// each on its own copy), the schedule's second lap, what fallen heroes and
// towers leave, the result by the crystals, the lane checks of the map.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModeTestSupport.h"
#include "battle/BattleSetupError.h"
#include "battle/UnitCreateParams.h"
#include "battle/ports/LogTools.h"
#include "battle/units/UnitTreasure.h"
#include "maps/Map3V3.h"
#include "maps/Map3V3TroopManager.h"

namespace HotFix_Common {
namespace {

using modetest::UnitsOf;

class ThreeVThree : public ::testing::Test {
 protected:
  void start(const char* waves = R"([[1, 5, [[101, 0], [201, 2]], "[[[1,200]],[],[]]"]])") {
    resources.Write("Json/basic_moba_troops.json", waves);
    modetest::Start(session, modetest::SetUp(Packet::ROOM_3V3, 6, 3), modetest::Info(3));
    map = dynamic_cast<Map3V3*>(GameData::g_map);
    ASSERT_NE(map, nullptr);
  }
  modetest::Resources resources;
  BattleSession session;
  Map3V3* map = nullptr;
};

TEST_F(ThreeVThree, SetsUpCrystalsTowersAndTheWholeDeckInHand) {
  start();
  ASSERT_NE(map->player1, nullptr);
  ASSERT_NE(map->player2, nullptr);
  ASSERT_NE(map->m_Crystal1, nullptr);
  EXPECT_EQ(map->m_Crystal1->unitId(), 2001);
  EXPECT_EQ(map->m_Crystal1->m_fixv3LogicPosition, map->getBasePosition(1));
  EXPECT_EQ(map->m_Crystal2->m_player, map->player2);
  // Towers 1, 3, 5 of the bundled map are troop 1's, 2, 4, 6 troop 2's; 7 has no marker.
  EXPECT_EQ(UnitsOf(*map->player1, 2002).size(), 3u);
  EXPECT_EQ(UnitsOf(*map->player2, 2002).size(), 3u);
  EXPECT_EQ(map->m_listSoldierPath1.size(), 3u);
  EXPECT_EQ(map->m_listPath2.size(), 3u);
  for (const int id : {1001, 1002, 1003}) {
    const Player& p = modetest::PlayerById(id);
    EXPECT_TRUE(p.m_listDecks.empty() || !p.m_cardsInHands.ListNormalCard().empty()) << id;
    EXPECT_EQ(p.m_nEnergy, GameData::g_nInitEnergy) << id;
  }
}

TEST_F(ThreeVThree, EachWaveUnitWalksEveryLaneOnItsOwnCopyForBothSides) {
  start();
  modetest::RunToTime(session, 5);
  for (Player* side : {map->player1, map->player2}) {
    const auto& lanes = side == map->player1 ? map->m_listSoldierPath1 : map->m_listSoldierPath2;
    for (const int id : {101, 201}) {
      const auto soldiers = UnitsOf(*side, id);
      ASSERT_EQ(soldiers.size(), 3u) << id;
      for (std::size_t l = 0; l < 3; ++l) {
        ASSERT_TRUE(soldiers[l]->m_mapPath) << id;
        EXPECT_EQ(soldiers[l]->m_mapPath->ListPoint(), lanes[l].ListPoint()) << id << " lane " << l;
      }
      EXPECT_NE(soldiers[0]->m_mapPath.get(), soldiers[1]->m_mapPath.get());
    }
  }
  // The wave's effect reaches its units: 200 more hit points than the row.
  const BattleUnitObject& footman = *UnitsOf(*map->player1, 101)[0];
  EXPECT_EQ(footman.m_fixHp, Fix64(footman.m_unitBase->unitHp() + 200));
  // One wave a step, then the schedule has moved on by the gap.
  ASSERT_NE(Map3V3TroopManager::Instance().Current(), nullptr);
  EXPECT_EQ(Map3V3TroopManager::Instance().Current()->time, Fix64(10));
}

TEST_F(ThreeVThree, TheScheduleRepeatsFromTheLastWaveWithTheSameUnits) {
  start(R"([[1, 4, [[101, 0]]], [2, 3, [[201, 0]]]])");
  const auto count = [&](int id) { return UnitsOf(*map->player1, id).size(); };
  struct Step {
    int seconds;
    std::size_t footmen, grunts;
  };
  // Waves at 4 and 7 s, then 11 and 14 s, then 18 s.
  for (const Step& s : std::vector<Step>{{4, 3, 0}, {7, 3, 3}, {11, 6, 3}, {14, 6, 6}, {18, 9, 6}}) {
    modetest::RunToTime(session, s.seconds);
    EXPECT_EQ(count(101), s.footmen) << s.seconds << " s";
    EXPECT_EQ(count(201), s.grunts) << s.seconds << " s";
  }
}

TEST_F(ThreeVThree, ASecondLapGivesItsUnitsTheSameEffects) {
  // The wave's own effect and the level's effect are joined for every unit
  // made; neither may change on the way, so lap after lap the units match.
  start(R"([[1, 4, [[101, 2]], "[[[1,200]],[],[]]"]])");
  struct Made {
    Fix64 hp, effect1, effect2;
  };
  std::vector<Made> laps;
  for (const int seconds : {4, 8, 12}) {
    modetest::RunToTime(session, seconds);
    const auto footmen = UnitsOf(*map->player2, 101);
    ASSERT_EQ(footmen.size() % 3, 0u) << seconds << " s";
    ASSERT_FALSE(footmen.empty()) << seconds << " s";
    const BattleUnitObject& newest = *footmen.back();
    laps.push_back({newest.m_fixHp, newest.getEffect(1), newest.getEffect(2)});
  }
  // Both reach the unit: the wave's 200 hit points, then the level's 10 %.
  EXPECT_GT(laps[0].hp, Fix64(UnitsOf(*map->player2, 101)[0]->m_unitBase->unitHp() + 200));
  for (std::size_t i = 1; i < laps.size(); ++i) {
    EXPECT_EQ(laps[i].hp, laps[0].hp) << "lap " << i + 1;
    EXPECT_EQ(laps[i].effect1, laps[0].effect1) << "lap " << i + 1;
    EXPECT_EQ(laps[i].effect2, laps[0].effect2) << "lap " << i + 1;
  }
}

TEST_F(ThreeVThree, WhileBothCrystalsStandNobodyWinsAndEachTroopHasOneMvp) {
  start();
  const MapObject::Scores scores = map->GetResult(1);
  ASSERT_EQ(scores.size(), 6u) << "the crystal players are left out";
  int mvps = 0;
  for (const auto& s : scores) {
    EXPECT_EQ(s.win(), 0) << s.playerid();
    mvps += s.mvp();
  }
  EXPECT_EQ(mvps, 2);
  // Equal scores: the hero with strictly the most hit points (the orc heroes
  // of 1005 and 1002), not the first player.
  for (const auto& s : scores) EXPECT_EQ(s.mvp(), s.playerid() == 1005 || s.playerid() == 1002 ? 1 : 0) << s.playerid();
}

TEST_F(ThreeVThree, TheTroopWhoseCrystalStandsWins) {
  start();
  modetest::RunTo(session, 50);
  map->m_Crystal2->DoDecHp(Fix64(1000000), nullptr);
  modetest::RunTo(session, 60);
  ASSERT_TRUE(session.BattleEnded());
  ASSERT_TRUE(session.Result());
  int checked = 0;
  for (const auto& s : session.Result()->scores()) {
    const int team = modetest::PlayerById(s.playerid()).m_troop->m_troopId;
    EXPECT_EQ(s.win(), team == 1 ? 1 : 0) << s.playerid();
    ++checked;
  }
  EXPECT_EQ(checked, 6);
}

TEST_F(ThreeVThree, AFallenHeroLeavesABoxAndRespawnsWithTheStartingEnergy) {
  start();
  modetest::RunTo(session, 50);
  Player& p = modetest::PlayerById(1003);
  p.addEnergy(4, false);
  BattleUnitObject* hero = p.heroUnit();
  ASSERT_NE(hero, nullptr);
  const FixVector3 where = hero->m_fixv3LogicPosition;
  hero->DoDecHp(Fix64(1000000), nullptr);
  modetest::RunTo(session, 52);
  EXPECT_FALSE(session.BattleEnded());
  ASSERT_EQ(map->m_listTreasureUnit.size(), 1u);
  EXPECT_EQ(map->m_listTreasureUnit[0]->m_fixv3LogicPosition, where);
  EXPECT_EQ(map->m_listTreasureUnit[0]->unitId(), 4001);
  EXPECT_TRUE(p.m_bRespawning);
  EXPECT_EQ(p.m_nEnergy, GameData::g_nInitEnergy);
  // The box lies where the hero fell, within its vision.
  EXPECT_EQ(map->GetNearestTreasure(&p), map->m_listTreasureUnit[0]);
}

TEST_F(ThreeVThree, AFallenTowerLeavesABox) {
  start();
  modetest::RunTo(session, 50);
  BattleUnitObject* tower = UnitsOf(*map->player2, 2002).at(1);
  const FixVector3 where = tower->m_fixv3LogicPosition;
  tower->DoDecHp(Fix64(1000000), nullptr);
  modetest::RunTo(session, 53);
  ASSERT_EQ(map->m_listTreasureUnit.size(), 1u);
  EXPECT_EQ(map->m_listTreasureUnit[0]->m_fixv3LogicPosition, where);
}

TEST_F(ThreeVThree, BoxesNeedRoomForUnitsOrCards) {
  start();
  Player& p = modetest::PlayerById(1001);
  auto treasure = [&](int unitId) {
    UnitCreateParams ucp(unitId, CardType::none);
    ucp.position = FixVector3::Zero;
    auto* made = dynamic_cast<UnitTreasure*>(map->m_player->createUnit(ucp, 1, nullptr, false).at(0));
    EXPECT_NE(made, nullptr) << unitId;
    return made;
  };
  using R = MapObject::PickCheckResult;
  // The whole deck is in hand (8 cards), and the hero is the one unit.
  ASSERT_GE(p.getAllCardAmount(), 5);
  ASSERT_LT(p.getUnitAmount(), 5);
  struct Case {
    int unitId;
    R fewUnits;
  };
  for (const Case c : {Case{4001, R::OK}, Case{4003, R::OK}, Case{4002, R::NO_Card}, Case{4005, R::OK}}) {
    UnitTreasure* t = treasure(c.unitId);
    ASSERT_NE(t, nullptr);
    t->m_useEnergy = 5;  // the cost plays no part here
    EXPECT_EQ(map->CanPickupTreasure(t, &p, 0), c.fewUnits) << c.unitId;
  }
  // Five units: no room for the soldiers a box brings.
  while (p.getUnitAmount() < 5) {
    UnitCreateParams ucp(101, CardType::Soldier);
    ucp.position = FixVector3::Zero;
    p.createUnit(ucp, 1, nullptr, false);
  }
  EXPECT_EQ(map->CanPickupTreasure(treasure(4001), &p, 99), R::NO_Unit);
  EXPECT_EQ(map->CanPickupTreasure(treasure(4003), &p, 99), R::NO_Unit);
  EXPECT_EQ(map->CanPickupTreasure(treasure(4006), &p, 0), R::OK);
}

TEST_F(ThreeVThree, SoldiersWalkTheirLanePointByPoint) {
  start(R"([[1, 4, [[101, 0]]]])");
  modetest::RunToTime(session, 4);
  BattleUnitObject* soldier = UnitsOf(*map->player1, 101).at(1);  // the middle lane
  std::vector<int> reached;
  int last = soldier->m_mapPath->index;
  for (int f = 0; f < 600 && !soldier->m_bKilled; ++f) {
    modetest::RunTo(session, session.Frame() + 1);
    if (soldier->m_mapPath->index != last) {
      last = soldier->m_mapPath->index;
      reached.push_back(last);
    }
  }
  ASSERT_FALSE(reached.empty()) << "the soldier never moved on along its lane";
  for (std::size_t i = 0; i < reached.size(); ++i) EXPECT_EQ(reached[i], static_cast<int>(i) + 1);
}

TEST(ThreeVThreeAgain, ASecondBattleInTheProcessPlaysAsTheFirst) {
  // The wave schedule is one per process and rotates during a battle: the
  // next battle must start it from time 0 again, whatever ran before.
  modetest::Resources resources;
  resources.Write("Json/basic_moba_troops.json", R"([[1, 4, [[101, 0]]], [2, 3, [[201, 0]]]])");
  auto run = [](int frames) {
    BattleSession session;
    modetest::Start(session, modetest::SetUp(Packet::ROOM_3V3, 2, 3), modetest::Info(3));
    std::vector<std::uint64_t> digests;
    session.SetFrameCallback([&] { digests.push_back(session.Digest()); });
    modetest::RunTo(session, frames);
    return digests;
  };
  const auto first = run(400);
  {
    BattleSession other;  // a battle of another room in between
    modetest::Start(other, modetest::SetUp(Packet::ROOM_SINGLE, 2, 1), modetest::Info(1));
    modetest::RunTo(other, 120);
  }
  EXPECT_EQ(run(400), first);
}

class ThreeVThreeLanes : public ::testing::Test {
 protected:
  // The bundled map with the soldier lanes of side 2 cut to `lanes`.
  std::string mapWithLanes(int lanes) {
    auto scene = nlohmann::json::parse(modetest::ReadFile(modetest::BundledData() / "res" / "level" / "map3v3.json"));
    for (auto& object : scene["objects"])
      if (object["name"] == "SoldierPathList") {
        auto& side2 = object["children"][1]["children"];
        while (static_cast<int>(side2.size()) > lanes) side2.erase(side2.size() - 1);
        while (static_cast<int>(side2.size()) < lanes) {
          auto extra = side2[0];
          extra["name"] = std::to_string(side2.size() + 1);
          side2.push_back(extra);
        }
      }
    return scene.dump();
  }
  modetest::Resources resources;
};

TEST_F(ThreeVThreeLanes, TooFewSoldierLanesRefuseTheBattle) {
  resources.Write("Level/Map3V3.json", mapWithLanes(2));
  BattleSession session;
  try {
    modetest::Start(session, modetest::SetUp(Packet::ROOM_3V3, 2, 3), modetest::Info(3));
    ADD_FAILURE() << "accepted";
  } catch (const BattleSetupError& e) {
    EXPECT_NE(std::string(e.what()).find("SoldierPathList"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(session.IsSetUp());
}

TEST_F(ThreeVThreeLanes, ExtraLanesAreReportedAndTheFirstThreeWalked) {
  resources.Write("Level/Map3V3.json", mapWithLanes(4));
  std::vector<std::string> errors;
  LogTools::SetErrorSink([&](std::string_view m) { errors.emplace_back(m); });
  BattleSession session;
  modetest::Start(session, modetest::SetUp(Packet::ROOM_3V3, 2, 3), modetest::Info(3));
  LogTools::SetErrorSink({});
  EXPECT_EQ(errors, std::vector<std::string>{"错误：小兵的移动路径数量!=3"});
  modetest::RunToTime(session, 13);
  EXPECT_EQ(UnitsOf(*dynamic_cast<Map3V3*>(GameData::g_map)->player2, 101).size(), 3u);
}

TEST(ThreeVThreeTable, AMissingWaveTableRefusesTheBattle) {
  modetest::Resources resources;
  std::filesystem::remove(resources.path() / "res" / "json" / "basic_moba_troops.json");
  BattleSession session;
  try {
    modetest::Start(session, modetest::SetUp(Packet::ROOM_3V3, 2, 3), modetest::Info(3));
    ADD_FAILURE() << "accepted";
  } catch (const BattleSetupError& e) {
    EXPECT_NE(std::string(e.what()).find("Json/basic_moba_troops.json"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace HotFix_Common
