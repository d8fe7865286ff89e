#pragma once
// A behaviour state of a computer hero (move to a unit, walk to a treasure,
// avoid a danger ...), run by the player's AIStateManager one frame at a
// time. The concrete states derive from it and override its virtual
// operations; the manager only ever calls these.
//
// States belong to the battle's arena, like every battle object: a state
// that the machine drops may still be referred to (a treasure it listens to
// keeps calling it), so none is freed before the battle ends.

#include <string>

#include "ai/AIStateKind.h"

namespace HotFix_Common {

class PlayerAI;

class AIState {
 public:
  explicit AIState(PlayerAI* player) : m_player(player) {}
  AIState(const AIState&) = delete;
  AIState& operator=(const AIState&) = delete;
  virtual ~AIState() = default;

  PlayerAI* m_player = nullptr;
  bool m_bCanCancel = true;        // whether CancelCurrentAiState may end it
  bool m_bStopped = false;         // set by stop; the manager leaves it after execute
  AIState* m_nextState = nullptr;  // the state to resume after this one
  bool m_bHeroCanMove = true;      // the decision cycle may walk the hero
  bool m_bHeroCanAttack = false;   // the decision cycle may attack

  // Which state class this is (the rules name classes).
  virtual AIStateKind Kind() const { return AIStateKind::None; }

  // --- virtual operations, in slot order ---
  // The class name (a move state adds its target).
  virtual std::string ToString() const { return AIStateClassName(Kind()); }
  virtual bool CanCancel() const { return m_bCanCancel; }
  virtual void execute() {}
  // Never called by the manager.
  virtual void start() {}
  virtual void stop() { m_bStopped = true; }
  // Whether the first builder may pre-empt the state now.
  virtual bool canCancelInTargetDistance() const { return true; }

  // For a move: false while it goes to a unit of the lock list, which the
  // lock check lets go on. Other kinds are never asked.
  virtual bool CancelForLockedByUnit() const { return true; }

  // Sets the state to resume after this one, unless one is set already (an
  // error, logged; the first successor stays).
  void next(AIState* state);
};

}  // namespace HotFix_Common
