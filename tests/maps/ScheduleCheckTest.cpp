// A match whose schedules name a unit or a card the catalogues do not have is
// refused at set-up, naming where the id stands, instead of failing the logic
// step of every wave; the next battle starts clean.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModeTestSupport.h"
#include "battle/BattleSetupError.h"
#include "maps/Map3V3.h"

namespace HotFix_Common {
namespace {

// The position of an id in `units` is the unit index a refusal reports, so repeated ids are kept
// as separate entries.
MapRespawnList Wave(std::vector<int> units) {
  MapRespawnList w;
  w.time = Fix64(5);
  w.incTime = Fix64(5);
  for (int id : units) w.List.emplace_back(id, 1);
  return w;
}

MapCardList Cards(std::vector<int> cards) {
  MapCardList c;
  c.time = Fix64(5);
  c.incTime = Fix64(5);
  for (int id : cards) c.List.emplace_back(id, 1);
  return c;
}

// `message` is only a part of the expected error text; it is searched for, not compared whole.
struct Case {
  const char* what;
  int skin, catalog;
  MapInfo info;
  const char* message;
};

// Entries and units count from 0. In the first case wave 0 is valid and 99999 stands second in
// wave 1, hence "entry 1, unit 1"; a check that stopped at the first wave or first unit would miss
// it.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  {
    MapInfo i = modetest::Info(6, 3, true);
    i.RespawnList1 = {Wave({301}), Wave({301, 99999})};
    cases.push_back({"tower defence enemy wave", 6, 3, i, "RespawnList1 entry 1, unit 1: no unit row with id 99999"});
  }
  {
    MapInfo i = modetest::Info(6, 3, true);
    i.RespawnList2 = {Wave({-4})};
    cases.push_back({"tower defence building wave", 6, 3, i, "RespawnList2 entry 0, unit 0: no unit row with id -4"});
  }
  {
    MapInfo i = modetest::Info(4, 6, true);
    // Id 0 is refused like any unknown id, not passed over as an empty slot, and the two 201s
    // count separately, which puts it at index 2.
    i.RespawnList2 = {Wave({201, 201, 0})};
    cases.push_back({"face-to-face unit wave", 4, 6, i, "RespawnList2 entry 0, unit 2: no unit row with id 0"});
  }
  {
    MapInfo i = modetest::Info(4, 6, true);
    i.CardList1 = {Cards({101}), Cards({505, 88888})};
    cases.push_back({"face-to-face card wave", 4, 6, i, "CardList1 entry 1, card 1: no card row with id 88888"});
  }
  return cases;
}

TEST(ScheduleCheck, AMatchNamingAnUnknownUnitOrCardIsRefusedAtSetUp) {
  modetest::Resources resources;
  for (const Case& c : Cases()) {
    BattleSession session;
    try {
      modetest::Start(session, modetest::SetUp(Packet::ROOM_ADVENTURE, 2, c.skin), c.info);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const BattleSetupError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
    // A throw during set-up must not leave the session half ready.
    EXPECT_FALSE(session.IsSetUp()) << c.what;
  }
  // Schedules of known ids set up as before.
  MapInfo good = modetest::Info(6, 3, true);
  // Runs after four refused battles in the same process, so state left behind by one of them could
  // show up here.
  good.RespawnList1 = {Wave({301, 101})};
  good.RespawnList2 = {Wave({305})};
  BattleSession session;
  modetest::Start(session, modetest::SetUp(Packet::ROOM_ADVENTURE, 1, 6), good);
  EXPECT_TRUE(session.IsSetUp());
}

TEST(ScheduleCheck, AThreeAgainstThreeWaveOfAnUnknownUnitNamesItsRowAndCell) {
  modetest::Resources resources;
  // Row and cell count from 0: the bad row is the second, so row 1. In it, cell 2 is the unit
  // list, 1 its second pair and 0 the id in that pair, which gives 2/1/0.
  resources.Write("Json/basic_moba_troops.json", R"([[1, 5, [[101, 0]]], [2, 5, [[201, 0], [77777, 1]]]])");
  BattleSession session;
  try {
    modetest::Start(session, modetest::SetUp(Packet::ROOM_3V3, 2, 3), modetest::Info(3));
    ADD_FAILURE() << "accepted";
  } catch (const BattleSetupError& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("Json/basic_moba_troops.json: row 1"), std::string::npos) << text;
    EXPECT_NE(text.find("2/1/0"), std::string::npos) << text;
    EXPECT_NE(text.find("77777"), std::string::npos) << text;
  }
  EXPECT_FALSE(session.IsSetUp());
  // The table mended, the next battle plays its waves.
  resources.Write("Json/basic_moba_troops.json", R"([[1, 5, [[101, 0]]]])");
  BattleSession again;
  modetest::Start(again, modetest::SetUp(Packet::ROOM_3V3, 2, 3), modetest::Info(3));
  // The mended row's wave is due at 5 s, so this runs just far enough for it to appear.
  modetest::RunToTime(again, 5);
  const auto* map = dynamic_cast<Map3V3*>(GameData::g_map);
  ASSERT_NE(map, nullptr);
  // One listed unit gives three soldiers, one for each lane.
  EXPECT_EQ(modetest::UnitsOf(*map->player1, 101).size(), 3u);
}

}  // namespace
}  // namespace HotFix_Common
