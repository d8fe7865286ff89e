#include "ai/AIStateManager.h"

#include <string>

#include "ai/AIState.h"
#include "ai/AIStateBuilder.h"
#include "ai/AIStateBuilders.h"
#include "ai/AIStateTrace.h"
#include "ai/PlayerAI.h"
#include "battle/GameData.h"
#include "battle/ports/LogTools.h"
#include "battle/units/UnitHero.h"
#include "maps/MapObject.h"

namespace HotFix_Common {

bool AIStateManager::CanMove() const { return !m_currentAiState || m_currentAiState->m_bHeroCanMove; }

bool AIStateManager::CanAttack() const { return !m_currentAiState || m_currentAiState->m_bHeroCanAttack; }

void AIStateManager::trace(AIStateEvent event, const AIState* state) const {
  AIStateTrace::Report(m_player ? m_player->m_nPlayerId : 0, event, state);
}

bool AIStateManager::heroLocked() const {
  const UnitHero* hero = m_player ? m_player->m_hero : nullptr;
  return hero && hero->CheckLockedByUnit(GameData::g_listCheckLockUnit) > 0;
}

void AIStateManager::InsertState(AIState* s) {
  if (!s) return;
  if (m_currentAiState) s->next(m_currentAiState);
  m_currentAiState = s;
  trace(AIStateEvent::Insert, s);
}

void AIStateManager::SetCurrentAiState(AIState* s) {
  if (m_currentAiState || !s) return;
  if (m_player) m_player->LogAITrace("SetCurrentAiState: " + s->ToString());
  m_currentAiState = s;
  trace(AIStateEvent::Set, s);
}

void AIStateManager::ClearCurrentAiState() {
  if (!m_currentAiState) return;
  trace(AIStateEvent::Clear, m_currentAiState);
  dropCurrent();
}

void AIStateManager::dropCurrent() {
  m_currentAiState->stop();
  m_currentAiState = nullptr;
}

void AIStateManager::CancelCurrentAiState() {
  if (m_currentAiState && m_currentAiState->CanCancel()) ClearCurrentAiState();
}

void AIStateManager::logicUpdate() {
  // A hero held by a lock unit does nothing new; of the running states
  // only a move to a unit of the lock list goes on.
  if (heroLocked()) {
    if (!m_currentAiState) return;
    if (m_currentAiState->Kind() != AIStateKind::MoveTo || m_currentAiState->CancelForLockedByUnit()) {
      trace(AIStateEvent::Locked, m_currentAiState);
      m_currentAiState->stop();
      m_currentAiState = nullptr;
      return;
    }
  }

  // Pre-emption by the first builder, in the rooms where the hero walks
  // on its own; an arsenal-tower attack is never pre-empted, and the state
  // decides whether it may be now. The old state does not resume.
  if ((GameData::g_GameType == RoomSingle || GameData::g_GameType == Room2V2) && m_currentAiState &&
      m_currentAiState->Kind() != AIStateKind::Attack_ArsenalTower && m_currentAiState->canCancelInTargetDistance() &&
      !builders.empty()) {
    if (AIState* s = builders.front()->create(m_player, true)) {
      LogTools::Log("stop");
      trace(AIStateEvent::Preempted, m_currentAiState);
      m_currentAiState->stop();
      m_currentAiState = s;
      trace(AIStateEvent::Enter, s);
    }
  }

  // Choosing, in the order of priority, unless a counter-card plan holds
  // the hero.
  if (!m_currentAiState && !(m_player && m_player->m_lockedAgainstCard)) {
    for (auto it = builders.begin(); it != builders.end(); ++it) {
      AIStateBuilder* builder = *it;
      AIState* s = builder->create(m_player, true);
      if (!s) continue;
      m_currentAiState = s;
      trace(AIStateEvent::Enter, s);
      if (builder->NeedRmove()) builders.erase(it);
      break;
    }
  }
  if (!m_currentAiState) return;

  // Run it. A state that stopped is left for the one it interrupted, which
  // goes on where it was; without one, it is stopped once more and dropped.
  m_currentAiState->execute();
  AIState* s = m_currentAiState;
  if (s && s->m_bStopped) {
    trace(AIStateEvent::Done, s);
    if (s->m_nextState) {
      m_currentAiState = s->m_nextState;  // resumes where it was, without start
      trace(AIStateEvent::Resume, m_currentAiState);
    } else {
      dropCurrent();  // the clear of the machine: stopped once more
    }
  }
}

void AIStateManager::NoTargetAction() {
  if (!m_currentAiState) {
    for (AIStateBuilder* builder : buildersNoTarget)
      if (AIState* s = builder->create(m_player, true)) {
        m_currentAiState = s;
        trace(AIStateEvent::Enter, s);
        break;
      }
  }
  if (m_currentAiState) m_currentAiState->execute();
}

void AIStateManager::ForceToPickTreasure(int timeThreshold, bool canCancel) {
  if (!m_bCanForceToPickTreasure) return;
  if (!m_player || m_player->m_aICardRelationData) return;
  if (GameData::g_fixGameLogicTime - m_fixForceToPickTreasureTime < Fix64(timeThreshold)) return;
  if (!GameData::g_map || !GameData::g_map->CheckHasTreasureBox()) return;
  if (!m_player->m_hero || heroLocked()) return;
  if (m_currentAiState) {
    const AIStateKind kind = m_currentAiState->Kind();
    if (kind == AIStateKind::Attack_ArsenalTower || kind == AIStateKind::MoveToExceedDistanceTreasure_Box ||
        kind == AIStateKind::MoveToTreasure_BotPurify)
      return;
    ClearCurrentAiState();
  }
  m_currentAiState = AIStateBuilders::Shared(AIStateKind::MoveToExceedDistanceTreasure_Box).create(m_player, canCancel);
  trace(AIStateEvent::Forced, m_currentAiState);
  if (m_currentAiState) m_bCanForceToPickTreasure = false;
}

void AIStateManager::RemovePickTreasure() {
  if (m_currentAiState && m_currentAiState->Kind() == AIStateKind::MoveToExceedDistanceTreasure_Box)
    ClearCurrentAiState();
}

void AIStateManager::ResetPickTreasureTime() {
  if (!m_bCanResetPickTreasureTime) return;
  m_bCanForceToPickTreasure = true;
  m_bCanResetPickTreasureTime = false;
  m_fixForceToPickTreasureTime = GameData::g_fixGameLogicTime;
}

}  // namespace HotFix_Common
