#pragma once
// What one condition of a card-selection rule counted for one side in one
// frame: the units (or cards) weighted by their health rate, the cost sum
// weighted alike, and the units themselves.

#include <string>
#include <vector>

#include "battle/Common.h"

namespace HotFix_Common {

class BattleUnitObject;

class AISelectRangeResult {
 public:
  Fix64 Number;  // each unit by its health rate, each card 1
  Fix64 Point;   // card cost x health rate, summed
  std::vector<BattleUnitObject*> Targets;

  // "number = <Number>, point = <Point>".
  std::string ToString() const { return "number = " + Number.ToString() + ", point = " + Point.ToString(); }
};

}  // namespace HotFix_Common
