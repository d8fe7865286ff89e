#pragma once
// The behaviour state machine of one computer player: at most one state at
// a time steers the hero. When none runs, the map's builders are asked in
// their order of priority and the first state that applies becomes current;
// in single and two-against-two rooms the first builder may also pre-empt a
// running state. An inserted state interrupts the current one, which
// resumes when it stops.
//
// Everything here runs inside the lockstep simulation, once per logic frame
// of the player: builders are asked in list order, and since some of them
// draw from SRandom, that order is part of the battle.

#include <vector>

#include "ai/AIStateTrace.h"
#include "battle/Common.h"

namespace HotFix_Common {

class AIState;
class AIStateBuilder;
class PlayerAI;

class AIStateManager {
 public:
  // Empty builder lists: the map fills them (AIStateBuilders::Fill).
  explicit AIStateManager(PlayerAI* player) : m_player(player) {}
  AIStateManager(const AIStateManager&) = delete;
  AIStateManager& operator=(const AIStateManager&) = delete;

  std::vector<AIStateBuilder*> builders;          // asked when no state runs
  std::vector<AIStateBuilder*> buildersNoTarget;  // asked by NoTargetAction
  PlayerAI* m_player = nullptr;
  AIState* m_currentAiState = nullptr;
  Fix64 m_fixForceToPickTreasureTime;
  bool m_bCanForceToPickTreasure = true;
  bool m_bCanResetPickTreasureTime = false;

  AIState* CurrentAiState() const { return m_currentAiState; }
  // No state runs, or the running one lets the hero walk (attack).
  bool CanMove() const;
  bool CanAttack() const;
  Fix64 ForceToPickTreasureTime() const { return m_fixForceToPickTreasureTime; }
  bool CanForceToPickTreasure() const { return m_bCanForceToPickTreasure; }
  bool CanResetPickTreasureTime() const { return m_bCanResetPickTreasureTime; }
  void setCanResetPickTreasureTime(bool value) { m_bCanResetPickTreasureTime = value; }
  void setCanForceToPickTreasure(bool value) { m_bCanForceToPickTreasure = value; }

  // s becomes current; the state it interrupts resumes when s stops.
  void InsertState(AIState* s);
  // Only when no state runs (traced).
  void SetCurrentAiState(AIState* s);
  // Stops and drops the current state (its successor is dropped with it).
  void ClearCurrentAiState();
  // The same, only when the current state may be cancelled.
  void CancelCurrentAiState();

  // One logic frame of a living hero: the lock check, pre-emption, the
  // choice of a new state, its execute, and leaving it once it stopped.
  void logicUpdate();
  // The hero's target is invisible: a state of the no-target builders when
  // none runs, then one more execute of the current state.
  void NoTargetAction();
  // Sends the hero to a treasure box (the far-box state) unless it is
  // barred: recently forced, a relation card pending, no box, the hero held.
  void ForceToPickTreasure(int timeThreshold, bool canCancel);
  // Ends a far-box walk.
  void RemovePickTreasure();
  // An enemy hero came into vision: after a far-box walk has ended, the
  // next forced walk may come at once.
  void ResetPickTreasureTime();

 private:
  // The hero is held by a unit of GameData::g_listCheckLockUnit.
  bool heroLocked() const;
  // Stops the current state and drops it (its successor with it).
  void dropCurrent();
  // Tells a watcher of the state machines (AIStateTrace), if any.
  void trace(AIStateEvent event, const AIState* state) const;
};

}  // namespace HotFix_Common
