/*
 * Runs one timed effect from creation to end. The constructor copies the rule's times and effect
 * values and raises status counters; updateLogic then delivers periodic hits until the duration is
 * spent, and Stop lowers those counters and drops the pictures. The two overlay methods restart
 * the clock of an existing buff instead of making a second one. Hits on the unit can also end it
 * early, through negativeHurt.
 */
#include "combat/Buff.h"

#include "battle/StateDigestVisitor.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/BuffView.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/SkillFix.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"

namespace HotFix_Common {
namespace {

// Effect 99 carries a status number in its value.
constexpr int kStatusEffect = 99;
constexpr int kShieldEffect = 25;

}  // namespace

Buff::Buff(SkillTargetData* rule, BattleUnitObject* target) : m_skillTarget(rule), m_target(target) {
  const SkillTargetData& data = LockStep::deref(rule);
  m_fixInterval = data.m_fixInterval;
  m_fixTotalTime = data.m_fixDuration;
  // The first periodic hit waits one full interval rather than landing at time zero.
  m_fixIntervalNext = m_fixInterval > Fix64::Zero ? m_fixInterval : Fix64::Zero;
  for (const HitEffect& effect : data.m_listEffects) {
    m_effects.set(effect.m_id, effect.m_value);
    if (effect.m_id == kStatusEffect && target) {
      const int status = static_cast<int>(effect.m_value);
      target->setStatus(static_cast<Status>(status), 1);
      m_listRaisedStatus.push_back(status);
    }
  }
  // Built once here: later overlays change the effect table but leave this periodic record as it
  // is.
  m_hurtObject = SkillFix::makeHurtObject(rule, data.m_skillTargetBase->m_stHitEffects, target);
}

Buff::~Buff() = default;

void Buff::updateLogic(Fix64 dt) {
  if (m_bIsEnd) return;
  // Both tests read the time before this step is added: with the step of
  // raw 273 a one-second interval first fires on the seventeenth step.
  if (m_fixInterval > Fix64::Zero && m_fixTime >= m_fixIntervalNext) {
    eventOnInterval();
    // Advancing from the old deadline, not from the current time, keeps a late step from delaying
    // every later hit.
    m_fixIntervalNext += m_fixInterval;
  }
  // Tested after the hit and with a strict comparison: at interval 1, duration 3 and steps of 0.5,
  // the hit due at 3 still lands and the buff stops on the next step.
  if (m_fixTotalTime > Fix64::Zero && m_fixTime > m_fixTotalTime) {
    Stop();
    return;
  }
  m_fixTime += dt;
}

void Buff::eventOnInterval() {
  if (m_target) m_target->doHurt(m_hurtObject);
}

void Buff::overlay() {
  // Status effects are skipped because only the constructor raises counters and records them for
  // Stop.
  for (const HitEffect& effect : m_skillTarget->m_skillTargetBase->m_stHitEffects)
    if (effect.m_id != kStatusEffect) m_effects.set(effect.m_id, effect.m_value);
  m_fixTime = Fix64::Zero;
  // The deadline must restart with the clock; left at 5 for a one-second interval, the next hit
  // would come five seconds later.
  if (m_fixInterval > Fix64::Zero) m_fixIntervalNext = m_fixInterval;
  m_bIsEnd = false;
  ++m_nOverlayTimes;
}

void Buff::OverlayAndReset() {
  for (const HitEffect& effect : m_skillTarget->m_skillTargetBase->m_stHitEffects) {
    if (effect.m_id == kStatusEffect) continue;
    const Fix64* old = m_effects.get(effect.m_id);
    // A stored 10 with a row value of 5 becomes 15, then 20 on the next call; an absent effect
    // starts at the row value.
    m_effects.set(effect.m_id, old ? *old + effect.m_value : effect.m_value);
  }
  m_fixTime = Fix64::Zero;
  if (m_fixInterval > Fix64::Zero) m_fixIntervalNext = m_fixInterval;
  m_bIsEnd = false;
}

void Buff::Stop() {
  // There is no early return on the end flag: End sets it without lowering counters, so a Stop
  // after End still has that work to do.
  m_bIsEnd = true;
  // The record empties as the counters fall: a later stop (debuff removal or
  // death after the duration ran out) finds nothing left to lower.
  const std::vector<int> raised = std::move(m_listRaisedStatus);
  // A moved-from vector has unspecified contents, so it is cleared explicitly.
  m_listRaisedStatus.clear();
  if (m_target)
    for (int status : raised) m_target->setStatus(static_cast<Status>(status), -1);
  RemoveView();
}

Fix64 Buff::negativeHurt(Fix64 damage) {
  if (m_bIsEnd) return damage;
  Fix64* shield = m_effects.get(kShieldEffect);
  if (shield && *shield > Fix64::Zero) {
    *shield -= Fix64::One;
    // Charges count hits, not damage: a value of 3 absorbs three hits of whatever size, and the
    // third ends the buff yet still returns zero.
    if (*shield <= Fix64::Zero) Stop();
    return Fix64::Zero;
  }
  return damage;
}

Fix64 Buff::GetEffectValue(int effectId) const {
  const Fix64* value = m_effects.get(effectId);
  // With effect 3 at 20 and effect 41 at 5, asking for 3 gives 25 and asking for 41 gives 5; the
  // bonus counts even when 3 is absent.
  Fix64 result = value ? *value : Fix64::Zero;
  if (effectId == 3)
    if (const Fix64* bonus = m_effects.get(41)) result += *bonus;
  return result;
}

std::shared_ptr<BuffView> Buff::CreateView(const HitSkin& skin, BattleUnitObject* unit) {
  if (skin.IsNull() || skin.m_type != HitType::Buff || !unit) return nullptr;
  // On the unit view's model object, or on the unit's own object without one.
  SceneObjectHandle transform = unit->m_viewController ? unit->m_viewController->View() : SceneObjectHandle{};
  if (!transform) transform = unit->m_sceneObject;
  // The height comes from the buff's own target, not from the unit passed in; a buff without a
  // target uses 1.
  const float scale =
      m_target && m_target->m_unitBase ? static_cast<float>(m_target->m_unitBase->m_unitHeight) : 1.0f;
  return std::shared_ptr<BuffView>(BattleServices::Current().buffViews->Create(*this, skin, transform, unit, scale));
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

const std::vector<HitSkin>& Buff::Skin() const { return m_skillTarget->m_skillTargetBase->m_hitSkin; }

// Pictures stay out of the state: a headless battle makes none, so including them would split its
// digest from a client's.
void Buff::VisitState(StateVisitor& visitor) const {
  visitor.BeginObject("buff", buffId());
  visitor.Value("time", m_fixTime);
  visitor.Value("totalTime", m_fixTotalTime);
  visitor.Value("interval", m_fixInterval);
  visitor.Value("intervalNext", m_fixIntervalNext);
  visitor.Flag("end", m_bIsEnd);
  visitor.Value("overlayTimes", m_nOverlayTimes);
  visitor.Value("damage", m_hurtObject.m_fixDamage);
  visitor.Count("effects", m_effects.size());
  for (const auto& [id, value] : m_effects) {
    visitor.Value("effect.id", id);
    visitor.Value("effect.value", value);
  }
  visitor.EndObject();
}

}  // namespace HotFix_Common
