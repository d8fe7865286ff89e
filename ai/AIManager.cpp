/*
 * Loads the four computer-player tables and answers look-ups in them. Init reads the texts,
 * InitFromTexts has Parse build a complete set, and only then is the shared pointer swapped. The
 * look-ups read whatever set is current, and anyone who took tables() earlier keeps the older one
 * alive.
 */
#include "ai/AIManager.h"

#include <string>

#include "battle/defs/DefinitionTables.h"
#include "battle/ports/SimpleLoader.h"

namespace HotFix_Common {
namespace {

std::string load(std::string_view file) {
  auto text = SimpleLoader::LoadText(file);
  if (!text) throw TableError(TableWhere::File(file), "table file missing or unreadable");
  return std::move(*text);
}

// A table that is a list of rows, each made by Row(cells, where).
template <class Row>
std::vector<std::shared_ptr<const Row>> rowsOf(std::string_view text, std::string_view file) {
  const TableWhere fileWhere = TableWhere::File(file);
  const Json table = JsonCells::Parse(text, fileWhere);
  JsonCells::Array(table, fileWhere);
  std::vector<std::shared_ptr<const Row>> rows;
  rows.reserve(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Each row gets its own copy of the file position, so an error raised while making it names
    // that row.
    TableWhere where = fileWhere;
    where.row = static_cast<int>(i);
    rows.push_back(std::make_shared<const Row>(table[i], where));
  }
  return rows;
}

}  // namespace

AIManager& AIManager::Instance() {
  static AIManager instance;
  return instance;
}

// Starts with an empty set instead of a null pointer, so look-ups before loading find nothing and
// need no null check.
AIManager::AIManager() : m_tables(std::make_shared<const Tables>()) {}

void AIManager::Reset() {
  m_tables = std::make_shared<const Tables>();
  m_bInited = false;
}

void AIManager::Init() {
  // Must come before parsing: AIBase looks each card up in CardManager and throws a TableError for
  // one it does not know.
  LoadDefinitionTables();
  const std::string selectCard = load(kSelectCardTable);
  const std::string place = load(kPlaceTable);
  const std::string troopChange = load(kTroopChangeTable);
  const std::string relation = load(kRelationTable);
  InitFromTexts(selectCard, place, troopChange, relation);
}

void AIManager::InitFromTexts(std::string_view selectCard, std::string_view place, std::string_view troopChange,
                              std::string_view relation) {
  // Parse runs to its end before the assignment, so an exception leaves both the pointer and the
  // flag untouched.
  m_tables = Parse(selectCard, place, troopChange, relation);
  m_bInited = true;
}

std::shared_ptr<const AIManager::Tables> AIManager::Parse(std::string_view selectCard, std::string_view place,
                                                          std::string_view troopChange, std::string_view relation) {
  auto tables = std::make_shared<Tables>();
  for (AISelectCardPtr& row : rowsOf<AISelectCard>(selectCard, kSelectCardTable)) {
    // The type is copied out before the push, which moves the pointer and leaves row empty.
    const int type = row->AI;
    tables->m_dictAISelectCard[type].push_back(std::move(row));
  }
  tables->m_listAI = rowsOf<AIBase>(place, kPlaceTable);
  {
    const TableWhere file = TableWhere::File(kTroopChangeTable);
    tables->m_dictAIGroupTroopChange = ParseTroopChangeTable(JsonCells::Parse(troopChange, file), file);
  }
  {
    const TableWhere file = TableWhere::File(kRelationTable);
    tables->m_dictAICardRelation = ParseCardRelationTable(JsonCells::Parse(relation, file), file);
  }
  return tables;
}

AIBasePtr AIManager::getAIById(int id) const {
  // A linear walk in file order, so the first of several rows for one card wins.
  for (const AIBasePtr& row : m_tables->m_listAI)
    if (row->m_nCardId == id) return row;
  return nullptr;
}

std::vector<AISelectCardPtr> AIManager::getAISelectCard(int aiType, RaceType raceType) const {
  const auto& dict = m_tables->m_dictAISelectCard;
  auto it = dict.find(aiType);
  // Type 0 stands in only when aiType has no rows at all. If its rows exist but all belong to
  // other races, the result is empty and type 0 is not consulted.
  if (it == dict.end()) it = dict.find(0);
  std::vector<AISelectCardPtr> rows;
  if (it == dict.end()) return rows;
  for (const AISelectCardPtr& row : it->second)
    if (row->raceType == RaceType::None || row->raceType == raceType) rows.push_back(row);
  return rows;
}

std::shared_ptr<const AIGroupTroopChange> AIManager::getGroupTroopChange(int group) const {
  // Uses find because the set is const and shared; an unknown group gives null, which the caller
  // has to check.
  const auto it = m_tables->m_dictAIGroupTroopChange.find(group);
  return it == m_tables->m_dictAIGroupTroopChange.end() ? nullptr : it->second;
}

AICardRelationPtr AIManager::getCardRelation(int relation) const {
  const auto it = m_tables->m_dictAICardRelation.find(relation);
  return it == m_tables->m_dictAICardRelation.end() ? nullptr : it->second;
}

}  // namespace HotFix_Common
