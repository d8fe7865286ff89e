// How a battle unit walks: its effective speed, its goal and path, one step
// per logic frame, and the separation of units standing on each other.
//
// The walking itself (path requests, following, separation) comes with the
// movement work; until then a unit asked to walk stays where it is and
// reports that it is blocked. Speed, the next-position rule and clearing a
// path are complete.

#include "battle/GameData.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/HaloOnUnit.h"
#include "combat/Halo.h"
#include "combat/SkillEffectData.h"
#include "pathfinding/AStarPath.h"
#include "pathfinding/PathRequestManager.h"

namespace HotFix_Common {

Fix64 BattleUnitObject::getMoveSpeed() {
  Fix64 speed = m_fixBaseMoveSpeed;
  if (const auto* add = m_dicEffects.get(18)) speed += (*add)->Value;
  if (const auto* mul = m_dicEffects.get(19)) speed = speed * (*mul)->Value;
  const Fix64 buffAdd = GetBuffEffectValue(18);
  if (buffAdd != Fix64::Zero) speed += buffAdd;
  const Fix64 buffPercent = GetBuffEffectValue(19);
  if (buffPercent != Fix64::Zero) speed = speed * (Fix64(100) + buffPercent) / Fix64(100);
  for (const auto& link : m_listHalo) {
    const Fix64 v = link->m_halo->GetEffectValue(19);
    if (v != Fix64::Zero) speed = speed * (Fix64(100) + v) / Fix64(100);
  }
  // Slowed below nothing still creeps on.
  if (speed < Fix64::Zero) speed = Fix64::FromRaw(409);
  return speed;
}

MoveResult BattleUnitObject::MoveToTarget(BattleUnitObject* /*target*/, Fix64 /*threshold*/, bool /*forceMove*/) {
  if (!CanMove()) return MoveResult::SUCCESS;
  return MoveResult::FAILURE;
}

MoveResult BattleUnitObject::MoveToPosition(FixVector3 /*position*/, Fix64 /*thresholdDistance*/) {
  if (!CanMove()) return MoveResult::SUCCESS;
  return MoveResult::FAILURE;
}

FindPathResult BattleUnitObject::FindPath(Fix64 /*thresholdDistance*/, bool /*forceMove*/) {
  return FindPathResult::FAILURE;
}

MoveResult BattleUnitObject::_FindPath(Fix64 /*threshold*/, bool /*forceMove*/) { return MoveResult::FAILURE; }

void BattleUnitObject::OnPathFound(const std::vector<FixVector3>& waypoints, bool pathSuccessful,
                                   Fix64 thresholdDistance) {
  // A failed search keeps the old path.
  if (pathSuccessful) m_path = std::make_unique<AStarPath>(waypoints, m_moveTargetStartPosition, thresholdDistance);
}

MoveResult BattleUnitObject::FollowPath(Fix64 /*thresholdDistance*/) { return MoveResult::FAILURE; }

FixVector3 BattleUnitObject::GetNextPosition(Fix64 distance, FixVector3 start, FixVector3 direction,
                                             bool changeDirection) const {
  const FixVector3 candidate = start + FixVector3(direction.x * distance, Fix64::Zero, direction.z * distance);
  if (PathRequestManager::CheckWalkable(candidate)) return candidate;
  if (!changeDirection) return FixVector3::Infinity;
  const FixVector3 alongX = start + FixVector3(direction.x * distance, Fix64::Zero, Fix64::Zero);
  if (PathRequestManager::CheckWalkable(alongX)) return alongX;
  const FixVector3 alongZ = start + FixVector3(Fix64::Zero, Fix64::Zero, direction.z * distance);
  if (PathRequestManager::CheckWalkable(alongZ)) return alongZ;
  return start;
}

void BattleUnitObject::ClearPath() {
  // A computer player steers its hero by goals and must hear that this one is over.
  if (m_type == CardType::Hero && m_player && m_player->m_bAiOpen)
    m_player->OnMovePositionFinish(m_moveTargetStartPosition);
  m_path.reset();
  m_moveTarget = nullptr;
  m_moveTargetStartPosition = FixVector3::Infinity;
  m_fixCurrentMoveSpeed = Fix64::Zero;
}

void BattleUnitObject::AdjustPosition() {
  if (m_type == CardType::Hero) AdvanceHurtWindows();
}

}  // namespace HotFix_Common
