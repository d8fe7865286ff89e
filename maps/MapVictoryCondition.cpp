/*
 * Fills the timed conditions a map tests: one constructor turns a table row into a Condition, the
 * other copies the rows a mask selects out of VictoryManager.
 */
#include "maps/MapVictoryCondition.h"

#include "maps/VictoryManager.h"

namespace HotFix_Common {

MapVictoryCondition::Condition::Condition(std::string_view text, const TableWhere& where)
    : Condition(JsonCells::Parse(text, where), where) {}

MapVictoryCondition::Condition::Condition(const Json& row, TableWhere where) {
  const Json cells = JsonCells::NestedArray(row, where);
  // The id is read first so that errors in the later cells can carry it.
  id = JsonCells::IntFromText(JsonCells::At(cells, 0, where), where.at(0));
  where = where.withId(id);
  type = JsonCells::IntFromText(JsonCells::At(cells, 1, where), where.at(1));
  time = Fix64(JsonCells::IntFromText(JsonCells::At(cells, 2, where), where.at(2)));
  desc = JsonCells::ElementText(JsonCells::At(cells, 3, where));
}

MapVictoryCondition::MapVictoryCondition(int conditions) {
  VictoryManager& manager = VictoryManager::Instance();
  // Without this call an unloaded table would select nothing and raise no error.
  manager.Init();
  list = manager.GetConditions(conditions);
}

}  // namespace HotFix_Common
