// Effect 27: a skill moves its caster or its target.

#include <vector>

#include "battle/GameData.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/SkillFixSteps.h"
#include "pathfinding/PathRequestManager.h"

namespace HotFix_Common {
namespace skillfix {

namespace {

// The body widths of both units come off the gap between their centres.
Fix64 gapBetween(const BattleUnitObject& a, const BattleUnitObject& b) {
  return FixVector3::Distance(b.m_fixv3LogicPosition, a.m_fixv3LogicPosition) -
         LockStep::deref(a.m_unitBase).m_unitBodyWidth - LockStep::deref(b.m_unitBase).m_unitBodyWidth;
}

// Three passes of eight points around the target, each pass nearer; the
// first pass with a walkable point decides, by one draw of the generator.
void jumpNear(BattleUnitObject& target) {
  const float ratio = static_cast<float>(GameData::g_nDistanceRatio);
  Fix64 base(800.0f / ratio);
  const Fix64 step(200.0f / ratio);
  // 0.707 as a float constant, converted.
  const Fix64 diagonal(0.707f);
  const FixVector3 centre = target.m_fixv3LogicPosition;
  for (int pass = 0; pass < 3; ++pass) {
    const Fix64 r = base - step * pass;
    const Fix64 d = r * diagonal;
    // The diagonal of this pass is the base of the next one (not the first base).
    base = d;
    const FixVector3 offsets[8] = {
        FixVector3(r, Fix64::Zero, Fix64::Zero), FixVector3(-r, Fix64::Zero, Fix64::Zero),
        FixVector3(Fix64::Zero, Fix64::Zero, r), FixVector3(Fix64::Zero, Fix64::Zero, -r),
        FixVector3(d, Fix64::Zero, d),           FixVector3(d, Fix64::Zero, -d),
        FixVector3(-d, Fix64::Zero, -d),         FixVector3(-d, Fix64::Zero, d),
    };
    std::vector<FixVector3> walkable;
    for (const FixVector3& offset : offsets) {
      const FixVector3 point = centre + offset;
      if (PathRequestManager::CheckWalkable(point)) walkable.push_back(point);
    }
    if (walkable.empty()) continue;
    const int pick = SRandom::Range(0, static_cast<int>(walkable.size()));
    PlaceTarget(target, LockStep::checkedIndex(walkable, pick));
    return;
  }
}

}  // namespace

void PlaceTarget(BattleUnitObject& target, const FixVector3& position) {
  target.SetLogicPosition(position, true);
  target.recordLastPos();
  if (target.m_type == CardType::Hero) target.setSceneObjectPosition(position);
  target.ClearPath();
}

void Move(BattleUnitObject& caster, BattleUnitObject& target, Fix64 value) {
  switch (static_cast<int>(value)) {
    case 1:
      caster.SetLogicPosition(target.m_fixv3LogicPosition, true);
      caster.ClearPath();
      break;
    case 2: {
      const Fix64 distance = gapBetween(caster, target);
      if (target.m_type == CardType::ArsenalTower || target.m_type == CardType::Building) {
        // The caster charges the building and stops at its wall.
        const FixVector3 direction = (target.m_fixv3LogicPosition - caster.m_fixv3LogicPosition).GetNormalized();
        caster.SetLogicPosition(caster.GetNextPosition(distance, caster.m_fixv3LogicPosition, direction, true), false);
        caster.ClearPath();
      } else {
        // Anything else is pulled to the caster.
        const FixVector3 direction = (caster.m_fixv3LogicPosition - target.m_fixv3LogicPosition).GetNormalized();
        FixVector3 next = target.GetNextPosition(distance, target.m_fixv3LogicPosition, direction, false);
        if (FixVector3::IsInfinity(next)) next = caster.m_fixv3LogicPosition;
        PlaceTarget(target, next);
      }
      break;
    }
    case 3:
      jumpNear(target);
      break;
    default:
      break;
  }
}

}  // namespace skillfix
}  // namespace HotFix_Common
