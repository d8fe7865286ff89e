#include "combat/Buff.h"

#include "battle/ports/BuffView.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"

namespace HotFix_Common {

Buff::Buff(SkillTargetData* rule, BattleUnitObject* target) : m_skillTarget(rule), m_target(target) {
  const SkillTargetData& data = LockStep::deref(rule);
  m_fixInterval = data.m_fixInterval;
  m_fixTotalTime = data.m_fixDuration;
  m_fixIntervalNext = m_fixInterval > Fix64::Zero ? m_fixInterval : Fix64::Zero;
  for (const HitEffect& effect : data.m_listEffects) {
    m_effects.set(effect.m_id, effect.m_value);
    if (effect.m_id == 99 && target) target->setStatus(static_cast<Status>(static_cast<int>(effect.m_value)), 1);
  }
  for (const HitEffect& effect : data.m_skillTargetBase->m_stHitEffects)
    if (effect.m_id == 44) m_bCanRemoveDebuff = true;
}

Buff::~Buff() = default;

void Buff::updateLogic(Fix64 dt) {
  if (m_bIsEnd) return;
  // Both tests read the time before this step is added.
  if (m_fixInterval > Fix64::Zero && m_fixTime >= m_fixIntervalNext) {
    eventOnInterval();
    m_fixIntervalNext += m_fixInterval;
  }
  if (m_fixTotalTime > Fix64::Zero && m_fixTime > m_fixTotalTime) {
    Stop();
    return;
  }
  m_fixTime += dt;
}

void Buff::eventOnInterval() {
  if (m_target && m_hurtObject) m_target->doHurt(*m_hurtObject);
}

void Buff::overlay() {
  for (const HitEffect& effect : m_skillTarget->m_skillTargetBase->m_stHitEffects)
    if (effect.m_id != 99) m_effects.set(effect.m_id, effect.m_value);
  m_fixTime = Fix64::Zero;
  if (m_fixInterval > Fix64::Zero) m_fixIntervalNext = m_fixInterval;
  m_bIsEnd = false;
  ++m_nOverlayTimes;
}

void Buff::OverlayAndReset() {
  for (const HitEffect& effect : m_skillTarget->m_skillTargetBase->m_stHitEffects) {
    if (effect.m_id == 99) continue;
    const Fix64* old = m_effects.get(effect.m_id);
    m_effects.set(effect.m_id, old ? *old + effect.m_value : effect.m_value);
  }
  m_fixTime = Fix64::Zero;
  if (m_fixInterval > Fix64::Zero) m_fixIntervalNext = m_fixInterval;
  m_bIsEnd = false;
}

void Buff::Stop() {
  m_bIsEnd = true;
  if (m_target)
    for (const HitEffect& effect : m_skillTarget->m_skillTargetBase->m_stHitEffects)
      if (effect.m_id == 99) m_target->setStatus(static_cast<Status>(static_cast<int>(effect.m_value)), -1);
  RemoveView();
}

Fix64 Buff::negativeHurt(Fix64 damage) {
  if (m_bIsEnd) return damage;
  Fix64* shield = m_effects.get(25);
  if (shield && *shield > Fix64::Zero) {
    *shield -= Fix64::One;
    if (*shield <= Fix64::Zero) Stop();
    return Fix64::Zero;
  }
  return damage;
}

Fix64 Buff::GetEffectValue(int effectId) const {
  const Fix64* value = m_effects.get(effectId);
  Fix64 result = value ? *value : Fix64::Zero;
  if (effectId == 3)
    if (const Fix64* bonus = m_effects.get(41)) result += *bonus;
  return result;
}

void Buff::AddView(std::shared_ptr<BuffView> view) {
  if (!view) return;
  view->AddRefrence();
  m_listBuffView.push_back(std::move(view));
}

void Buff::RemoveView() {
  for (auto& view : m_listBuffView)
    if (view) view->Remove();
  m_listBuffView.clear();
}

int Buff::buffId() const { return m_skillTarget->m_skillTargetBase->m_nId; }

int Buff::OverlayId() const { return m_skillTarget->m_skillTargetBase->m_stOverlayId; }

}  // namespace HotFix_Common
