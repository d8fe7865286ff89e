/*
 * Gives orders a readable text and resolves where an order leads.
 */
#include "ai/AIOperator.h"

#include "battle/units/BattleUnitObject.h"

namespace HotFix_Common {

std::string EnumName(AIOperatorType type) {
  switch (type) {
    case AIOperatorType::None: return "None";
    case AIOperatorType::Move: return "Move";
    case AIOperatorType::AttackUnit: return "AttackUnit";
    case AIOperatorType::PickTreasure: return "PickTreasure";
    case AIOperatorType::ProtectUnit: return "ProtectUnit";
    case AIOperatorType::Idle: return "Idle";
  }
  // Reached by values outside the enum's names, so a cast 9 prints as "9".
  return std::to_string(static_cast<int>(type));
}

// The position is read at each call, so the point follows a moving target, whereas a Move order's
// point stays fixed.
FixVector3 AIOperator::GetMoveTarget() const { return m_Target ? m_Target->m_fixv3LogicPosition : m_fixV3MoveTarget; }

std::string AIOperator::ToString() const {
  std::string text = "AIOperator:" + EnumName(m_type) + " ";
  switch (m_type) {
    case AIOperatorType::Move: text += m_fixV3MoveTarget.ToString(); break;
    case AIOperatorType::AttackUnit:
    case AIOperatorType::PickTreasure:
    case AIOperatorType::ProtectUnit:
      // Without a target the text ends after the kind and its space, such as
      // "AIOperator:AttackUnit ".
      if (m_Target) text += m_Target->m_strUniqueId + ", " + m_Target->m_fixv3LogicPosition.ToString();
      break;
    default: break;
  }
  return text;
}

}  // namespace HotFix_Common
