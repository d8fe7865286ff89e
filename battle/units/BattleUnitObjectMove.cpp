// How a battle unit walks: its effective speed, its goal and path, one step
// per logic frame, and the separation of units standing on each other.
//
// Paths are searched synchronously (PathRequestManager::RequestPathSync), in
// the frame that asks for them, so every client walks the same path from the
// same frame on. A search runs only when the goal is new or has moved by more
// than 1; otherwise the unit keeps following the path it has.

#include <algorithm>

#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "battle/UnitWidthUtils.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/Halo.h"
#include "combat/HaloOnUnit.h"
#include "combat/SkillEffectData.h"
#include "pathfinding/AStarPath.h"
#include "pathfinding/PathRequest.h"
#include "pathfinding/PathRequestManager.h"

namespace HotFix_Common {

namespace {

// A goal that moved this far or less keeps the path found for it.
constexpr Fix64 kGoalShift = Fix64::One;

// Armour bit 16: a unit that carries it neither pushes nor is pushed.
constexpr int kNoPushArmour = 16;

int armourOf(const BattleUnitObject& unit) { return unit.m_unitBase ? unit.m_unitBase->m_unitArmor : 0; }

Fix64 bodyWidthOf(const BattleUnitObject& unit) {
  return unit.m_unitBase ? unit.m_unitBase->m_unitBodyWidth : Fix64::Zero;
}

CardType rowTypeOf(const BattleUnitObject& unit) {
  return unit.m_unitBase ? unit.m_unitBase->m_unitType : CardType::none;
}

}  // namespace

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

MoveResult BattleUnitObject::MoveToTarget(BattleUnitObject* target, Fix64 threshold, bool forceMove) {
  if (!CanMove()) return MoveResult::SUCCESS;
  const FixVector3 goal = LockStep::deref(target).m_fixv3LogicPosition;
  if (!m_moveTarget || m_moveTarget != target) {
    m_moveTarget = target;
    m_moveTargetStartPosition = goal;
    return _FindPath(threshold, forceMove);
  }
  if (FixVector3::Distance(goal, m_moveTargetStartPosition) <= kGoalShift) return FollowPath(threshold);
  m_moveTargetStartPosition = goal;
  if (_FindPath(threshold, forceMove) != MoveResult::SUCCESS) return MoveResult::ARRIVED;
  FollowPath(threshold);
  return MoveResult::SUCCESS;
}

MoveResult BattleUnitObject::MoveToPosition(FixVector3 position, Fix64 thresholdDistance) {
  if (!CanMove()) return MoveResult::SUCCESS;
  m_moveTarget = nullptr;
  if (!FixVector3::IsInfinity(m_moveTargetStartPosition) &&
      FixVector3::Distance(m_moveTargetStartPosition, position) <= kGoalShift)
    return FollowPath(thresholdDistance);
  m_moveTargetStartPosition = position;
  if (FindPath(thresholdDistance) == FindPathResult::ARRIVED) {
    ClearPath();
    return MoveResult::ARRIVED;
  }
  return MoveResult::SUCCESS;
}

FindPathResult BattleUnitObject::FindPath(Fix64 thresholdDistance, bool /*forceMove*/) {
  if (FixVector3::Distance(m_fixv3LogicPosition, m_moveTargetStartPosition) <= thresholdDistance)
    return FindPathResult::ARRIVED;
  m_nPathIndex = 0;
  // Answered inside this call: the path is part of this frame on every client.
  PathRequest request;
  request.pathStart = m_fixv3LogicPosition;
  request.pathEnd = m_moveTargetStartPosition;
  const PathResult result = PathRequestManager::RequestPathSync(request);
  OnPathFound(result.path, result.success, thresholdDistance);
  return FindPathResult::SUCCESS;
}

MoveResult BattleUnitObject::_FindPath(Fix64 threshold, bool forceMove) {
  if (FindPath(threshold, forceMove) != FindPathResult::ARRIVED) return MoveResult::SUCCESS;
  if (m_player) m_player->OnMovePositionFinish(m_moveTargetStartPosition);
  m_moveTarget = nullptr;
  m_moveTargetStartPosition = FixVector3::Infinity;
  return MoveResult::ARRIVED;
}

void BattleUnitObject::OnPathFound(const std::vector<FixVector3>& waypoints, bool pathSuccessful,
                                   Fix64 thresholdDistance) {
  // A failed search keeps the old path.
  if (pathSuccessful) m_path = std::make_unique<AStarPath>(waypoints, m_moveTargetStartPosition, thresholdDistance);
}

MoveResult BattleUnitObject::FollowPath(Fix64 thresholdDistance) {
  if (!m_path) return static_cast<MoveResult>(FindPath(thresholdDistance));

  m_fixCurrentMoveSpeed = getMoveSpeed();
  const Fix64 step = m_fixCurrentMoveSpeed * GameData::g_fixFrameLen;
  const std::vector<FixVector3>& points = m_path->lookPoints;
  const Fix64 e = FixVector3::Distance(m_fixv3LogicPosition, LockStep::checkedIndex(points, m_nPathIndex));

  const auto arrive = [this] {
    ClearPath();
    m_fixCurrentMoveSpeed = Fix64::Zero;
    ResetSkillCoolDown(BreakType::Move);
    return MoveResult::ARRIVED;
  };

  if (thresholdDistance > Fix64::Zero &&
      FixVector3::Distance(m_fixv3LogicPosition, LockStep::checkedIndex(points, m_path->finishLineIndex)) <
          thresholdDistance)
    return arrive();

  if (m_nPathIndex == m_path->finishLineIndex) {
    if (thresholdDistance == Fix64::Zero) {
      if (step >= e) {
        // The last step lands exactly on the goal rather than near it.
        SetLogicPosition(points[static_cast<std::size_t>(m_nPathIndex)], true);
        return arrive();
      }
    } else if (e < thresholdDistance) {
      return arrive();
    }
  } else if (e < step) {
    ++m_nPathIndex;
  }

  const FixVector3 direction =
      (LockStep::checkedIndex(points, m_nPathIndex) - m_fixv3LogicPosition).GetNormalized();
  m_v3CurrentFaceDirection = direction;
  const FixVector3 next = GetNextPosition(step, m_fixv3LogicPosition, direction, true);
  if (next.x == m_fixv3LogicPosition.x && next.z == m_fixv3LogicPosition.z) return MoveResult::FAILURE;
  SetLogicPosition(next, true);
  ResetHalo();
  ResetSkillCoolDown(BreakType::Move);
  return MoveResult::SUCCESS;
}

FixVector3 BattleUnitObject::GetNextPosition(Fix64 distance, FixVector3 start, FixVector3 direction,
                                             bool changeDirection) const {
  const FixVector3 candidate = start + FixVector3(direction.x * distance, Fix64::Zero, direction.z * distance);
  if (PathRequestManager::CheckWalkable(candidate)) return candidate;
  if (!changeDirection) return FixVector3::Infinity;
  // Blocked ahead: slide along the wall on one axis.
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
  // A unit that walked this frame, or was pushed already, pushes nobody.
  if (m_fixCurrentMoveSpeed > Fix64::Zero || m_bAdjusted) return;
  const bool pusher = m_type == CardType::Soldier || m_type == CardType::Hero || unitId() == 2001;
  if (!pusher || (armourOf(*this) & kNoPushArmour) != 0) return;

  TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  const Fix64 frameLen = GameData::g_fixFrameLen;
  const Fix64 ownBodyWidth = bodyWidthOf(*this);
  const Fix64 ownSpeed = m_unitBase ? m_unitBase->m_unitMoveSpeed : Fix64::Zero;
  // The list is the frame's cache; nothing here adds to or removes from it.
  const std::vector<BattleUnitObject*>& movable = troops.getMovableUnitList();
  for (BattleUnitObject* other : movable) {
    if (other == this || other->m_bKilled || (armourOf(*other) & kNoPushArmour) != 0 || other->m_bAdjusted ||
        other->m_path)
      continue;
    // A hero does not push its own player's units aside.
    if (m_type == CardType::Hero && other->m_player == m_player) continue;

    const FixVector3 o = other->m_fixv3LogicPosition;
    const FixVector3 u = m_fixv3LogicPosition;
    const Fix64 otherBodyWidth = bodyWidthOf(*other);
    const Fix64 s = otherBodyWidth + ownBodyWidth;
    if (Fix64::Abs(o.x - u.x) > s || Fix64::Abs(o.z - u.z) > s) continue;

    const FixVector2 polar = UnitWidthUtils::PolarCoordinate(o, u);
    const Fix64 need = otherBodyWidth * UnitWidthUtils::WidthScale(polar, rowTypeOf(*other)) +
                       ownBodyWidth * UnitWidthUtils::WidthScale(polar, rowTypeOf(*this));
    if (!(polar.x < need)) continue;

    const Fix64 overlap = need - polar.x;
    FixVector3 direction = (o - u).GetNormalized();
    // Two units on one spot part along a fixed diagonal, alike on every client.
    if (direction == FixVector3::Zero) direction = FixVector3(1, 0, 1);
    FixVector3 push(direction.x * overlap / 2, Fix64::Zero, direction.z * overlap / 2);

    if (push != FixVector3::Zero) {
      if (m_bAdjusted || !(ownSpeed > Fix64::Zero)) {
        push = push * 2;
      } else {
        const FixVector3 back(u.x - push.x, u.y, u.z - push.z);
        if (PathRequestManager::CheckWalkable(back)) {
          SetLogicPosition(back, false);
          m_bAdjusted = true;
        } else {
          push = push * 2;
        }
      }
      // Nobody is pushed further in a frame than it could walk.
      const Fix64 m = other->getMoveSpeed() * frameLen;
      if (overlap / 2 > m) push = FixVector3(direction.x * m, Fix64::Zero, direction.z * m);

      FixVector3 moved(o.x + push.x, o.y, o.z + push.z);
      if (!PathRequestManager::CheckWalkable(moved)) {
        moved = o + FixVector3(direction.x * overlap, Fix64::Zero, Fix64::Zero);
        if (!PathRequestManager::CheckWalkable(moved)) {
          moved = o + FixVector3(Fix64::Zero, Fix64::Zero, direction.z * overlap);
          if (!PathRequestManager::CheckWalkable(moved)) {
            other->m_bAdjusted = true;
            moved = o;
          }
        }
      }
      other->SetLogicPosition(moved, false);
    }
    other->m_bAdjusted = true;
  }
}

}  // namespace HotFix_Common
