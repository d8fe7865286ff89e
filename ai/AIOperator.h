#pragma once
// One order of a computer player's order queue (PlayerAI::m_listOperator):
// walk to a point, attack or protect a unit, pick a treasure, idle. The game
// modes fill the queue (a lane of Move points in front of an attack on the
// enemy crystal, a treasure pick pushed to the front); the decision cycle
// turns the front order into a move state of the hero.
//
// The kinds are subclasses whose constructors only set the type and their
// one argument; they add no field, so the queue keeps orders by value:
// AddFirstOperator(AIOperator::Move(point)) stores an AIOperator of type
// Move. An order refers to its unit by a plain pointer, which stays valid
// (perhaps killed) until the battle ends.

#include <string>

#include "battle/Common.h"

namespace HotFix_Common {

class BattleUnitObject;

enum class AIOperatorType : int { None = 0, Move = 1, AttackUnit = 2, PickTreasure = 3, ProtectUnit = 4, Idle = 5 };

// "Move", "AttackUnit" ...; a value without a name as its number.
std::string EnumName(AIOperatorType type);

class AIOperator {
 public:
  class Move;
  class AttackUnit;
  class PickTreasure;
  class ProtectUnit;
  class Idle;

  // Type 0: an order of no kind (the cycle then does nothing with the hero).
  AIOperator() = default;

  AIOperatorType m_type = AIOperatorType::None;
  int m_nPriority = 0;  // nothing sets it
  bool m_bAttackFree = true;
  FixVector3 m_fixV3MoveTarget;
  BattleUnitObject* m_Target = nullptr;

  AIOperatorType Type() const { return m_type; }
  int Priority() const { return m_nPriority; }
  bool AttackFree() const { return m_bAttackFree; }
  const FixVector3& MoveTarget() const { return m_fixV3MoveTarget; }
  BattleUnitObject* Target() const { return m_Target; }
  // The target's logic position when the order has one, else the point.
  FixVector3 GetMoveTarget() const;
  // "AIOperator:Move " + point; "AIOperator:AttackUnit " + unique id + ", "
  // + position (PickTreasure, ProtectUnit alike); "AIOperator:Idle ".
  std::string ToString() const;

 protected:
  explicit AIOperator(AIOperatorType type) : m_type(type) {}
};

class AIOperator::Move : public AIOperator {
 public:
  explicit Move(const FixVector3& position) : AIOperator(AIOperatorType::Move) { m_fixV3MoveTarget = position; }
};

class AIOperator::AttackUnit : public AIOperator {
 public:
  explicit AttackUnit(BattleUnitObject* unit) : AIOperator(AIOperatorType::AttackUnit) { m_Target = unit; }
};

class AIOperator::PickTreasure : public AIOperator {
 public:
  explicit PickTreasure(BattleUnitObject* treasure) : AIOperator(AIOperatorType::PickTreasure) {
    m_Target = treasure;
  }
};

class AIOperator::ProtectUnit : public AIOperator {
 public:
  explicit ProtectUnit(BattleUnitObject* unit) : AIOperator(AIOperatorType::ProtectUnit) { m_Target = unit; }
};

class AIOperator::Idle : public AIOperator {
 public:
  Idle() : AIOperator(AIOperatorType::Idle) {}
};

}  // namespace HotFix_Common
