/*
 * Runs one skill of a unit from cast to end and keeps its cooldown. The constructor works card
 * level bonuses into the times and builds the rules, start() resets the cast and starts them,
 * updateLogic() ticks them, and Stop() closes the cast once the total time is reached. Two clocks
 * are used: the cast clock, which runs at attack speed, and the unit's m_fixDuration, against
 * which the next release is compared.
 */
#include "combat/SkillData.h"

#include "battle/OrderedMap.h"
#include "battle/defs/CardLevelEffect.h"
#include "battle/defs/SkillBase.h"
#include "battle/ports/UnitController.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/SkillTargetData.h"

namespace HotFix_Common {

SkillData::SkillData(BattleUnitObject* unit, const SkillBase* row, const CardLevelEffect* cardLevelEffect)
    : m_unit(unit), m_basicData(row) {
  const SkillBase& skill = LockStep::deref(row);
  m_fixBaseCooldown = skill.m_skillCoolDown;
  m_fixAttackDistance = skill.m_skillAtkDistance;
  // A distance of 0 in the row means the unit's own attack distance.
  if (m_fixAttackDistance == Fix64::Zero && unit) m_fixAttackDistance = unit->m_fixAttackDistance;
  m_fixTotalTime = skill.m_skillTotalFrames;

  // Bonuses by rule id, then by effect id, each map in the order the bonuses come.
  OrderedMap<int, SkillTargetData::BonusMap> bonuses;
  if (cardLevelEffect) {
    for (const LevelEffect_Skill& bonus : cardLevelEffect->m_effectSkill) {
      if (bonus.m_type != skill.m_skillCatalog) continue;
      SkillTargetData::BonusMap& byEffect = bonuses[bonus.m_target];
      // Bonuses with the same rule and effect id add up: 10 and 15 give 25. Ids 20 and 22 are
      // stored here as well as changing the skill's times below.
      byEffect[bonus.m_id] += bonus.m_value;
      if (bonus.m_id == 22) m_fixBaseCooldown += bonus.m_value;
      // A bonus of 3 makes the cast 3 longer and lowers m_fixSkillBefore by 3; a negative one does
      // the reverse.
      if (bonus.m_id == 20) {
        m_fixTotalTime += Fix64(bonus.m_value);
        m_fixSkillBefore -= Fix64(bonus.m_value);
      }
    }
  }

  for (const SkillTargetBase& rule : skill.m_skillTargets) {
    auto data = std::make_unique<SkillTargetData>(this, &rule, bonuses.get(rule.m_stTargetId));
    if (rule.m_stParentId == 0) {
      m_skillTargets.push_back(std::move(data));
      continue;
    }
    // Only top-level rules take children; a rule whose parent is a child, is
    // missing or comes later is dropped.
    for (auto& parent : m_skillTargets) {
      if (parent->m_skillTargetBase->m_stTargetId == rule.m_stParentId) {
        parent->AddChildTarget(std::move(data));
        // The loop has to end here: data has been moved into the parent, and a further match would
        // pass on an empty pointer.
        break;
      }
    }
  }

  // The skill is ready from the moment it is built, without waiting out a first cooldown.
  if (skill.m_skillCDType == CDType::Immediately) m_fixNext = unitClock();
}

SkillData::~SkillData() = default;

Fix64 SkillData::unitClock() const { return m_unit ? m_unit->m_fixDuration : Fix64::Zero; }

void SkillData::start(const TargetObject* target, Player* replaceMaker) {
  m_bCompleted = false;
  m_bAudioPlayed = false;
  m_bSkillSkinShowed = false;
  m_fixAccumilatedTime = Fix64::Zero;
  showSkillPictureIfDue();
  if (m_basicData->m_skillCoolDown > 0) {
    const Fix64 speed = m_unit ? m_unit->m_fixAttackSpeed : Fix64::One;
    // The cooldown counts from the end of the cast, and attack speed shortens only the cast part:
    // clock 100, cooldown 20, total time 10 and speed 2 give 100 + 20 + 5 = 125.
    m_fixNext = unitClock() + Fix64(m_fixBaseCooldown) + m_fixTotalTime / speed;
  }
  for (auto& rule : m_skillTargets) rule->start(target, replaceMaker);
}

void SkillData::updateLogic(Fix64 dt) {
  const Fix64 speed = m_unit ? m_unit->m_fixAttackSpeed : Fix64::One;
  // At speed 2 a step of 0.1 advances the cast by 0.2, so a total time of 10 passes in 5.
  m_fixAccumilatedTime += dt * speed;
  if (!m_bSkillSkinShowed) showSkillPictureIfDue();
  // A werewolf's transformation waits while its attack is disabled.
  if (m_basicData->m_skillId == 100 && m_unit && m_unit->checkStatus(Status::AttackDisabled)) {
    // The cast clock has already moved on in this step, so the end moves too; at attack speed 1
    // the time left stays the same.
    m_fixTotalTime += dt;
    for (auto& rule : m_skillTargets) rule->LateHurtTime(dt);
  }
  for (auto& rule : m_skillTargets) rule->tick(m_fixAccumilatedTime);
  // The sound cue reads the clock as a float; it only plays on a view.
  if (!m_bAudioPlayed && m_basicData->m_skillAudio &&
      static_cast<float>(m_fixAccumilatedTime) >= m_basicData->m_skillAudio->m_fAtTime &&
      !m_basicData->m_skillAudio->m_strAudio.empty()) {
    if (m_unit && m_unit->m_viewController) m_unit->m_viewController->PlaySound(m_basicData->m_skillAudio->m_strAudio);
    // Set even when there is no view to play on, so the cue is tried once per cast.
    m_bAudioPlayed = true;
  }
  // Comes after the ticks, so the rules still see the final time before they are stopped.
  if (m_fixAccumilatedTime >= m_fixTotalTime) Stop();
}

void SkillData::showSkillPictureIfDue() {
  const SkillControllerData* settings = m_basicData->skillControllerData();
  if (!settings || static_cast<float>(m_fixAccumilatedTime) < settings->skin_delay) return;
  // Set before the checks below, so once the delay has passed the attempt is not repeated, even if
  // nothing could be shown.
  m_bSkillSkinShowed = true;
  if (settings->skin.empty() || !m_unit || !m_unit->m_viewController || !m_skillView) return;
  // At the caster, or at the start target (none: nothing is shown).
  if (settings->pos == PosType::TARGET && !m_startTarget) return;
  Scene& scene = Scene::Current();
  // A start target without a view falls back to the caster's object.
  scene.SetParent(m_skillView, settings->pos == PosType::TARGET && m_startTarget->m_viewController
                                   ? m_startTarget->m_viewController->HitPoint()
                                   : m_unit->m_sceneObject);
  scene.SetLocalPosition(m_skillView, Vector3f{});
  scene.SetActive(m_skillView, true);
}

void SkillData::Stop() {
  m_bCompleted = true;
  bool acted = false;
  for (auto& rule : m_skillTargets) {
    rule->stop();
    if (rule->m_nHurtIndex != 0) acted = true;
  }
  // Called after the skill is marked completed and its rules are stopped, so the handler finds the
  // cast closed.
  if (m_unit && m_unit->OnSkillEnd) m_unit->OnSkillEnd();
  // The picture is destroyed here only if no top-level rule has a hurt index other than 0;
  // otherwise it is left in place. The handle is emptied with it, because showSkillPictureIfDue
  // tests it.
  if (m_skillView && !acted) {
    Scene::Current().Destroy(m_skillView);
    m_skillView = {};
  }
}

bool SkillData::canRelease() const {
  // Without a cooldown in the row m_fixNext is not consulted; otherwise the skill is ready from
  // the exact moment the clock reaches it.
  if (m_basicData->m_skillCoolDown <= 0) return true;
  return !Fix64::IsInfinity(m_fixNext) && m_fixNext <= unitClock();
}

void SkillData::StartCoolDown() {
  m_fixNext = unitClock();
  // Unlike start(), this adds no cast time: clock 50 and cooldown 20 give 70, or 50 for the
  // Immediately type.
  if (m_basicData->m_skillCDType != CDType::Immediately) m_fixNext += Fix64(m_fixBaseCooldown);
}

bool SkillData::checkBreak(BreakType type) const {
  // The break kinds are used as bit values as they stand (BeatBack 3 needs both bits).
  const int mask = m_basicData->m_skillBreakType;
  const int bits = static_cast<int>(type);
  // All bits of the type must be in the mask: for BeatBack, mask 1 gives 1 & 3 = 1 and fails,
  // while mask 3 passes. A mask of 0 lets nothing break the skill.
  return mask != 0 && (mask & bits) == bits;
}

void SkillData::resetCooldown(BreakType type) {
  // The full cooldown starts again from now, replacing the time start() had set, cast part
  // included.
  if (checkBreak(type) && m_basicData->m_skillCoolDown > 0 && m_basicData->m_skillBreakCD == BreakCD::Reset)
    m_fixNext = unitClock() + Fix64(m_fixBaseCooldown);
}

void SkillData::Clear() {
  for (auto& rule : m_skillTargets) rule->Clear();
}

void SkillData::Destory() {
  for (auto& rule : m_skillTargets) rule->Destory();
}

SkillTargetData* SkillData::getMainTarget() const {
  // The first top-level rule in table order; the skill keeps ownership, so the pointer must not
  // outlive it.
  return m_skillTargets.empty() ? nullptr : m_skillTargets.front().get();
}

void SkillData::InitSkillAnimation() {
  // The picture is loaded only for a unit with a view; headless there is none.
  m_bSkillSkinShowed = true;
}

}  // namespace HotFix_Common
