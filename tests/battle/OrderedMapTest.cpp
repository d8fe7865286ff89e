// The walk order of OrderedMap, which rules depend on: insertion order, a
// removed entry's slot taken by a later insertion, the most recently freed
// slot first. Each case is a script of operations and the order it leaves.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/OrderedMap.h"

namespace HotFix_Common {
namespace {

struct Case {
  const char* name;
  const char* ops;   // "+k" set k (value k * 10), "=k" set k again (value -k), "-k" erase k, "[k]" operator[], "clear"
  const char* walk;  // the keys and values the walk visits
};

std::string walkOf(const OrderedMap<int, int>& map) {
  std::ostringstream out;
  for (const auto& [key, value] : map) out << key << ':' << value << ' ';
  return out.str();
}

void play(OrderedMap<int, int>& map, const std::string& ops) {
  std::istringstream in(ops);
  for (std::string op; in >> op;) {
    if (op == "clear") {
      map.clear();
    } else if (op.front() == '[') {
      map[std::stoi(op.substr(1))] += 1;
    } else {
      const int key = std::stoi(op.substr(1));
      if (op.front() == '+') map.set(key, key * 10);
      if (op.front() == '=') map.set(key, -key);
      if (op.front() == '-') map.erase(key);
    }
  }
}

TEST(OrderedMap, WalksInInsertionOrderWithFreedSlotsRefilledNewestFirst) {
  const std::vector<Case> cases = {
      {"insertion order", "+3 +1 +2", "3:30 1:10 2:20 "},
      {"a removed entry's slot is taken by the next", "+1 +2 +3 -2 +4", "1:10 4:40 3:30 "},
      {"the newest freed slot first", "+1 +2 +3 -2 -1 +4 +5", "4:40 5:50 3:30 "},
      {"every slot freed, refilled from the last freed", "+1 +2 +3 -1 -2 -3 +4 +5 +6", "6:60 5:50 4:40 "},
      {"past the holes, the end", "+1 +2 -1 +3 +4", "3:30 2:20 4:40 "},
      {"the last removed and put back", "+1 +2 -2 +2", "1:10 2:20 "},
      {"a replaced value keeps its place", "+1 +2 +3 =1", "1:-1 2:20 3:30 "},
      {"erasing a missing key changes nothing", "+1 +2 -7 +3", "1:10 2:20 3:30 "},
      {"a key erased twice frees one slot", "+1 +2 -1 -1 +3 +4", "3:30 2:20 4:40 "},
      {"operator[] inserts into a hole too", "+1 +2 -1 [5] [2]", "5:1 2:21 "},
      {"clear starts afresh", "+1 +2 -1 clear +3 +4", "3:30 4:40 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrderedMap<int, int> map;
    play(map, c.ops);
    EXPECT_EQ(walkOf(map), c.walk) << c.ops;
  }
}

TEST(OrderedMap, SizeAndLookupsFollowTheEntries) {
  OrderedMap<int, int> map;
  play(map, "+1 +2 +3 -2");
  EXPECT_EQ(map.size(), 2u);
  EXPECT_FALSE(map.contains(2));
  EXPECT_EQ(map.get(2), nullptr);
  ASSERT_NE(map.get(3), nullptr);
  EXPECT_EQ(*map.get(3), 30);
  EXPECT_FALSE(map.erase(2));
  play(map, "-1 -3");
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(walkOf(map), "");
}

}  // namespace
}  // namespace HotFix_Common
