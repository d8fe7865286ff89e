/*
 * Keeps the process-wide victory table and picks conditions from it by mask or id. Init loads the
 * file once and hands its text to InitAsync, which parses it fully and then swaps in the new list
 * and sets the flag, all before returning. Until then the list is empty, so a caller runs Init
 * before the getters.
 */
#include "maps/VictoryManager.h"

#include "battle/ports/SimpleLoader.h"

namespace HotFix_Common {

VictoryManager& VictoryManager::Instance() {
  static VictoryManager instance;
  return instance;
}

VictoryManager::VictoryManager() : m_listVictory(std::make_shared<const std::vector<Condition>>()) {}

void VictoryManager::Reset() {
  m_listVictory = std::make_shared<const std::vector<Condition>>();
  m_bInited = false;
}

bool VictoryManager::Init() {
  if (m_bInited) return true;
  const auto text = SimpleLoader::LoadText(kTablePath);
  if (!text) throw TableError(TableWhere::File(kTablePath), "table file missing or unreadable");
  InitAsync(*text, kTablePath);
  return m_bInited;
}

void VictoryManager::InitAsync(std::string_view dataJson, std::string_view file) {
  m_listVictory = std::make_shared<const std::vector<Condition>>(Parse(dataJson, file));
  m_bInited = true;
}

std::vector<VictoryManager::Condition> VictoryManager::Parse(std::string_view dataJson, std::string_view file) {
  const TableWhere fileWhere = TableWhere::File(file);
  const Json table = JsonCells::Parse(dataJson, fileWhere);
  JsonCells::Array(table, fileWhere);
  std::vector<Condition> conditions;
  conditions.reserve(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    TableWhere where = fileWhere;
    where.row = static_cast<int>(i);
    conditions.emplace_back(table[i], where);
  }
  return conditions;
}

// With ids 5, rows of id 0, 1 and 4 are selected; id 3 is not, since 5 & 3 is 1. The result is a
// copy that outlives a reload.
std::vector<VictoryManager::Condition> VictoryManager::GetConditions(int ids) const {
  std::vector<Condition> selected;
  for (const Condition& c : *m_listVictory)
    if ((ids & c.id) == c.id) selected.push_back(c);
  return selected;
}

// The pointer leads into the current list, so InitAsync and Reset end its life.
const VictoryManager::Condition* VictoryManager::GetCondition(int id) const {
  for (const Condition& c : *m_listVictory)
    if (c.id == id) return &c;
  return nullptr;
}

}  // namespace HotFix_Common
