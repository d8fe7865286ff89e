#pragma once
// The result of every target search: the unit found (none: no target) and the
// edge distance from the searching unit to it.

#include <type_traits>

#include "battle/Common.h"
#include "battle/UnitWidthUtils.h"

namespace HotFix_Common {

class BattleUnitObject;

class TargetObject {
 public:
  BattleUnitObject* m_target = nullptr;
  Fix64 m_distance;
  Fix64 m_face;  // zero from every constructor; nothing changes it

  TargetObject() = default;
  TargetObject(BattleUnitObject* target, Fix64 distance) : m_target(target), m_distance(distance) {}

  // The target, at the edge distance from unit to it (the polar distance of
  // the two logic positions less the target's template width times its width
  // scale); distance 0 when either is missing. A template so that this header
  // needs only the declaration of the unit class: it is compiled where a unit
  // is complete.
  template <class Unit>
    requires std::is_same_v<Unit, BattleUnitObject>
  TargetObject(const Unit* unit, Unit* target) : m_target(target) {
    if (unit && target)
      m_distance = UnitWidthUtils::EdgeDistance(unit->m_fixv3LogicPosition, target->m_fixv3LogicPosition,
                                                target->m_unitBase->m_unitWidth, target->m_unitBase->m_unitType);
  }

  BattleUnitObject* target() const { return m_target; }
  void setTarget(BattleUnitObject* target) { m_target = target; }
  Fix64 distance() const { return m_distance; }
  void setDistance(Fix64 distance) { m_distance = distance; }
  Fix64 face() const { return m_face; }

  bool IsNull() const { return m_target == nullptr; }
};

}  // namespace HotFix_Common
