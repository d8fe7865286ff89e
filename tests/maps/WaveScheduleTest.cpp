// The three-against-three wave schedule: due times from the gaps, the rotation
// that makes it repeat (a second lap brings the same waves with the same
// effects), the bundled table, and tables that cannot be read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/defs/TableError.h"
#include "maps/Map3V3TroopManager.h"

namespace HotFix_Common {
namespace {

// Feeds small wave tables to the schedule and spends waves one by one, checking their due times,
// units and effects. Current gives the next wave, or null when there is none, and Next moves it to
// the back with a new due time, so the list's order changes as waves are spent. The schedule is a
// singleton that keeps this progress, so each test starts and ends with a reset.
class WaveScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override { waves().Reset(); }
  void TearDown() override { waves().Reset(); }
  static Map3V3TroopManager& waves() { return Map3V3TroopManager::Instance(); }

  // The due times of the next n waves, spending each.
  static std::vector<int> spend(int n) {
    std::vector<int> times;
    for (int i = 0; i < n; ++i) {
      const MapRespawnList* w = waves().Current();
      if (!w) break;
      // Raw time divided by 4096 gives whole seconds.
      times.push_back(static_cast<int>(w->time.m_rawValue / 4096));
      waves().Next();
    }
    return times;
  }
};

TEST_F(WaveScheduleTest, GapsAddUpAndTheScheduleRepeatsFromTheLastWave) {
  waves().InitAsync(R"([[1, 10, [[101, 1]]], [2, 20, [[201, 0]]]])", "Json/t.json");
  ASSERT_TRUE(waves().Inited());
  // Each gap is added to the due time of the wave before it: 10, then 10 + 20 = 30. The second lap
  // goes on from 30, so the first wave is due again at 30 + 10 = 40.
  EXPECT_EQ(spend(6), (std::vector<int>{10, 30, 40, 60, 70, 90}));
}

TEST_F(WaveScheduleTest, ASecondLapBringsTheSameUnitsAndEffects) {
  // The first wave carries its effect as JSON text in a fourth cell; the second has no such cell
  // and so no effect.
  waves().InitAsync(R"([[1, 5, [[101, 1], [102, 2]], "[[[1,200]],[],[]]"], [2, 7, [[301, 0]]]])", "Json/t.json");
  struct Seen {
    std::vector<std::pair<int, int>> units;
    const CardLevelEffect* effect;
  };
  std::vector<Seen> lap1, lap2;
  for (auto* lap : {&lap1, &lap2})
    for (int i = 0; i < 2; ++i) {
      // The wave is only referred to here, so its units are copied out before Next changes the
      // schedule.
      const MapRespawnList& w = *waves().Current();
      Seen s{{}, w.Effect.get()};
      for (const MapRespawnUnit& u : w.List) s.units.emplace_back(u.UnitId, u.Level);
      lap->push_back(s);
      waves().Next();
    }
  ASSERT_EQ(lap1.size(), lap2.size());
  for (std::size_t i = 0; i < lap1.size(); ++i) {
    EXPECT_EQ(lap1[i].units, lap2[i].units) << "wave " << i;
    // Compares addresses: the second lap must carry the very same effect object, not just an equal
    // one.
    EXPECT_EQ(lap1[i].effect, lap2[i].effect) << "wave " << i;
  }
  ASSERT_NE(lap1[0].effect, nullptr);
  ASSERT_EQ(lap1[0].effect->effectSelf().size(), 1u);
  EXPECT_EQ(lap1[0].effect->effectSelf()[0].m_id, 1);
  EXPECT_EQ(lap1[1].effect, nullptr);
}

TEST_F(WaveScheduleTest, OneWaveRepeatsEveryGap) {
  waves().InitAsync(R"([[1, 8, []]])", "Json/t.json");
  // Even a wave without units keeps its place in time.
  EXPECT_EQ(spend(3), (std::vector<int>{8, 16, 24}));
}

TEST_F(WaveScheduleTest, AnEmptyTableNeverBringsAWave) {
  waves().InitAsync("[]", "Json/t.json");
  EXPECT_TRUE(waves().Inited());
  EXPECT_EQ(waves().Current(), nullptr);
  // With nothing to rotate, Next must leave the schedule empty.
  waves().Next();
  EXPECT_EQ(waves().Current(), nullptr);
}

TEST_F(WaveScheduleTest, InitRebuildsTheBundledTableFromTimeZero) {
  waves().Init();
  ASSERT_EQ(waves().listTroop().size(), 4u);
  // Gaps 12, "20", 20, 25: numbers and their text alike.
  EXPECT_EQ(spend(5), (std::vector<int>{12, 32, 52, 77, 89}));
  // Five waves are spent by now, so without a rebuild the next one would be due at 89 + 20 = 109
  // instead of 12.
  waves().Init();
  EXPECT_EQ(spend(1), (std::vector<int>{12}));
  // Spending one wave has moved the first row to the back, so index 1 is now the table's third row
  // and index 2 its fourth.
  const auto& list = waves().listTroop();
  // Row 3's units come as text; row 4's unit as strings and its effect as a list.
  ASSERT_EQ(list[1].List.size(), 3u);
  EXPECT_EQ(list[1].List[2].UnitId, 301);
  ASSERT_EQ(list[2].List.size(), 1u);
  EXPECT_EQ(list[2].List[0].UnitId, 605);
  ASSERT_TRUE(list[2].Effect);
  EXPECT_EQ(list[2].Effect->effectSelf().size(), 2u);
}

TEST_F(WaveScheduleTest, BadCellsNameFileRowAndCellAndKeepTheSchedule) {
  waves().InitAsync(R"([[1, 10, [[101, 1]]]])", "Json/t.json");
  struct Case {
    const char* text;
    const char* where;
  };
  // The path after the cell leads into nested lists: 2/0/1 is cell 2, its first unit, that unit's
  // second value. A unit with a value missing is named as a whole, 2/0, and text that is no list
  // of rows gets the file name alone.
  const std::vector<Case> cases = {
      {R"([[1, 10, [[101, 1]]], [2, "ten", []]])", "Json/t.json: row 1, cell 1"},
      {R"([[1, 10, [[101, 1]]], [2, 5, [[101]]]])", "Json/t.json: row 1, cell 2/0"},
      {R"([[1, 10, [[101, 1.5]]]])", "Json/t.json: row 0, cell 2/0/1"},
      {R"([[1, 10, 7]])", "Json/t.json: row 0, cell 2"},
      {R"([[1]])", "Json/t.json: row 0"},
      {R"([[1, 10, [], "[[1,2"]])", "Json/t.json: row 0, cell 3"},
      {R"({"rows": []})", "Json/t.json"},
      {R"([[1, 10, [)", "Json/t.json"},
  };
  for (const Case& c : cases) {
    try {
      waves().InitAsync(c.text, "Json/t.json");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const TableError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
    // Must stop the test on failure, since the next line indexes the list. A size of 2 would mean
    // that good rows read before the bad one had been kept.
    ASSERT_EQ(waves().listTroop().size(), 1u) << c.text;
    EXPECT_EQ(waves().listTroop()[0].List[0].UnitId, 101);
  }
}

}  // namespace
}  // namespace HotFix_Common
