// The victory table and the conditions a match's mask selects from it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/defs/TableError.h"
#include "maps/MapVictoryCondition.h"
#include "maps/VictoryManager.h"

namespace HotFix_Common {
namespace {

// Loads small tables from JSON text, or the bundled one, and checks which conditions a mask picks
// and how broken rows are reported. The table is a singleton shared by the whole process, so it is
// reset before and after each test; otherwise rows from one test would decide the next. InitAsync
// fills it directly, while building a MapVictoryCondition from a mask loads the bundled table if
// none is there yet.
class VictoryTableTest : public ::testing::Test {
 protected:
  void SetUp() override { table().Reset(); }
  void TearDown() override { table().Reset(); }
  static VictoryManager& table() { return VictoryManager::Instance(); }

  static std::vector<int> ids(const std::vector<MapVictoryCondition::Condition>& list) {
    std::vector<int> v;
    for (const auto& c : list) v.push_back(c.id);
    return v;
  }
};

TEST_F(VictoryTableTest, AMaskSelectsEveryIdWhoseBitsItHoldsInTableOrder) {
  // The ids are deliberately out of numeric order, so a result sorted by id would not match the
  // expected lists.
  table().InitAsync(R"([[4, 2, 60, "d"], [2, 1, 30, "b"], [1, 1, 10, "a"], [0, 0, 0, "z"], [5, 2, 5, "e"],
                        [8, 1, 90, "h"], [6, 1, 1, "f"]])",
                    "Json/v.json");
  struct Case {
    int mask;
    std::vector<int> expected;
  };
  // A row is taken when all bits of its id are in the mask. Mask 5 is 4 + 1, so it takes 4, 1 and
  // 5 but not 6, which also needs bit 2. Id 0 has no bits and is taken by every mask; -1 has all
  // bits set and takes every row.
  for (const Case& c : std::vector<Case>{{5, {4, 1, 0, 5}},
                                         {0, {0}},
                                         {2, {2, 0}},
                                         {15, {4, 2, 1, 0, 5, 8, 6}},
                                         {-1, {4, 2, 1, 0, 5, 8, 6}},
                                         {16, {0}}})
    EXPECT_EQ(ids(table().GetConditions(c.mask)), c.expected) << "mask " << c.mask;
  ASSERT_NE(table().GetCondition(5), nullptr);
  EXPECT_EQ(table().GetCondition(5)->type, 2);
  EXPECT_EQ(table().GetCondition(3), nullptr);
}

TEST_F(VictoryTableTest, AConditionReadsItsRowFromTextOrCells) {
  const MapVictoryCondition::Condition a(R"([8, "1", "90", "Win within 90 seconds"])");
  EXPECT_EQ(a.id, 8);
  EXPECT_EQ(a.type, 1);
  EXPECT_EQ(a.time, Fix64(90));
  EXPECT_EQ(a.desc, "Win within 90 seconds");
  // A description that is not a string keeps its JSON text.
  const MapVictoryCondition::Condition b(R"([1, 2, 3, 45])");
  EXPECT_EQ(b.desc, "45");
}

TEST_F(VictoryTableTest, MaskConstructionLoadsTheBundledTableAtOnce) {
  // Makes sure the load seen below is the constructor's own work.
  ASSERT_FALSE(table().Inited());
  const MapVictoryCondition victory(5);
  EXPECT_TRUE(table().Inited());
  // Bundled: ids 0, 1, 2, 4, 8, 16, 5, 32.
  EXPECT_EQ(ids(victory.list), (std::vector<int>{0, 1, 4, 5}));
  // Id 0 sits at index 0 under any mask, so the condition of interest is at index 1.
  EXPECT_EQ(victory.list[1].time, Fix64(240));
  EXPECT_EQ(ids(MapVictoryCondition(32).list), (std::vector<int>{0, 32}));
  EXPECT_EQ(MapVictoryCondition(32).list[1].time, Fix64(45));
}

TEST_F(VictoryTableTest, EachMatchHasItsOwnCopy) {
  MapVictoryCondition first(1);
  first.list.clear();
  // Ids 0 and 1 again: emptying the first match's list must not reach the table.
  EXPECT_EQ(MapVictoryCondition(1).list.size(), 2u);
}

TEST_F(VictoryTableTest, BadRowsAreRefusedAndLeaveTheTableAsItWas) {
  table().InitAsync(R"([[1, 1, 10, "a"]])", "Json/v.json");
  // Rows and cells count from zero. The id is named only once cell 0 could be read, and a row that
  // is not a list, or whose text does not parse, is named without a cell.
  for (const auto& [text, where] : std::vector<std::pair<const char*, const char*>>{
           {R"([[1, 1, 10, "a"], [2, 2]])", "Json/v.json: row 1 (id 2), cell 2"},
           {R"([[1, 1, 10.5, "a"]])", "Json/v.json: row 0 (id 1), cell 2"},
           {R"([["x", 1, 10, "a"]])", "Json/v.json: row 0, cell 0"},
           {R"([7])", "Json/v.json: row 0"},
           {R"(["[1, 2"])", "Json/v.json: row 0"},
           {R"({})", "Json/v.json"}}) {
    try {
      table().InitAsync(text, "Json/v.json");
      ADD_FAILURE() << "accepted " << text;
    } catch (const TableError& e) {
      EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
    }
    // Mask -1 lists the whole table, so rows added by the failed load, or a table emptied by it,
    // would show here.
    EXPECT_EQ(ids(table().GetConditions(-1)), (std::vector<int>{1}));
  }
}

}  // namespace
}  // namespace HotFix_Common
