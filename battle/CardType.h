#pragma once
// The kind of a card, a unit or a battle object, and the races of cards and
// players. The values are the tables' and the wire's.

#include <string>

namespace HotFix_Common {

// Any integer may stand in a unit row; kinds without a unit class make nothing.
enum class CardType : int {
  none = 0,
  Soldier = 1,
  Building = 2,
  Magic = 3,
  Hero = 4,
  Treasure = 5,
  Tower = 6,
  ArsenalTower = 7,
  Monster = 8,
};

// None is neutral: neutral cards match every race in card draws.
enum class RaceType : int {
  None = 0,
  Human = 1,
  Orc = 2,
  Demon = 3,
};

// "Soldier", "Building" ...; a value without a name as its number.
std::string CardTypeName(CardType type);

}  // namespace HotFix_Common
