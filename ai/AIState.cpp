/*
 * Supplies the two non-inline pieces of the behaviour states: the text name of a state kind, which
 * the default ToString returns, and the link from a state to the one that resumes after it. The
 * manager's InsertState sets that link and its logicUpdate follows it once the inserted state has
 * stopped.
 */
#include "ai/AIState.h"

#include "battle/ports/LogTools.h"

namespace HotFix_Common {

std::string AIStateClassName(AIStateKind kind) {
  // The kind's number is the index, so the order must match AIStateKind exactly. A missing name
  // would still compile and leave a null pointer at the end, which the append below must not
  // receive.
  static const char* const names[kAIStateKindCount] = {"",
                                                       "MoveTo",
                                                       "Attack_ArsenalTower",
                                                       "Attack_LongestUnit",
                                                       "MoveToTreasure_Box",
                                                       "MoveToTreasure_ArsenalTower",
                                                       "MoveToTreasure_Energy",
                                                       "MoveToExceedDistanceTreasure_Energy",
                                                       "MoveToTreasure_BoxATPickTreasure",
                                                       "MoveToTreasure_BoxAT3v3Treasure",
                                                       "MoveToExceedDistanceTreasure_Box",
                                                       "MoveToExceedDistanceTreasure_ArsenalTower",
                                                       "MoveToTreasure_BotPurify",
                                                       "Avoid_PoisonRing",
                                                       "Avoid_Magic",
                                                       "Avoid_Building",
                                                       "Avoid_Soldier",
                                                       "Avoid_Hurt2",
                                                       "Avoid_Hurt3"};
  const int i = static_cast<int>(kind);
  std::string name = "AIState";
  // None and numbers outside the enumeration keep the bare "AIState"; 14 gives
  // "AIStateAvoid_Magic".
  if (i > 0 && i < kAIStateKindCount) name += names[i];
  return name;
}

void AIState::next(AIState* state) {
  if (m_nextState) {
    LogTools::LogError("next state is not null, can't set the next");
    return;
  }
  m_nextState = state;
}

}  // namespace HotFix_Common
