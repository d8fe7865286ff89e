/*
 * Carries state changes from the behaviour state machines to one process-wide sink. Report builds
 * an AIStateChange and calls the sink with it; SetSink replaces the sink, and Scope does so for a
 * limited time.
 */
#include "ai/AIStateTrace.h"

#include <utility>

#include "ai/AIState.h"
#include "battle/GameData.h"

namespace HotFix_Common {
namespace {

// Created on first use, so it is ready even if a static object elsewhere installs a sink during
// start-up.
AIStateTrace::Sink& sink() {
  static AIStateTrace::Sink s;
  return s;
}

}  // namespace

const char* AIStateEventName(AIStateEvent event) {
  switch (event) {
    case AIStateEvent::Enter: return "enter";
    case AIStateEvent::Set: return "set";
    case AIStateEvent::Insert: return "insert";
    case AIStateEvent::Forced: return "forced";
    case AIStateEvent::Preempted: return "preempted";
    case AIStateEvent::Locked: return "locked";
    case AIStateEvent::Done: return "done";
    case AIStateEvent::Resume: return "resume";
    case AIStateEvent::Clear: return "clear";
  }
  return "?";
}

std::string AIStateChange::Text() const {
  return "ai state " + std::to_string(playerId) + "[" + std::to_string(frame) + "]: " + AIStateEventName(event) + " " +
         state;
}

void AIStateTrace::SetSink(Sink s) { sink() = std::move(s); }

bool AIStateTrace::Enabled() { return static_cast<bool>(sink()); }

void AIStateTrace::Report(int playerId, AIStateEvent event, const AIState* state) {
  // A null state is normal: ForceToPickTreasure reports even when its builder yielded none.
  if (!state || !sink()) return;
  AIStateChange change;
  change.playerId = playerId;
  change.frame = GameData::g_uGameLogicFrame;
  change.event = event;
  change.state = state->ToString();
  // A copy: a sink may replace itself while it is called.
  const Sink current = sink();
  current(change);
}

AIStateTrace::Scope::Scope(Sink s) : m_previous(std::move(sink())) { sink() = std::move(s); }

// Scopes must end in reverse order of creation, or an older sink comes back too early. A sink set
// by SetSink meanwhile is overwritten.
AIStateTrace::Scope::~Scope() { sink() = std::move(m_previous); }

}  // namespace HotFix_Common
