#pragma once
// One placement rule of a card ("Json/basic_ai.json", the rule list of a
// row): whom to look at, which of them, how far from them the card goes and
// how to pick among the candidate points (AIBase::getPlacePosition).

#include <vector>

#include "ai/AITargetTypes.h"
#include "battle/defs/JsonCells.h"
#include "combat/SkillTargetTypes.h"

namespace HotFix_Common {

class BattleUnitObject;

class AITargetBase {
 public:
  // One rule row: [sort, target, armour, state, unit-id groups, distance,
  // position]; the groups are a list of lists, often as text, "" or "[]" for
  // none.
  AITargetBase(const Json& cells, const TableWhere& where);
  // A rule aimed at given units (the counter-card placement): the search
  // takes them as its targets instead of choosing its own.
  AITargetBase(int sort, TargetType target, int armor, AITargetState state, AITargetDistance distance,
               AITargetPositionType position, std::vector<BattleUnitObject*> targets);

  int m_nSort = 0;  // kept with the rule; the search does not read it
  TargetType m_nTarget = TargetType::All;
  int m_nTargetArmor = 0;  // armour bits accepted; 0 every armour
  AITargetState m_nTargetState = AITargetState::None;
  std::vector<std::vector<int>> m_nTargetUnit;  // unit-id groups, tried in order
  AITargetDistance m_targetDistance = AITargetDistance::Center;
  AITargetPositionType m_nPosition = AITargetPositionType::None;
  std::vector<BattleUnitObject*> m_listTargets;  // preset targets, or none

  // A unit without armour is never a target; a rule without armour bits
  // takes any other; else every bit of the unit's armour must be accepted.
  bool checkTargetArmor(int armor) const;
};

}  // namespace HotFix_Common
