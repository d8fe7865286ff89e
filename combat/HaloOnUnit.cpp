#include "combat/HaloOnUnit.h"

#include "battle/ports/BuffView.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/Halo.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"

namespace HotFix_Common {

HaloOnUnit::HaloOnUnit(Halo* halo, BattleUnitObject* target) : m_halo(halo), m_target(target) {
  if (!target) return;
  for (const HitEffect& effect : GetEffects())
    if (effect.m_id == 99) target->setStatus(static_cast<Status>(static_cast<int>(effect.m_value)), 1);
}

void HaloOnUnit::Stop() {
  if (!m_target) return;
  // The row's effects, as a buff's end reads them.
  for (const HitEffect& effect : m_halo->m_skillTarget->m_skillTargetBase->m_stHitEffects)
    if (effect.m_id == 99) m_target->setStatus(static_cast<Status>(static_cast<int>(effect.m_value)), -1);
}

void HaloOnUnit::Remove() {
  Stop();
  if (m_view) m_view->Remove();
}

void HaloOnUnit::SetView(std::shared_ptr<BuffView> view) {
  m_view = std::move(view);
  if (m_view) m_view->AddRefrence();
}

const std::vector<HitEffect>& HaloOnUnit::GetEffects() const { return m_halo->m_skillTarget->m_listEffects; }

}  // namespace HotFix_Common
