/*
 * Decides which units an aura covers, and gives it to them or takes it away. updateLogic makes a
 * full pass over the target troops when the flag is up, while ResetUnit applies the same range
 * test to one unit at once. The halo keeps no list of its holders, so ending it means visiting the
 * units of every troop.
 */
#include "combat/Halo.h"

#include <algorithm>

#include "battle/GameData.h"
#include "battle/StateDigestVisitor.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/UnitWidthUtils.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/SkillData.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"

namespace HotFix_Common {

// The range is copied once, so a later change to the rule's distance does not reach this halo. The
// rule must not be null.
Halo::Halo(SkillTargetData* rule, BattleUnitObject* maker) : Buff(rule, nullptr), m_maker(maker) {
  m_fixRange = rule->m_fixTargetDis;
}

// Maker "u7" with buff 12 gives "u7-12"; without a maker it is "-12". Two halos of one maker from
// the same buff share an id.
std::string Halo::UniqueID() const {
  return (m_maker ? m_maker->m_strUniqueId : std::string()) + "-" + std::to_string(buffId());
}

bool Halo::checkUnitInRange(const BattleUnitObject* unit) const {
  if (!unit || !unit->m_unitBase) return false;
  const UnitBase& row = *unit->m_unitBase;
  if (!m_skillTarget->checkTargetArmor(row.m_unitArmor)) return false;
  // From the rule's caster, which is the maker: no race test, no test of life.
  const BattleUnitObject& caster = LockStep::deref(LockStep::deref(m_skillTarget->m_skill).m_unit);
  const Fix64 d = UnitWidthUtils::EdgeDistance(caster.m_fixv3LogicPosition, unit->m_fixv3LogicPosition,
                                               row.m_unitWidth, row.m_unitType);
  // The border counts as inside: an edge distance of 5 passes with a range of 5.
  return d <= m_fixRange;
}

// No membership test comes first, so a unit already covered gets AddHalo again and one never
// covered gets RemoveHalo. The size is read anew each turn, so the unit loop holds if a list grows
// meanwhile.
void Halo::testUnits(const std::vector<Troop*>& troops) {
  for (Troop* troop : troops)
    for (Player* player : troop->m_listPlayer)
      for (std::size_t i = 0; i < player->m_listUnits.size(); ++i) {
        BattleUnitObject* unit = player->m_listUnits[i];
        if (checkUnitInRange(unit))
          unit->AddHalo(this);
        else
          unit->RemoveHalo(this);
      }
}

void Halo::updateLogic(Fix64 /*dt*/) {
  // Stands before the flag test, so that a halo nobody flagged still ends with its maker.
  if (m_maker && m_maker->m_bKilled) {
    End();
    ClearUnit();
    return;
  }
  if (!m_bNeedUpdate) return;
  TroopManager* manager = GameData::g_troopManager;
  if (manager && m_maker)
    if (const std::vector<Troop*>* troops = manager->getTargetTroops(m_maker, *m_skillTarget)) {
      // A copy: the manager's troop caches may grow while units change.
      const std::vector<Troop*> targets = *troops;
      testUnits(targets);
    }
  m_bNeedUpdate = false;
}

void Halo::ClearUnit() {
  TroopManager* manager = GameData::g_troopManager;
  if (!manager) return;
  for (Troop* troop : manager->listTroops())
    for (Player* player : troop->m_listPlayer)
      for (std::size_t i = 0; i < player->m_listUnits.size(); ++i) player->m_listUnits[i]->RemoveHalo(this);
}

void Halo::ResetUnit(BattleUnitObject* unit) {
  TroopManager* manager = GameData::g_troopManager;
  if (!manager || !unit || !m_maker || !unit->m_player) return;
  const std::vector<Troop*>* troops = manager->getTargetTroops(m_maker, *m_skillTarget);
  // A unit outside the target troops is left as it is, neither given the halo nor stripped of it.
  if (!troops || std::find(troops->begin(), troops->end(), unit->m_player->m_troop) == troops->end()) return;
  if (checkUnitInRange(unit))
    unit->AddHalo(this);
  else
    unit->RemoveHalo(this);
}

void Halo::VisitState(StateVisitor& visitor) const {
  visitor.BeginObject("halo", buffId());
  visitor.Value("maker", m_maker ? m_maker->unitId() : 0);
  visitor.Value("range", m_fixRange);
  visitor.Flag("needUpdate", m_bNeedUpdate);
  visitor.Flag("end", m_bIsEnd);
  visitor.Count("effects", m_effects.size());
  for (const auto& [id, value] : m_effects) {
    visitor.Value("effect.id", id);
    visitor.Value("effect.value", value);
  }
  visitor.EndObject();
}

}  // namespace HotFix_Common
