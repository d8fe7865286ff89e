#pragma once
// What the behaviour-state trace says each computer hero is doing: the
// state panel shows it, the log panel shows the changes of the player the
// developer picked (PlayerGizmos::DebugPlayer, 0: nobody).
//
// It installs itself as the trace's sink while it lives (the one before
// comes back after it) and only watches: the trace's text is built from
// the state, nothing of the battle changes.

#include <map>
#include <string>

#include "ai/AIStateTrace.h"

namespace app {

class ComputerStateWatch {
 public:
  ComputerStateWatch();
  ComputerStateWatch(const ComputerStateWatch&) = delete;
  ComputerStateWatch& operator=(const ComputerStateWatch&) = delete;

  // A change of some player's state (the trace's sink calls it).
  void OnChange(const HotFix_Common::AIStateChange& change);
  // The text of the player's current state; none when it has none.
  const std::string* Current(int playerId) const;

 private:
  std::map<int, std::string> m_current;
  int m_lastFrame = -1;
  HotFix_Common::AIStateTrace::Scope m_scope;
};

}  // namespace app
