#pragma once
// An aura: a buff without a target that belongs to the unit radiating it and
// is handed to every unit of its target troops within its radius. Each unit
// holding it keeps a HaloOnUnit link. Membership is recomputed only when the
// halo is flagged (its maker moved); the troop manager's HaloManager steps
// every halo once per logic frame.

#include <string>
#include <vector>

#include "combat/Buff.h"

namespace HotFix_Common {

class Troop;

class Halo : public Buff {
 public:
  // Radius: the rule's target distance after bonuses; flagged at once.
  Halo(SkillTargetData* rule, BattleUnitObject* maker);

  Fix64 m_fixRange;
  BattleUnitObject* m_maker = nullptr;
  bool m_bNeedUpdate = true;

  bool NeedUpdate() const { return m_bNeedUpdate; }
  void setNeedUpdate(bool value) { m_bNeedUpdate = value; }
  // The maker's unique id, "-", the buff id.
  std::string UniqueID() const;

  // The armour test of the rule, then the edge distance from the rule's
  // caster within the radius. No race test, no test of life.
  bool checkUnitInRange(const BattleUnitObject* unit) const;
  // A killed maker ends the halo and takes it off every unit; otherwise a
  // flagged halo re-evaluates every unit of its target troops.
  void updateLogic(Fix64 dt) override;
  // Every unit of every troop drops the halo.
  void ClearUnit();
  // A unit of the halo's target troops takes or drops it by range.
  void ResetUnit(BattleUnitObject* unit);

  void VisitState(StateVisitor& visitor) const override;

 private:
  // Every unit of the troops given takes the halo in range, drops it out of it.
  void testUnits(const std::vector<Troop*>& troops);
};

}  // namespace HotFix_Common
