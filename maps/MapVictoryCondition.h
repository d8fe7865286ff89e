#pragma once
// The match's timed victory conditions, as the map's victory test reads them.
//
// The conditions come from the victory table (VictoryManager) by a mask of
// condition ids: every condition whose id has all its bits in the mask, in
// table order. The map keeps its own copy and walks it each logic step.

#include <string>
#include <string_view>
#include <vector>

#include "battle/Common.h"
#include "battle/defs/JsonCells.h"

namespace HotFix_Common {

class MapVictoryCondition {
 public:
  class Condition {
   public:
    Condition() = default;
    // One row of the victory table, [id, type, time, desc], as JSON text or
    // as the row itself; integers may be given as their text. TableError
    // names the cell that cannot be read.
    explicit Condition(std::string_view text, const TableWhere& where = TableWhere::File("(condition)"));
    Condition(const Json& row, TableWhere where);

    int id = 0;    // one bit of a condition mask (0 is selected by every mask)
    int type = 0;  // 1: the time limit is lost; 2: surviving until the time wins; others are ignored
    Fix64 time;    // logic time, whole seconds
    std::string desc;
  };

  MapVictoryCondition() = default;
  explicit MapVictoryCondition(std::vector<Condition> conditions) : list(std::move(conditions)) {}
  // The conditions of the mask, from the victory table, which is loaded first
  // when it is not yet. The load is synchronous: a battle must never start
  // before its conditions are known, or one client could play without them.
  // TableError when the table is missing or cannot be read.
  explicit MapVictoryCondition(int conditions);

  // In table order: the map tests them in this order.
  std::vector<Condition> list;
};

}  // namespace HotFix_Common
