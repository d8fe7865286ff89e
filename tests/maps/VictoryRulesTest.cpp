// The end of a battle by the match's timed conditions, the two-against-two
// result by dead heroes, and the mode each room type and catalogue plays.

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "ModeTestSupport.h"
#include "battle/BattleSessionMaps.h"
#include "maps/Map2V2.h"
#include "maps/Map3V3.h"
#include "maps/Map3V3Treasure.h"
#include "maps/MapFace2Face.h"
#include "maps/MapPick.h"
#include "maps/MapSpeed.h"
#include "maps/MapTD.h"
#include "maps/navhelp/MapNavHelp.h"

namespace HotFix_Common {
namespace {

// Plays whole battles in process, ending them by hand-built or table conditions, and checks the
// winners, the frame of the end and the map class chosen for a room. The helpers form a chain: a
// condition goes into a MapInfo, a session is started from it and stepped frame by frame, and the
// outcome is copied out as plain values. The running map is reached through the global
// GameData::g_map, so it is read only after a session has started. Each test makes its
// modetest::Resources first, so it outlives every MapInfo and session made after it.
MapVictoryCondition::Condition Condition(int id, int type, int seconds) {
  MapVictoryCondition::Condition c;
  c.id = id;
  c.type = type;
  c.time = Fix64(seconds);
  return c;
}

// Replaces the victory list of the usual map info for the skin, so only the conditions given here
// can end the battle by time.
MapInfo Timed(std::vector<MapVictoryCondition::Condition> conditions, int skin = 1) {
  MapInfo info = modetest::Info(skin);
  info.victory = std::make_shared<const MapVictoryCondition>(std::move(conditions));
  return info;
}

// What is left of a battle once its session is gone. wins follows the order of the result's scores
// and stays empty when there is no result.
struct Ending {
  bool ended;
  int frame;
  std::vector<int> wins;
};

// Goes one frame at a time, so the frame returned is the one at which the end was first seen. The
// bound in seconds stops a battle that has no end, which then comes back with ended false.
Ending RunSingle(const MapInfo& info, int seconds) {
  BattleSession session;
  modetest::Start(session, modetest::SetUp(Packet::ROOM_SINGLE, 2, 1), info);
  while (!session.BattleEnded() && session.LogicTime() < Fix64(seconds)) modetest::RunTo(session, session.Frame() + 1);
  Ending e{session.BattleEnded(), session.Frame(), {}};
  if (session.Result())
    for (const auto& s : session.Result()->scores()) e.wins.push_back(s.win());
  return e;
}

TEST(TimedVictory, SurvivingToTheTimeWinsAndTheTimeLimitLoses) {
  modetest::Resources resources;
  // Survive 6 s: every side wins at the first step at or after 6 s.
  const Ending survive = RunSingle(Timed({Condition(4, 2, 6)}), 30);
  ASSERT_TRUE(survive.ended);
  EXPECT_EQ(survive.wins, (std::vector<int>{1, 1}));
  // Time counts 4096 to the second and 273 to the frame, and adding 272 rounds the division up:
  // 24848 / 273 = 91. Frame 90 is at 24570, just short of the 24576 that make 6 s. The next check
  // lets the end come up to two frames later.
  const int frameAt6 = (6 * 4096 + 272) / 273;  // the first frame whose time reaches 6 s
  EXPECT_LE(survive.frame - frameAt6, 2);
  // A limit of 6 s: lost by everybody.
  const Ending limit = RunSingle(Timed({Condition(8, 1, 6)}), 30);
  ASSERT_TRUE(limit.ended);
  EXPECT_EQ(limit.wins, (std::vector<int>{0, 0}));
  // Winning and losing conditions with the same time must end the battle at the same frame; only
  // the scores differ.
  EXPECT_EQ(limit.frame, survive.frame);
  // Types other than 1 and 2, and a limit of 0, never end a battle.
  const Ending never = RunSingle(Timed({Condition(16, 1, 0), Condition(5, 3, 4), Condition(0, 0, 0)}), 12);
  EXPECT_FALSE(never.ended);
  // The earlier condition decides; conditions are tested in table order.
  const Ending first = RunSingle(Timed({Condition(1, 1, 9), Condition(4, 2, 7)}), 30);
  // The limit stands first in the list but is due at 9 s. The survival condition is met at 7 s, so
  // the battle is over before the limit can count.
  EXPECT_EQ(first.wins, (std::vector<int>{1, 1}));
}

TEST(TimedVictory, TheBundledMaskSelectsTheTableConditions) {
  modetest::Resources resources;
  MapInfo info = modetest::Info(1);
  info.victory = std::make_shared<const MapVictoryCondition>(32);  // hold out for 45 s
  const Ending e = RunSingle(info, 60);
  ASSERT_TRUE(e.ended);
  EXPECT_EQ(e.wins, (std::vector<int>{1, 1}));
  // The division rounds down to 675, a frame just before 45 s, so this is a lower bound that only
  // catches an end that comes too early.
  EXPECT_GE(e.frame, 45 * 4096 / 273);
}

TEST(TwoAgainstTwo, FewerDeadHeroesWinsTheTimedEndAndHeroesRespawnAlongTheirBase) {
  modetest::Resources resources;
  BattleSession session;
  MapInfo info = Timed({Condition(4, 2, 9)}, 8);
  modetest::Start(session, modetest::SetUp(Packet::ROOM_2V2, 4, 8, 5150), info);
  auto* map = dynamic_cast<Map2V2*>(GameData::g_map);
  ASSERT_NE(map, nullptr);
  // Two heroes of each team came from their base, one further along x.
  EXPECT_EQ(map->m_listBaseCount, (std::vector<int>{2, 2}));
  // Player 1003 is the second hero placed at base 1, hence the offset of one unit along x from the
  // base itself.
  EXPECT_EQ(modetest::PlayerById(1003).heroUnit()->m_fixv3LogicPosition,
            map->getBasePosition(1) + FixVector3(Fix64(1), Fix64::Zero, Fix64::Zero));
  modetest::RunTo(session, 50);
  // The kill comes well before the 9 s end, which falls near frame 136, so the dead hero is on the
  // count when the result is made.
  modetest::PlayerById(1003).heroUnit()->DoDecHp(Fix64(1000000), nullptr);  // team 1
  modetest::RunToTime(session, 9);
  ASSERT_TRUE(session.BattleEnded());
  std::vector<int> wins;
  for (const auto& s : session.Result()->scores()) wins.push_back(s.win());
  // A survival condition gives every side a win in the single room. Here the same type only sets
  // the time of the end, and the dead heroes choose the winner. The scores of team 1 come first.
  EXPECT_EQ(wins, (std::vector<int>{0, 0, 1, 1})) << "team 1 lost a hero: team 2 wins the timed end";
}

TEST(RoomChoice, EachRoomAndCatalogueHasItsModeAndEnergyCap) {
  modetest::Resources resources;
  // The type is held by reference because std::type_info cannot be copied. What typeid returns
  // lives until the program ends, so the reference stays valid.
  struct Case {
    RoomType room;
    int catalog;
    const std::type_info& mode;
    int maxEnergy;
  };
  const std::vector<Case> cases = {
      {RoomSingle, 0, typeid(MapObject), 99},       {Room3V3, 0, typeid(Map3V3), 10},
      {Room3V3Treasure, 0, typeid(Map3V3Treasure), 99}, {Room2V2, 0, typeid(Map2V2), 99},
      {RoomAdventure, 0, typeid(MapObject), 99},    {RoomAdventure, 1, typeid(MapObject), 99},
      {RoomAdventure, 2, typeid(MapSpeed), 99},     {RoomAdventure, 3, typeid(MapTD), 99},
      {RoomAdventure, 4, typeid(MapPick), 99},      {RoomAdventure, 5, typeid(MapObject), 99},
      {RoomAdventure, 6, typeid(MapFace2Face), 99}, {RoomAdventure, 99, typeid(MapNavHelp), 99},
  };
  for (const Case& c : cases) {
    auto choice = ChooseMap(c.room, modetest::Info(1, c.catalog, c.room == RoomAdventure));
    ASSERT_TRUE(choice);
    // Through a reference to a polymorphic class typeid gives the exact dynamic type, so a derived
    // map cannot pass where a plain MapObject is expected.
    const MapObject& map = *choice->map;
    EXPECT_EQ(typeid(map), c.mode) << c.room << "/" << c.catalog;
    EXPECT_EQ(choice->maxEnergy, c.maxEnergy) << c.room << "/" << c.catalog;
    EXPECT_EQ(choice->map->Catalog, c.catalog);
  }
}

TEST(RoomChoice, CatalogueOneLeavesTheTowerSpotsEmpty) {
  modetest::Resources resources;
  // Both catalogues play the plain MapObject, so the type cannot tell them apart and the test
  // looks at the treasures and the card drawing instead. Each turn of the loop has its own
  // session.
  for (const int catalog : {1, 5}) {
    BattleSession session;
    modetest::Start(session, modetest::SetUp(Packet::ROOM_ADVENTURE, 2, 1), modetest::Info(1, catalog, true));
    EXPECT_EQ(GameData::g_map->TowerList().size(), 4u);
    EXPECT_EQ(GameData::g_map->TreasureList().size(), catalog == 1 ? 0u : 4u) << catalog;
    EXPECT_EQ(GameData::g_map->ShowDrawCard(), catalog == 5);
  }
}

}  // namespace
}  // namespace HotFix_Common
