/*
 * Parses the counter-card table into nested maps and looks up counter rows in them.
 * ParseTroopChangeTable walks the groups and the human races, and the constructors take one level
 * each below that: computer race, human card, counter rows. A look-up follows the same path down
 * from AITroopChange and gives null at the first key it does not find. The cell path grows by one
 * key or index per level, so an error can name the exact cell.
 */
#include "ai/AITroopChange.h"

#include "ai/AITableCells.h"

namespace HotFix_Common {
namespace {

// The check is needed because items() also walks arrays, with indexes as keys. The cell comes back
// by reference, so the callers' loops run over the table itself.
const Json& object(const Json& cell, const TableWhere& where) {
  if (!cell.is_object()) throw TableError(where, "expected an object, found " + JsonCells::KindName(cell));
  return cell;
}

}  // namespace

AITroopChange_Card::AITroopChange_Card(int cardId, const Json& rows, const TableWhere& where) : CardId(cardId) {
  JsonCells::Array(rows, where);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TableWhere w = where.at(i);
    JsonCells::Array(rows[i], w);
    auto row = std::make_shared<AITroopChange_AgainstCard>();
    row->CardId = AITableCells::IntAt(rows[i], 0, w);
    row->distance = AITableCells::IntAt(rows[i], 1, w);
    row->position = AITableCells::IntAt(rows[i], 2, w);
    row->type = AITableCells::IntAt(rows[i], 3, w);
    // get() must come before the move, which empties row. The pointer survives copies and moves of
    // this record, since the row stays on the heap and m_rows shares its ownership.
    AgainstCardList.push_back(row.get());
    m_rows.push_back(std::move(row));
  }
}

AITroopChange_AgainstRace::AITroopChange_AgainstRace(RaceType race, const Json& cards, const TableWhere& where)
    : m_RaceType(race) {
  for (const auto& [key, rows] : object(cards, where).items()) {
    const TableWhere w = where.at(key);
    const int cardId = AITableCells::Key(key, w);
    // Keys such as "7" and "07" give the same number; the one visited later replaces the earlier.
    CardList.insert_or_assign(cardId, AITroopChange_Card(cardId, rows, w));
  }
}

// The result points into CardList, so it must not outlive this object. A card with no rows gives
// an empty list, not null.
const std::vector<const AITroopChange_AgainstCard*>* AITroopChange_AgainstRace::getAgainstCardList(int cardId) const {
  const auto it = CardList.find(cardId);
  return it == CardList.end() ? nullptr : &it->second.AgainstCardList;
}

AITroopChange::AITroopChange(RaceType race, const Json& races, const TableWhere& where) : m_RaceType(race) {
  for (const auto& [key, cards] : object(races, where).items()) {
    const TableWhere w = where.at(key);
    const RaceType aiRace = static_cast<RaceType>(AITableCells::Key(key, w));
    RaceList.insert_or_assign(static_cast<int>(aiRace), AITroopChange_AgainstRace(aiRace, cards, w));
  }
}

const std::vector<const AITroopChange_AgainstCard*>* AITroopChange::getAgainstCardList(RaceType aiRaceType,
                                                                                       int cardId) const {
  const auto it = RaceList.find(static_cast<int>(aiRaceType));
  return it == RaceList.end() ? nullptr : it->second.getAgainstCardList(cardId);
}

std::map<int, std::shared_ptr<const AIGroupTroopChange>> ParseTroopChangeTable(const Json& table,
                                                                               const TableWhere& file) {
  std::map<int, std::shared_ptr<const AIGroupTroopChange>> groups;
  // Keyed tables are addressed by their keys: the cell path starts with
  // the group's key ("Json/basic_ai_troop.json: cell "1"/"2"/"3"/"101"/0/2").
  for (const auto& [groupKey, humans] : object(table, file).items()) {
    const TableWhere where = file.at(groupKey);
    const int group = AITableCells::Key(groupKey, where);
    auto changes = std::make_shared<AIGroupTroopChange>();
    for (const auto& [raceKey, races] : object(humans, where).items()) {
      const TableWhere w = where.at(raceKey);
      const int race = AITableCells::Key(raceKey, w);
      changes->insert_or_assign(race, AITroopChange(static_cast<RaceType>(race), races, w));
    }
    // Filled while still mutable, the group is shared from here on as const.
    groups.insert_or_assign(group, std::move(changes));
  }
  return groups;
}

}  // namespace HotFix_Common
