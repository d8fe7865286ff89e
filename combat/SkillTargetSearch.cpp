// The skill target search: which units a rule hits now, by reach, shape and
// filters. Candidates come from the troop manager in troop, player and unit
// order, and every shape keeps that order.

#include <vector>

#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "battle/UnitWidthUtils.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/SkillData.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"

namespace HotFix_Common {

namespace {

// The nearest by the query's distance; the first met keeps a tie. An enemy
// rule does not see invisible units.
void nearest(const std::vector<TargetObject>& candidates, TargetType targetType, std::vector<TargetObject>& result) {
  result.clear();
  for (const TargetObject& candidate : candidates) {
    if (targetType == TargetType::Enemy && candidate.m_target->checkStatus(Status::Invisible)) continue;
    if (result.empty() || candidate.m_distance < result.front().m_distance) result.assign(1, candidate);
  }
}

// A segment of the reach's length from the caster towards the cast's start
// target. A candidate whose x extent overlaps the segment's x range, or whose
// z extent overlaps its z range, is kept when it lies within the half width
// plus its own width of the line through the segment.
void line(const std::vector<TargetObject>& candidates, const BattleUnitObject& caster, const SkillData& skill,
          Fix64 reach, Fix64 halfWidth, std::vector<TargetObject>& result) {
  const BattleUnitObject& aim = LockStep::deref(skill.m_startTarget);
  const FixVector3 from = caster.m_fixv3LogicPosition;
  const FixVector3 direction = (aim.m_fixv3LogicPosition - from).GetNormalized();
  const FixVector3 to = from + direction * reach;
  const Fix64 minX = Fix64::Min(from.x, to.x);
  const Fix64 maxX = Fix64::Max(from.x, to.x);
  const Fix64 minZ = Fix64::Min(from.z, to.z);
  const Fix64 maxZ = Fix64::Max(from.z, to.z);
  result.clear();
  for (const TargetObject& candidate : candidates) {
    const BattleUnitObject& unit = *candidate.m_target;
    const Fix64 width = LockStep::deref(unit.m_unitBase).m_unitWidth;
    const FixVector3 p = unit.m_fixv3LogicPosition;
    const bool overlapsX = p.x + width >= minX && p.x - width <= maxX;
    const bool overlapsZ = p.z + width >= minZ && p.z - width <= maxZ;
    if (!overlapsX && !overlapsZ) continue;
    if (FixVector3::distancePoint2Line(p, from, to) <= halfWidth + width) result.push_back(candidate);
  }
}

// A fan around the bearing from the caster to its locked unit. Bearings
// are 0 up to 360, so a fan across 0 is also tested one turn down and one
// turn up.
void fan(const std::vector<TargetObject>& candidates, const BattleUnitObject& caster, Fix64 halfAngle,
         std::vector<TargetObject>& result) {
  const BattleUnitObject& locked = LockStep::deref(caster.m_lockedAttackUnit);
  const FixVector3 from = caster.m_fixv3LogicPosition;
  const Fix64 centre = UnitWidthUtils::PolarCoordinate(from, locked.m_fixv3LogicPosition).y;
  const Fix64 lo = centre - halfAngle;
  const Fix64 hi = centre + halfAngle;
  const Fix64 turn(360);
  result.clear();
  for (const TargetObject& candidate : candidates) {
    const Fix64 g = UnitWidthUtils::PolarCoordinate(from, candidate.m_target->m_fixv3LogicPosition).y;
    const bool inside = (lo <= g && g <= hi) || (lo < Fix64::Zero && g - turn >= lo) ||
                        (lo >= Fix64::Zero && hi > turn && g + turn <= hi);
    if (inside) result.push_back(candidate);
  }
}

}  // namespace

std::vector<TargetObject> SkillTargetData::getTargets() {
  std::vector<TargetObject> result;
  getTargets(result);
  return result;
}

void SkillTargetData::getTargets(std::vector<TargetObject>& out) {
  const SkillData& skill = LockStep::deref(m_skill);
  BattleUnitObject* caster = &LockStep::deref(skill.m_unit);
  const SkillTargetBase& row = *m_skillTargetBase;
  const TargetPosType shape = row.m_stTargetPos;

  Fix64 reach = skill.m_fixAttackDistance;
  if ((shape == TargetPosType::Fan || shape == TargetPosType::Circle) && m_fixTargetDis != Fix64::Zero)
    reach = m_fixTargetDis;

  // Kept between searches for their capacity (a search never starts
  // another). Copied at once: the manager's list is the next query's.
  static std::vector<TargetObject> candidates, shaped, result;
  candidates = LockStep::deref(GameData::g_troopManager).getTargetInSkillRange(caster, *this, reach);

  const std::vector<TargetObject>* kept = &shaped;
  switch (shape) {
    case TargetPosType::Single:
      nearest(candidates, row.m_stTarget, shaped);
      break;
    case TargetPosType::Line:
      line(candidates, *caster, skill, reach, row.m_stTargetExplode, shaped);
      break;
    case TargetPosType::Fan:
      fan(candidates, *caster, row.m_stTargetExplode, shaped);
      break;
    default:
      kept = &candidates;
      break;
  }

  result.clear();
  for (const TargetObject& target : *kept) {
    const UnitBase& base = LockStep::deref(target.m_target->m_unitBase);
    if (row.m_stEffectiveRace != 0 && base.m_unitRace != row.m_stEffectiveRace) continue;
    if (!checkEffectiveArmor(base.m_unitArmor)) continue;
    result.push_back(target);
  }
  // Written only once complete, as the assignment of a returned list was.
  out.assign(result.begin(), result.end());
}

}  // namespace HotFix_Common
