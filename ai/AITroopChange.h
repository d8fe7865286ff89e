#pragma once
// The counter-card table of the computer players ("Json/basic_ai_troop.json"):
// per difficulty group and race of the human player, per race of the
// computer and per card of the human, the computer's counter cards in order
// of preference. Look-ups only: nothing walks these maps.

#include <map>
#include <memory>
#include <vector>

#include "ai/AITroopChange_AgainstCard.h"
#include "battle/CardType.h"
#include "battle/defs/JsonCells.h"

namespace HotFix_Common {

// The counter rows of one human card.
class AITroopChange_Card {
 public:
  AITroopChange_Card(int cardId, const Json& rows, const TableWhere& where);

  int CardId = 0;
  // In file order; the rows live as long as this record.
  std::vector<const AITroopChange_AgainstCard*> AgainstCardList;

 private:
  std::vector<std::shared_ptr<const AITroopChange_AgainstCard>> m_rows;
};

// The human cards a computer of one race answers.
class AITroopChange_AgainstRace {
 public:
  AITroopChange_AgainstRace(RaceType race, const Json& cards, const TableWhere& where);

  RaceType m_RaceType = RaceType::None;
  std::map<int, AITroopChange_Card> CardList;

  // The counter rows for the human card, or none.
  const std::vector<const AITroopChange_AgainstCard*>* getAgainstCardList(int cardId) const;
};

// The counters against a human player of one race.
class AITroopChange {
 public:
  AITroopChange(RaceType race, const Json& races, const TableWhere& where);

  RaceType m_RaceType = RaceType::None;
  std::map<int, AITroopChange_AgainstRace> RaceList;

  // The counter rows of a computer of aiRaceType for the human card, or none
  // when either key is missing.
  const std::vector<const AITroopChange_AgainstCard*>* getAgainstCardList(RaceType aiRaceType, int cardId) const;
};

// One difficulty group: race of the human player -> its counters.
using AIGroupTroopChange = std::map<int, AITroopChange>;

// The whole table: difficulty group -> its counters. Keys are decimal texts
// at every level.
std::map<int, std::shared_ptr<const AIGroupTroopChange>> ParseTroopChangeTable(const Json& table,
                                                                               const TableWhere& file);

}  // namespace HotFix_Common
