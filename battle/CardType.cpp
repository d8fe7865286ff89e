/*
 * Turns a card kind into its name as text.
 */
#include "battle/CardType.h"

namespace HotFix_Common {

std::string CardTypeName(CardType type) {
  switch (type) {
    case CardType::none: return "none";
    case CardType::Soldier: return "Soldier";
    case CardType::Building: return "Building";
    case CardType::Magic: return "Magic";
    case CardType::Hero: return "Hero";
    case CardType::Treasure: return "Treasure";
    case CardType::Tower: return "Tower";
    case CardType::ArsenalTower: return "ArsenalTower";
    case CardType::Monster: return "Monster";
  }
  // The switch has no default label, so a compiler can warn when a new kind lacks a case; a value
  // such as 12 lands here and gives "12".
  return std::to_string(static_cast<int>(type));
}

}  // namespace HotFix_Common
