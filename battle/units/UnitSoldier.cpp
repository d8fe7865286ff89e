/*
 * Runs a soldier's frame: it first fires the skills tied to entering battle and to the first
 * target in range, then either advances the running skill or attacks or moves. Movement works down
 * a list of goals, from the locked enemy through the lane, the hero's fight and the enemy hero to
 * following its own hero or walking to the enemy crystal, and the first goal that applies ends the
 * step. Heroes and buildings derive from it and reuse its skill handling, death and placement
 * helpers.
 */
#include "battle/units/UnitSoldier.h"

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/UnitWidthUtils.h"
#include "battle/players/Player.h"
#include "battle/ports/UnitController.h"
#include "battle/units/UnitHero.h"
#include "combat/SkillData.h"
#include "maps/MapObject.h"
#include "maps/MapPath.h"
#include "pathfinding/PathRequestManager.h"

namespace HotFix_Common {

namespace {

// A blocked spawn point is walked out of toward the hero only this near it.
constexpr Fix64 kRetrieveReach = Fix64(100);
constexpr int kRetrieveSteps = 20;

Fix64 widthOf(const BattleUnitObject& unit) { return unit.m_unitBase ? unit.m_unitBase->m_unitWidth : Fix64::Zero; }

}  // namespace

// A killed hero is treated like a missing one, so callers need a single null test.
UnitHero* UnitSoldier::livingHero() const {
  UnitHero* hero = m_player ? m_player->m_hero : nullptr;
  return hero && !hero->m_bKilled ? hero : nullptr;
}

// Moves pos itself, even when it fails, and flattens it to height zero. The direction is taken
// afresh each step and has length one, so 20 steps cover at most 20 units.
bool UnitSoldier::walkOutTowardHero(FixVector3& pos, const UnitHero& hero) const {
  for (int i = 0; i < kRetrieveSteps; ++i) {
    const FixVector3 toward = (hero.m_fixv3LogicPosition - pos).GetNormalized();
    pos = FixVector3(pos.x + toward.x, Fix64::Zero, pos.z + toward.z);
    if (PathRequestManager::CheckWalkable(pos)) return true;
  }
  return false;
}

FixVector3 UnitSoldier::RetrievePosition(FixVector3 pos) {
  if (PathRequestManager::CheckWalkable(FixVector3(pos.x, Fix64::Zero, pos.z))) return pos;
  const UnitHero* hero = livingHero();
  if (!hero || FixVector3::Distance(hero->m_fixv3LogicPosition, pos) > kRetrieveReach) return pos;
  if (walkOutTowardHero(pos, *hero)) return pos;
  // Reached when the walk found nothing: from 60 units away, 20 steps may all be blocked, and the
  // unit then lands on the hero's own position. Without a hero in reach the blocked point is
  // returned unchanged.
  return hero->m_fixv3LogicPosition;
}

void UnitSoldier::onCreate() {
  m_type = CardType::Soldier;
  m_movable = true;
  m_beAttacked = true;
  loadProperties();
  createView("unit");
}

// List order decides between several skills with the same trigger. The list keeps ownership of the
// skill returned, and null means the unit has none.
SkillData* UnitSoldier::firstSkillWithTrigger(SkillTriggerType trigger) const {
  for (const auto& skill : m_listSkills)
    if (skill->m_basicData->m_skillTrigger == trigger) return skill.get();
  return nullptr;
}

void UnitSoldier::PlaceInBattle() {
  BattleUnitObject::PlaceInBattle();
  // Once per unit: a unit that changes sides is placed again.
  if (m_bCreateSkillRelease) return;
  // Set before the cast, and also when there is no player or no such skill, so a later placement
  // cannot cast it.
  m_bCreateSkillRelease = true;
  if (m_player)
    if (SkillData* skill = firstSkillWithTrigger(SkillTriggerType::OnCreate)) doSkill(skill, nullptr, nullptr);
}

// Two one-time events, each guarded by its own flag: the first target in vision puts the unit in
// battle, the first target in normal attack range starts its attack.
void UnitSoldier::onEnterBattle() {
  if (!m_bInBattle && m_toNearstInVision.m_target) {
    for (const auto& skill : m_listSkills) {
      if (skill->m_basicData->m_skillCDType == CDType::Delay) skill->StartCoolDown();
      if (skill->m_basicData->m_skillTrigger == SkillTriggerType::OnEnter) {
        doSkill(skill.get(), nullptr, nullptr);
        break;
      }
    }
    m_bInBattle = true;
  }
  if (!m_bStartAttack && GameData::g_troopManager &&
      GameData::g_troopManager->getNearestTargetInSkillRange(this, m_normalAttack).m_target) {
    if (SkillData* skill = firstSkillWithTrigger(SkillTriggerType::OnStartAttack)) doSkill(skill, nullptr, nullptr);
    // Set even without a matching skill, which also ends the range search on later frames.
    m_bStartAttack = true;
  }
}

void UnitSoldier::stepCurrentSkill(Fix64 dt) {
  // The hero's step calls this without testing for a skill, so the empty case has to end here.
  if (!m_currentSkill) return;
  SkillData* skill = m_currentSkill;
  skill->updateLogic(dt);
  // The step may have stopped the skill and cleared it already.
  if (m_currentSkill == skill && skill->m_bCompleted) m_currentSkill = nullptr;
}

void UnitSoldier::OnLogic(Fix64 dt) {
  // Comes first because a skill it starts can become the current one, and the test below then
  // steps that skill instead of moving.
  onEnterBattle();
  if (!m_currentSkill)
    doAttackOrMove(dt);
  else
    stepCurrentSkill(dt);
}

void UnitSoldier::updateAfterRender(Fix64 /*dt*/) {}

void UnitSoldier::onDie() {
  // The running skill is stopped before the death skill starts; the other way round, the stop
  // would come after the death skill had begun.
  stopSkill();
  if (SkillData* skill = firstSkillWithTrigger(SkillTriggerType::OnDie)) doSkill(skill, nullptr, nullptr);
  if (m_viewController) m_viewController->OnDie();
}

void UnitSoldier::ClearPath() {
  BattleUnitObject::ClearPath();
  // Infinity means no lane point is being walked to, so the next lane step starts again from the
  // path's current point.
  m_lockPathPoint = FixVector3::Infinity;
}

void UnitSoldier::moveToEnemyCrystalOrFollow() {
  BattleUnitObject* crystal = nullptr;
  if (m_player && m_player->m_troop)
    crystal = LockStep::deref(GameData::g_map).GetEnemyCrystal(m_player->m_troop->m_troopId);
  // Also the case for a unit without a player or troop. FollowHero in turn stands still without a
  // living hero, so the fallback ends there.
  if (!crystal) {
    FollowHero();
    return;
  }
  MoveToTarget(crystal, GameData::g_fixMoveCompletedThreshold, false);
}

void UnitSoldier::doAttackOrMove(Fix64 /*dt*/) {
  // A unit that may strike now stands for it.
  if (checkSkillCanRelease(getNormalAttackSkill())) {
    m_fixCurrentMoveSpeed = Fix64::Zero;
  } else {
    const int id = unitId();
    // These two unit ids also stand still for their main attack, not just the normal one.
    if ((id == 608 || id == 640) && checkSkillCanRelease(getMainAttackSkill())) m_fixCurrentMoveSpeed = Fix64::Zero;
  }

  // Attacking is tried before the movement test, so a unit that cannot move still strikes.
  if ((CanAttack() && Attack(true)) || !CanMove()) return;

  // The unit it is locked on: stand when touching it, else walk to it.
  if (BattleUnitObject* locked = m_lockedAttackUnit) {
    // Sides are compared by troop, so a unit of another player in the same troop is no enemy.
    const bool enemy = locked->m_player && m_player && locked->m_player->m_troop != m_player->m_troop;
    if (!locked->m_bKilled && !locked->checkStatus(Status::Invisible) && enemy) {
      const FixVector2 polar = UnitWidthUtils::PolarCoordinate(m_fixv3LogicPosition, locked->m_fixv3LogicPosition);
      const CardType type = locked->m_unitBase ? locked->m_unitBase->m_unitType : CardType::none;
      // Touching depends on both widths: with widths 1 and 2 and a scale of 1, the unit stands at
      // a distance of 3 or less.
      if (polar.x <= (widthOf(*this) + widthOf(*locked)) * UnitWidthUtils::WidthScale(polar, type)) return;
      MoveToTarget(locked, GameData::g_fixMoveCompletedThreshold, false);
      return;
    }
    // A dead, invisible or no longer hostile target is let go, and the step carries on with the
    // lane in the same frame.
    setLockedAttackUnit(nullptr);
  }

  // The lane: to its current point, then on to the next.
  if (m_mapPath) {
    const FixVector3 current = m_mapPath->Current();
    if (!FixVector3::IsInfinity(current)) {
      // The first successful move stores the point, and later frames walk to the stored one. On
      // arrival it is cleared and the path advances, so the next point is taken up a frame later.
      // An infinite current point means the lane has nothing more to give.
      if (FixVector3::IsInfinity(m_lockPathPoint)) {
        const MoveResult result = MoveToPosition(current, Fix64::Zero);
        if (result == MoveResult::SUCCESS) {
          m_lockPathPoint = current;
          return;
        }
        if (result != MoveResult::ARRIVED) return;
      } else if (MoveToPosition(m_lockPathPoint, Fix64::Zero) != MoveResult::ARRIVED) {
        return;
      }
      m_lockPathPoint = FixVector3::Infinity;
      m_mapPath->Next();
      return;
    }
  }

  // Joins the fight of its hero.
  if (UnitHero* hero = livingHero()) {
    const TargetObject target = hero->GetNearestUnitInVision();
    // The target was chosen for the hero, so this unit checks for itself whether it can attack it.
    if (target.m_target && CheckCanAttackUnit(target.m_target)) {
      MoveToTarget(target.m_target, GameData::g_fixMoveCompletedThreshold, false);
      return;
    }
  }

  if (m_bMoveToEmenyHero) {
    const std::vector<Player*> enemies =
        LockStep::deref(GameData::g_troopManager).getEnemyPlayer(m_player ? m_player->m_troop : nullptr, true);
    UnitHero* enemyHero = enemies.empty() ? nullptr : enemies.front()->m_hero;
    if (!enemyHero || enemyHero->checkStatus(Status::Invisible)) {
      moveToEnemyCrystalOrFollow();
      return;
    }
    MoveToTarget(enemyHero, GameData::g_fixMoveCompletedThreshold, false);
    return;
  }

  // Only units with a maker go on past here; the others stay with their hero.
  if (!m_maker) {
    FollowHero();
    return;
  }
  // A made unit keeps its distance from the hero, or heads for the enemy's crystal.
  if (UnitHero* hero = livingHero()) {
    MoveToTarget(hero, GameData::g_fixFollowDistance, false);
    return;
  }
  moveToEnemyCrystalOrFollow();
}

void UnitSoldier::FollowHero() {
  UnitHero* hero = livingHero();
  if (!hero) {
    m_fixCurrentMoveSpeed = Fix64::Zero;
    return;
  }
  const Fix64 d = FixVector3::Distance(m_fixv3LogicPosition, hero->m_fixv3LogicPosition);
  // Two distances keep the unit from starting and stopping on the spot. If they were 5 to start
  // and 3 to stop, then at 4 a standing unit would stay and a walking one would go on until 3.
  if (m_fixCurrentMoveSpeed == Fix64::Zero) {
    if (d <= GameData::g_fixFollowDistance) return;
  } else if (d <= GameData::g_fixFollowCompleteDistance) {
    ClearPath();
    return;
  }
  MoveToTarget(hero, GameData::g_fixFollowCompleteDistance, false);
}

}  // namespace HotFix_Common
