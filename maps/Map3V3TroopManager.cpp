/*
 * Turns the wave table's text into a list whose due times are running sums of the gaps, then
 * serves it as a ring: the front entry is the next wave, and Next moves it behind the last one
 * with a later due time. Init loads the text and passes it to InitAsync, which parses into a fresh
 * list before replacing the held one. CheckUnits compares that list with the unit catalogue and
 * must run before the first Next.
 */
#include "maps/Map3V3TroopManager.h"

#include <string>

#include "battle/defs/UnitManager.h"
#include "battle/ports/SimpleLoader.h"

namespace HotFix_Common {

Map3V3TroopManager& Map3V3TroopManager::Instance() {
  static Map3V3TroopManager instance;
  return instance;
}

void Map3V3TroopManager::Reset() {
  m_listTroop.clear();
  m_bInited = false;
}

void Map3V3TroopManager::Init() {
  Reset();
  const auto text = SimpleLoader::LoadText(kTablePath);
  if (!text) throw TableError(TableWhere::File(kTablePath), "table file missing or unreadable");
  InitAsync(*text, kTablePath);
}

void Map3V3TroopManager::InitAsync(std::string_view dataJson, std::string_view file) {
  // Parse returns a complete list or throws, so a bad cell leaves both the held list and m_bInited
  // untouched.
  m_listTroop = Parse(dataJson, file);
  m_bInited = true;
}

std::vector<MapRespawnList> Map3V3TroopManager::Parse(std::string_view dataJson, std::string_view file) {
  const TableWhere fileWhere = TableWhere::File(file);
  const Json table = JsonCells::Parse(dataJson, fileWhere);
  JsonCells::Array(table, fileWhere);
  std::vector<MapRespawnList> waves;
  waves.reserve(table.size());
  Fix64 t;
  for (std::size_t i = 0; i < table.size(); ++i) {
    TableWhere where = fileWhere;
    where.row = static_cast<int>(i);
    const Json& row = JsonCells::Array(table[i], where);
    MapRespawnList w;
    w.incTime = Fix64(JsonCells::IntFromText(JsonCells::At(row, 1, where), where.at(1)));
    // Gaps of 10, 20 and 15 give due times of 10, 30 and 45.
    t = t + w.incTime;
    w.time = t;
    TableWhere unitsWhere = where.at(2);
    const Json units = JsonCells::NestedArray(JsonCells::At(row, 2, where), unitsWhere);
    for (std::size_t k = 0; k < units.size(); ++k) {
      TableWhere unitWhere = unitsWhere.at(k);
      const Json unit = JsonCells::NestedArray(units[k], unitWhere);
      w.List.emplace_back(JsonCells::IntFromText(JsonCells::At(unit, 0, unitWhere), unitWhere.at(0)),
                          JsonCells::IntFromText(JsonCells::At(unit, 1, unitWhere), unitWhere.at(1)));
    }
    // The effect text may be given as the list itself or as its text.
    if (row.size() > 3) w.Effect = std::make_shared<const CardLevelEffect>(row[3], where.at(3));
    waves.push_back(std::move(w));
  }
  return waves;
}

void Map3V3TroopManager::CheckUnits() const {
  const UnitManager& units = UnitManager::Instance();
  if (!units.Inited()) return;
  // Checked in table order, and before any wave has rotated (Init has just
  // rebuilt the schedule), so the list index is the row.
  for (std::size_t i = 0; i < m_listTroop.size(); ++i)
    for (std::size_t k = 0; k < m_listTroop[i].List.size(); ++k) {
      const int id = m_listTroop[i].List[k].UnitId;
      if (units.getUnitBaseById(id)) continue;
      TableWhere where = TableWhere::File(kTablePath);
      where.row = static_cast<int>(i);
      // Cell 2 of the row holds the units, k picks the pair, and 0 is the id inside it.
      throw TableError(where.at(2).at(k).at(0), "no unit row with id " + std::to_string(id));
    }
}

MapRespawnList* Map3V3TroopManager::Current() { return m_listTroop.empty() ? nullptr : &m_listTroop.front(); }

void Map3V3TroopManager::Next() {
  if (m_listTroop.empty()) return;
  // With waves due at 10, 30 and 45 and a front gap of 10, the front becomes due at 55 and the
  // list reads 30, 45, 55. A lone wave is both front and back, so it moves on by its own gap.
  const Fix64 due = m_listTroop.back().time + m_listTroop.front().incTime;
  MapRespawnList first = std::move(m_listTroop.front());
  first.time = due;
  m_listTroop.erase(m_listTroop.begin());
  m_listTroop.push_back(std::move(first));
}

}  // namespace HotFix_Common
