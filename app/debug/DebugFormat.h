#pragma once
// The panels' texts: numbers as the panels print them and the names of the
// battle's cards, units and table values.

#include <string>

#include "ai/AIAgainstCard.h"
#include "battle/Common.h"

namespace HotFix_Common {
class BattleUnitObject;
class CardData;
}  // namespace HotFix_Common

namespace app::debugtext {

// "{0:0.00}": two decimals, halves away from zero ("12.50", "-0.25").
std::string Fixed2(HotFix_Common::Fix64 value);
std::string Fixed2(double value);
// A float as its shortest round-trip text ("40", "21.5").
std::string Number(float value);

// The card's name ("" for none or a card without a definition).
std::string CardName(const HotFix_Common::CardData* card);
// The unit definition's name, and the name of the unit's card.
std::string UnitName(const HotFix_Common::BattleUnitObject* unit);
std::string UnitCardName(const HotFix_Common::BattleUnitObject* unit);
bool Alive(const HotFix_Common::BattleUnitObject* unit);

// The counter rows' values by name; a value without a name as its number.
std::string PlaceTypeName(HotFix_Common::AIPlaceType type);
std::string PositionTypeName(int positionType);
std::string DistanceName(int distance);

}  // namespace app::debugtext
