#pragma once
// The behaviour states of a computer hero, one value per state class. The
// state machine tells states apart by kind where a rule names a class (the
// lock check keeps a move, pre-emption spares an arsenal-tower attack, a
// forced treasure walk spares three kinds).

#include <string>

namespace HotFix_Common {

enum class AIStateKind : int {
  None = 0,  // a state of no named class
  MoveTo,
  Attack_ArsenalTower,
  Attack_LongestUnit,
  MoveToTreasure_Box,
  MoveToTreasure_ArsenalTower,
  MoveToTreasure_Energy,
  MoveToExceedDistanceTreasure_Energy,
  MoveToTreasure_BoxATPickTreasure,
  MoveToTreasure_BoxAT3v3Treasure,
  MoveToExceedDistanceTreasure_Box,
  MoveToExceedDistanceTreasure_ArsenalTower,
  MoveToTreasure_BotPurify,
  Avoid_PoisonRing,
  Avoid_Magic,
  Avoid_Building,
  Avoid_Soldier,
  Avoid_Hurt2,
  Avoid_Hurt3,
};

inline constexpr int kAIStateKindCount = static_cast<int>(AIStateKind::Avoid_Hurt3) + 1;

// The state class's name: "AIStateAvoid_Magic"; "AIState" for None.
std::string AIStateClassName(AIStateKind kind);

}  // namespace HotFix_Common
