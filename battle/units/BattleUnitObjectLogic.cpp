// The frame step of a battle unit, its choice of targets, which skill it casts
// and when a skill may be released.

#include <string>

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/TroopManagerNear.h"
#include "battle/players/Player.h"
#include "battle/ports/LogTools.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/Buff.h"
#include "combat/Halo.h"
#include "combat/HaloOnUnit.h"
#include "combat/SkillData.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"
#include "pathfinding/PathRequestManager.h"

namespace HotFix_Common {

namespace {

// A knock-back ends once its halved speed falls below 0.1.
constexpr Fix64 kBeatBackEndSpeed = Fix64::FromRaw(409);

}  // namespace

// Each early return holds back everything after it, so a delayed unit is not even knocked back and
// a killed one gets no buffs or targets. Halo debuff removal stands first and so runs for
// treasures and delayed units as well.
void BattleUnitObject::updateLogic(Fix64 dt) {
  // By index: removing debuffs never changes the halo links, but a link
  // list that grew would still be walked safely.
  for (std::size_t i = 0; i < m_listHalo.size(); ++i)
    if (m_listHalo[i]->m_halo->CanRemoveDebuff()) RemoveDebuff();

  if (m_type == CardType::Treasure) return;

  // Counted in calls, not in seconds: a value of 3 skips three calls, and the fourth runs on.
  if (m_nDelayInBattle > 0) {
    --m_nDelayInBattle;
    return;
  }

  m_fixAttackSpeed = GetAttackRatio();

  // The step uses the speed from before the halving. From speed 1 the unit moves at 1, 0.5, 0.25
  // and 0.125; the next half, 0.0625, is under the limit and ends the knock-back after four
  // frames. The path goes too, since the unit has been moved off it.
  if (m_beatBackData) {
    const FixVector3 next = PathRequestManager::GetNewPosition(m_fixv3LogicPosition, m_beatBackData->m_direction,
                                                               m_beatBackData->m_speed * dt);
    m_beatBackData->m_speed = m_beatBackData->m_speed / 2;
    if (m_beatBackData->m_speed < kBeatBackEndSpeed) {
      m_beatBackData.reset();
      ClearPath();
    }
    SetLogicPosition(next, false);
  }

  m_bAdjusted = false;

  if (!m_bInited) {
    m_bInited = true;
    return;
  }

  if (m_bKilled) {
    if (m_currentSkill) m_currentSkill->updateLogic(dt);
    return;
  }

  // By index, re-reading the count: a buff's periodic hit may add buffs.
  for (std::size_t i = 0; i < m_listBuff.size(); ++i) m_listBuff[i]->updateLogic(dt);
  checkIsDead();
  if (m_bKilled) return;

  std::optional<TargetObject> inVision;
  if (GameData::g_troopManager) inVision = GameData::g_troopManager->getNearestTargetInVision(this, Fix64::Zero);
  m_toNearstInVision = inVision.value_or(TargetObject());
  // Marks since when some target has been in vision without a break. A change from one target to
  // another keeps the time; a frame with none sets it back to zero.
  if (!m_toNearstInVision.m_target)
    m_fixTargetInVisionLogicTime = Fix64::Zero;
  else if (m_fixTargetInVisionLogicTime == Fix64::Zero)
    m_fixTargetInVisionLogicTime = GameData::g_fixGameLogicTime;

  // A running skill keeps the lock from changing here. Otherwise the nearest target is locked if
  // it is within vision distance; beyond that, a lock on it is kept and a lock on anything else is
  // dropped.
  if ((!m_currentSkill || m_currentSkill->m_bCompleted) && m_toNearstInVision.m_target) {
    if (m_toNearstInVision.m_distance <= m_fixVisionDistance)
      setLockedAttackUnit(m_toNearstInVision.m_target);
    else if (m_lockedAttackUnit != m_toNearstInVision.m_target)
      setLockedAttackUnit(nullptr);
  }

  OnLogic(dt);

  m_fixActuallyDuration += dt;
  if (!(statusCount(Status::AttackDisabled) > 0) && !m_beatBackData) m_fixDuration += dt;

  // Backwards, so that an erase shifts only entries already tested: going forward, erasing the
  // second of three would skip the third. Run last, so a buff that ends this frame was still in
  // the list during OnLogic.
  for (std::size_t i = m_listBuff.size(); i-- > 0;)
    if (m_listBuff[i]->isEnd()) m_listBuff.erase(m_listBuff.begin() + static_cast<std::ptrdiff_t>(i));
}

TargetObject BattleUnitObject::getNearestUnit(const std::vector<Troop*>& troops, Fix64 vision) const {
  if (!m_normalAttack) return TargetObject();
  const bool antiStealth = m_unitBase && m_unitBase->m_unitAntiStealth;
  // Strictly nearer only: the first unit met keeps a tie.
  NearestInWalk nearest;
  const auto visit = [&](BattleUnitObject* unit, std::uint64_t order) {
    if (!unit->canBeAttacked()) return;
    if (unit->checkStatus(Status::Invisible) && !antiStealth) return;
    if (!CheckCanAttackUnit(unit)) return;
    const Fix64 squared = FixVector3::SqrMagnitude(m_fixv3LogicPosition - unit->m_fixv3LogicPosition);
    if (Fix64::SqrtAbove(squared, vision) || nearest.SurelyLoses(squared, order)) return;
    const Fix64 d = Fix64::Sqrt(squared);
    if (d <= vision) nearest.Offer(unit, d, order);
  };
  if (TroopManager* manager = GameData::g_troopManager)
    manager->VisitUnits(troops, m_fixv3LogicPosition, vision, visit);
  else
    VisitInWalk(troops, visit);
  return nearest.best;
}

SkillData* BattleUnitObject::getMainAttackSkill() const {
  return m_listSkills.size() == 2 ? m_listSkills[1].get() : nullptr;
}

// With exactly two skills the second is preferred, and the first stands in while skills are
// disabled. With any other number the first is returned, whether skills are disabled or not.
SkillData* BattleUnitObject::getAttackSkill() const {
  if (statusCount(Status::AttackDisabled) > 0) return nullptr;
  if (m_listSkills.size() != 2) return m_listSkills.empty() ? nullptr : m_listSkills.front().get();
  return statusCount(Status::SkillDisabled) > 0 ? m_listSkills[0].get() : m_listSkills[1].get();
}

// More than a test: it clears the skill's start target at once and, when a target in range is
// found, sets it and turns the unit. A true result can still leave the start target null, as for
// magic, halo and self-targeted skills.
bool BattleUnitObject::checkSkillCanRelease(SkillData* skill) {
  if (!skill) return false;
  skill->m_startTarget = nullptr;
  if (!skill->canRelease()) return false;
  if (m_type == CardType::Magic) return true;

  switch (skill->m_basicData->m_skillTrigger) {
    case SkillTriggerType::Always:
      break;
    case SkillTriggerType::InBattle:
      if (!m_toNearstInVision.m_target) return false;
      break;
    default:
      return false;
  }

  if (skill->m_basicData->getMainTarget().m_stCatalog == SkillTargetCatalog::Halo ||
      LockStep::deref(skill->getMainTarget()).m_skillTargetBase->m_stTarget == TargetType::Self)
    return true;

  const TargetObject target = LockStep::deref(GameData::g_troopManager).getNearestTargetInSkillRange(this, skill);
  if (!target.m_target) return false;

  const Fix64 d = target.m_distance;
  const Fix64 reach = skill->m_fixAttackDistance;
  bool inRange;
  // Reach is exclusive: a target exactly at it is refused. Skill 90 also needs a distance of 2 or
  // less, so with a reach of 5 it fires at 2 but not at 3. Skills 69 and 35 do not look at their
  // own reach here.
  switch (skill->m_basicData->m_skillId) {
    case 90:
      inRange = d <= Fix64(2) && reach > d;
      break;
    case 69:
    case 35:
      // These fire only at targets beyond the unit's normal reach.
      inRange = d > m_fixAttackDistance;
      break;
    default:
      inRange = reach > d;
      break;
  }
  if (!inRange) return false;

  m_v3CurrentFaceDirection = (target.m_target->m_fixv3LogicPosition - m_fixv3LogicPosition).GetNormalized();
  skill->m_startTarget = target.m_target;
  return true;
}

// The path is dropped before the test, so the unit stops even when no skill starts. m_currentSkill
// is set last: it is still null when start is called.
void BattleUnitObject::doSkill(SkillData* skill, const TargetObject* target, Player* replaceMaker) {
  ClearPath();
  if (!skill || m_currentSkill) return;
  skill->start(target, replaceMaker);
  if (OnSkillStart)
    OnSkillStart(nullptr, skill->m_startTarget, skill);
  else if (m_viewController)
    // A view that did not bind its notices; headless there is no view to tell.
    LogTools::LogError("OnSkillStart is null " + m_strUniqueId);
  m_currentSkill = skill;
}

// True can also mean that an earlier skill is still running; doAttackOrMove then does not walk the
// unit.
bool BattleUnitObject::Attack(bool skill) {
  if (m_currentSkill) return true;
  SkillData* chosen = nullptr;
  // The release test runs before the knock-back test: its start target and
  // facing are set even when the knock-back then refuses the skill.
  if (skill && m_listSkills.size() >= 2 && !(statusCount(Status::SkillDisabled) > 0) &&
      checkSkillCanRelease(m_listSkills[1].get()) && !m_beatBackData)
    chosen = m_listSkills[1].get();
  else if (!m_listSkills.empty() && checkSkillCanRelease(m_listSkills[0].get()))
    chosen = m_listSkills[0].get();
  else
    return false;
  doSkill(chosen, nullptr, nullptr);
  return true;
}

void BattleUnitObject::doAttackOrMove(Fix64 /*dt*/) {
  if (Attack(true)) return;
  if (m_player)
    if (BattleUnitObject* hero = m_player->heroUnit())
      MoveToTarget(hero, GameData::g_fixMoveCompletedThreshold, false);
}

}  // namespace HotFix_Common
