#pragma once
// The static definition of a card: cost, type, race and levels. The card id
// is also the id of the unit row the card brings into play.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/CardType.h"
#include "battle/defs/CardLevel.h"
#include "battle/defs/JsonCells.h"

namespace HotFix_Common {

class UnitBase;

class CardBase {
 public:
  static constexpr std::size_t kColumns = 14;

  int m_nCardId = 0;
  std::string m_sCardName;
  CardType m_cardType = CardType::none;
  int m_nCardColor = 0;
  RaceType m_RaceType = RaceType::None;
  int m_nCardEnergy = 0;
  int m_nCardNumber = 0;
  std::string m_sCardDescription;
  std::string m_sCardSkillDescription;
  bool m_bCardInList = false;  // only listed cards are drawn at random
  std::vector<CardLevel> m_cardLevelList;
  int m_nAICatalog = 0;
  int m_nAISort = 0;
  std::string m_sVoice;

  // One row of the card table. A card type outside 1 to 4 fails the row.
  CardBase(const Json& row, TableWhere where);
  explicit CardBase(std::string_view text);

  // The first level entry with this number; none for 0 or a level the row lacks.
  const CardLevel* getLevelEffect(int level) const;
  // The unit row with the card's id, or none.
  std::shared_ptr<const UnitBase> getUnitBase() const;

  int cardId() const { return m_nCardId; }
  const std::string& cardName() const { return m_sCardName; }
  CardType cardType() const { return m_cardType; }
  int cardColor() const { return m_nCardColor; }
  RaceType cardRace() const { return m_RaceType; }
  int cardEnergy() const { return m_nCardEnergy; }
  int cardNumber() const { return m_nCardNumber; }
  const std::string& cardDescription() const { return m_sCardDescription; }
  const std::string& cardSkillDescription() const { return m_sCardSkillDescription; }
  bool cardInList() const { return m_bCardInList; }
  const std::vector<CardLevel>& cardLevelList() const { return m_cardLevelList; }
  int AICatalog() const { return m_nAICatalog; }
  int AISort() const { return m_nAISort; }
  const std::string& Voice() const { return m_sVoice; }
};

using CardBasePtr = std::shared_ptr<const CardBase>;

}  // namespace HotFix_Common
