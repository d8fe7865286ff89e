// The troop manager's queries that read a unit's skills: the nearest enemy
// in vision (by the normal attack's main rule) and the targets of a skill's
// rules.

#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/TroopManagerNear.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/SkillData.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"

namespace HotFix_Common {
namespace {

Troop* troopOf(const BattleUnitObject* unit) { return LockStep::deref(LockStep::deref(unit).m_player).m_troop; }

// A unit without a definition counts as unable to see invisible units.
bool antiStealth(const BattleUnitObject& unit) { return unit.m_unitBase && unit.m_unitBase->m_unitAntiStealth; }

}  // namespace

// Offers each enemy that passes the filters to a NearestInWalk, so the result is the same whether
// VisitUnits reads the grid or walks the lists. Empty only when the unit has no normal attack;
// when no enemy qualifies, the caller gets a default TargetObject inside a filled optional.
std::optional<TargetObject> TroopManager::getNearestTargetInVision(BattleUnitObject* unit, Fix64 vision) {
  // Zero asks for the unit's own vision distance, not for a range of nothing.
  if (vision == Fix64::Zero) vision = LockStep::deref(unit).m_fixVisionDistance;
  if (!unit->m_normalAttack) return std::nullopt;
  const SkillTargetData* main = unit->m_normalAttack->getMainTarget();
  const SkillTargetBase* row = main ? main->m_skillTargetBase : nullptr;
  const int armor = row ? row->m_stTargetArmor : 0;
  const int race = row ? row->m_stTargetRace : 0;
  const bool seesInvisible = antiStealth(*unit);
  NearestInWalk nearest;
  const FixVector3 origin = unit->m_fixv3LogicPosition;
  VisitUnits(getEnemyTroop(troopOf(unit)), origin, vision, [&](BattleUnitObject* u, std::uint64_t order) {
    // The distance, with its root taken only for a unit that may be in
    // vision and win: the tests are exact. The filters can raise nothing,
    // so the squared distance may decide first.
    const Fix64 squared = FixVector3::SqrMagnitude(origin - u->m_fixv3LogicPosition);
    if (Fix64::SqrtAbove(squared, vision)) return;
    if (!IsCandidate(*u)) return;
    if (IsInvisible(*u) && !seesInvisible) return;
    if (!CheckArmorAndRace(*u, armor, race)) return;
    // Grid cells come in no particular order, so ties go by walk order. With a best of distance 5
    // and order 7, a unit at squared distance 25 is dropped here if its order is 9, but goes on
    // and replaces the best if its order is 3.
    if (nearest.SurelyLoses(squared, order)) return;
    const Fix64 d = Fix64::Sqrt(squared);
    if (d <= vision) nearest.Offer(u, d, order);
  });
  return nearest.best;
}

const std::vector<Troop*>* TroopManager::getTargetTroops(BattleUnitObject* unit, const SkillTargetData& target) {
  const SkillTargetBase* row = target.m_skillTargetBase;
  if (!row) return nullptr;
  return getTargetTroops(troopOf(unit), row->m_stTarget);
}

// Fills and returns the shared list ret, which the next call clears, so a caller must copy what it
// wants to keep.
std::vector<TargetObject>& TroopManager::getTargetInSkillRange(BattleUnitObject* unit, const SkillTargetData& target,
                                                               Fix64 attackDistance) {
  ret.clear();
  const SkillTargetBase* row = target.m_skillTargetBase;
  if (!row) return ret;
  // A self rule yields the unit at distance 0, whatever the attack distance.
  if (row->m_stTarget == TargetType::Self) {
    ret.emplace_back(unit, Fix64::Zero);
    return ret;
  }
  // Invisibility is not tested here: the skill's own search decides.
  if (const std::vector<Troop*>* troops = getTargetTroops(troopOf(unit), row->m_stTarget))
    collectInRange(*troops, unit->m_fixv3LogicPosition, attackDistance, row->m_stTargetArmor, row->m_stTargetRace,
                   false, nullptr, ret);
  return ret;
}

std::vector<TargetObject>& TroopManager::getTargetInSkillRange(BattleUnitObject* unit, const SkillData& skill) {
  m_listTargetObject.clear();
  for (const auto& target : skill.m_skillTargets) {
    const std::vector<TargetObject>& found = getTargetInSkillRange(unit, *target, skill.m_fixAttackDistance);
    // Copied at once because found refers to ret, which the next rule overwrites. Nothing is
    // merged: a unit matched by two rules is listed twice.
    m_listTargetObject.insert(m_listTargetObject.end(), found.begin(), found.end());
  }
  return m_listTargetObject;
}

TargetObject TroopManager::getNearestTargetInSkillRange(BattleUnitObject* unit, const SkillData* skill) {
  if (!skill) return TargetObject();
  const SkillTargetData* first = skill->m_skillTargets.empty() ? nullptr : skill->m_skillTargets.front().get();
  // The first rule alone decides for the whole joined list: if it targets enemies and the unit
  // lacks anti-stealth, invisible units found by later rules are passed over too.
  const bool skipInvisible = first && first->m_skillTargetBase &&
                             first->m_skillTargetBase->m_stTarget == TargetType::Enemy && !antiStealth(*unit);
  TargetObject best;
  bool found = false;
  for (const TargetObject& t : getTargetInSkillRange(unit, *skill)) {
    if (skipInvisible && t.m_target && IsInvisible(*t.m_target)) continue;
    // Strictly nearer, so the earliest of equals stays: distances 4, 3, 3 give the second entry.
    if (!found || t.m_distance < best.m_distance) {
      best = t;
      found = true;
    }
  }
  return best;
}

}  // namespace HotFix_Common
