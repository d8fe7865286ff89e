/*
 * Keeps the marker registry in step with the units bound to placeholder controllers: SetUnit
 * enrols, and rebinding or destruction withdraws.
 */
#include "view/battle/services/MarkerUnitControllers.h"

#include <algorithm>

#include "battle/units/BattleUnitObject.h"

namespace view::battle {

void UnitMarkerRegistry::Add(HotFix_Common::BattleUnitObject* unit) {
  units.push_back(unit);
  ++revision;
}

void UnitMarkerRegistry::Remove(HotFix_Common::BattleUnitObject* unit) {
  // The revision moves only if something was erased, so removing an unknown unit doesn't look like
  // a change.
  if (std::erase(units, unit) > 0) ++revision;
}

MarkerUnitController::~MarkerUnitController() {
  if (!m_unit) return;
  if (auto registry = m_registry.lock()) registry->Remove(m_unit);
}

void MarkerUnitController::SetUnit(HotFix_Common::BattleUnitObject* unit) {
  // The old unit is withdrawn before the base class takes the new one, while m_unit still names
  // it.
  if (m_unit)
    if (auto registry = m_registry.lock()) registry->Remove(m_unit);
  UnitController::SetUnit(unit);
  if (!unit) return;
  // The skill views come with the unit views; until then the notices are
  // heard and nothing is shown.
  unit->OnSkillStart = [](const char*, HotFix_Common::BattleUnitObject*, HotFix_Common::SkillData*) {};
  unit->OnSkillAttack = [](const std::vector<HotFix_Common::TargetObject>&) {};
  unit->OnSkillEnd = [] {};
  if (auto registry = m_registry.lock()) registry->Add(unit);
}

}  // namespace view::battle
