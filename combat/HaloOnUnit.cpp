/*
 * Raises status counters on a unit when a halo link is made and lowers the same ones when it ends.
 */
#include "combat/HaloOnUnit.h"

#include "battle/ports/BuffView.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/Halo.h"
#include "combat/SkillTargetData.h"

namespace HotFix_Common {

HaloOnUnit::HaloOnUnit(Halo* halo, BattleUnitObject* target) : m_halo(halo), m_target(target) {
  if (!target) return;
  for (const HitEffect& effect : GetEffects()) {
    // For effect 99 the value is a status number: [99, 3] raises status 3 by one. Listed twice, it
    // is raised and recorded twice, so that Stop balances it.
    if (effect.m_id != 99) continue;
    const int status = static_cast<int>(effect.m_value);
    target->setStatus(static_cast<Status>(status), 1);
    m_listRaisedStatus.push_back(status);
  }
}

void HaloOnUnit::Stop() {
  // Emptied before any counter falls, so a second Stop finds nothing to lower.
  const std::vector<int> raised = std::move(m_listRaisedStatus);
  m_listRaisedStatus.clear();
  if (!m_target) return;
  for (int status : raised) m_target->setStatus(static_cast<Status>(status), -1);
}

void HaloOnUnit::Remove() {
  Stop();
  // The picture's use count falls once, however often the link is removed.
  if (std::shared_ptr<BuffView> view = std::move(m_view)) view->Remove();
}

void HaloOnUnit::SetView(std::shared_ptr<BuffView> view) {
  m_view = std::move(view);
  if (m_view) m_view->AddRefrence();
}

const std::vector<HitEffect>& HaloOnUnit::GetEffects() const { return m_halo->m_skillTarget->m_listEffects; }

}  // namespace HotFix_Common
