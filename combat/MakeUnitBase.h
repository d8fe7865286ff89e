#pragma once
// What a skill hit makes: units, or cards put into a deck, named or drawn at
// random.

#include <string>
#include <string_view>

#include "battle/defs/JsonCells.h"

namespace HotFix_Common {

enum class MakeUnitType : int { None = 0, ToUnits = 1, ToDecks = 2, ToDecksRandom = 3, ToUnitsRandom = 4 };
// Me is the receiving player's race, resolved before a card is drawn.
enum class MakeUnitRace : int { All = 0, Human = 1, Orc = 2, Demon = 3, Me = 4 };
enum class MakeUnitCardType : int { None = 0, Solider = 1, Building = 2, Magic = 3, BuildingOrMagic = 4 };

class MakeUnitBase {
 public:
  MakeUnitType m_type = MakeUnitType::None;
  MakeUnitRace m_race = MakeUnitRace::All;
  int m_unitId = 0;  // a unit id (ToUnits) or a card id (ToDecks)
  int m_nAmount = 0;
  int m_nLevel = 0;
  MakeUnitCardType m_CardType = MakeUnitCardType::None;

  MakeUnitBase() = default;
  // Cell 0 is the type; the cells after it depend on the type. A type
  // without a meaning keeps only its type and makes nothing.
  MakeUnitBase(const Json& cell, TableWhere where);
  explicit MakeUnitBase(std::string_view text);

  std::string ToString() const;
};

}  // namespace HotFix_Common
