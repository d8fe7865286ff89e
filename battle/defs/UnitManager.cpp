/*
 * Loads the unit table and answers lookups by id. Init fetches the text and passes it to
 * InitAsync, which has Parse build and check a separate table before it is put in place.
 */
#include "battle/defs/UnitManager.h"

#include "battle/defs/CreationChains.h"
#include "battle/ports/SimpleLoader.h"

namespace HotFix_Common {

UnitManager& UnitManager::Instance() {
  static UnitManager instance;
  return instance;
}

// Starts with an empty table instead of a null pointer, so lookups and list() work before any
// load.
UnitManager::UnitManager() : m_listUnit(std::make_shared<const Table>()) {}

void UnitManager::Reset() {
  m_listUnit = std::make_shared<const Table>();
  m_bInited = false;
}

void UnitManager::Init() {
  const auto text = SimpleLoader::LoadText(kTablePath);
  if (!text) throw TableError(TableWhere::File(kTablePath), "table file missing or unreadable");
  InitAsync(*text, kTablePath);
}

void UnitManager::InitAsync(std::string_view dataJson, std::string_view file) {
  // If Parse throws, neither this assignment nor the flag below happens, and the previous table
  // stays in use.
  m_listUnit = Parse(dataJson, file);
  m_bInited = true;
}

std::shared_ptr<const UnitManager::Table> UnitManager::Parse(std::string_view dataJson, std::string_view file) {
  const TableWhere fileWhere = TableWhere::File(file);
  const Json table = JsonCells::Parse(dataJson, fileWhere);
  JsonCells::Array(table, fileWhere);
  auto units = std::make_shared<Table>();
  std::map<int, int> rows;
  for (std::size_t i = 0; i < table.size(); ++i) {
    TableWhere where = fileWhere;
    where.row = static_cast<int>(i);
    auto unit = std::make_shared<const UnitBase>(table[i], where);
    // Copied out before the move below empties unit. With ids 7, 8, 7 in rows 0 to 2, both maps
    // end up holding row 2 for id 7.
    const int id = unit->m_id;
    (*units)[id] = std::move(unit);
    rows[id] = static_cast<int>(i);
  }
  CheckCreationChains(*units, rows, fileWhere);
  return units;
}

UnitBasePtr UnitManager::getUnitBaseById(int id) const {
  const auto it = m_listUnit->find(id);
  return it == m_listUnit->end() ? nullptr : it->second;
}

}  // namespace HotFix_Common
