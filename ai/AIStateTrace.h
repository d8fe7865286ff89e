#pragma once
// What the computer heroes' behaviour state machines do, for whoever wants to
// watch: a state became current, was interrupted, resumed, ended or was
// dropped. The battle runner prints these lines on request, tests collect
// them.
//
// The simulation only reports here; it never prints and never reads what a
// watcher does. A sink must not touch the battle: watching a battle must not
// change it. With no sink installed nothing is built (the state's text costs
// something), so a battle pays for the trace only while it is watched.
//
// The sink belongs to the host, not to a battle: a new battle's set-up keeps
// it (it holds no battle state and changes no result).

#include <functional>
#include <string>

namespace HotFix_Common {

class AIState;

// What happened to a state, one word each (the trace line's second word).
enum class AIStateEvent : int {
  Enter,      // a builder made it and it became current
  Set,        // SetCurrentAiState made it current
  Insert,     // it interrupted the current state (which resumes after it)
  Forced,     // a forced treasure pick made it current
  Preempted,  // the first builder's state took its place; it does not resume
  Locked,     // the hero was held by a lock unit: it was stopped and dropped
  Done,       // it stopped itself and was left
  Resume,     // the state it had interrupted went on
  Clear,      // it was stopped and dropped from outside (clear or cancel)
};

// "enter", "set", "insert", "forced", "preempted", "locked", "done",
// "resume", "clear".
const char* AIStateEventName(AIStateEvent event);

struct AIStateChange {
  int playerId = 0;
  int frame = 0;  // the logic frame (GameData::g_uGameLogicFrame)
  AIStateEvent event = AIStateEvent::Enter;
  std::string state;  // the state's ToString(): its class name, a move adds its target

  // "ai state <player>[<frame>]: <event> <state>", e.g.
  // "ai state 2001[320]: enter AIStateAvoid_Magic".
  std::string Text() const;
};

class AIStateTrace {
 public:
  using Sink = std::function<void(const AIStateChange& change)>;

  AIStateTrace() = delete;

  // Installs the sink that receives every change from now on; an empty one
  // switches the trace off. Main thread only, like the battle.
  static void SetSink(Sink sink);
  static bool Enabled();
  // The state machine's report; nothing happens without a sink or state.
  static void Report(int playerId, AIStateEvent event, const AIState* state);

  // Installs a sink for a scope (a test, a runner's battle) and puts the
  // one before back at its end.
  class Scope {
   public:
    explicit Scope(Sink sink);
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope();

   private:
    Sink m_previous;
  };
};

}  // namespace HotFix_Common
