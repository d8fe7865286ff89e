/*
 * Turns the behaviour-state trace into two views: the latest state text per player id, and log
 * lines for the one picked player. The trace calls OnChange through the scope made in the
 * constructor, and Current then answers from the map that OnChange keeps.
 */
#include "app/debug/ComputerStateWatch.h"

#include "app/debug/AIDebugLog.h"
#include "battle/ports/PlayerViews.h"

namespace app {

using HotFix_Common::AIStateEvent;

// m_scope is declared after the map and the frame number, so both exist before a change can arrive
// and outlive the sink.
ComputerStateWatch::ComputerStateWatch()
    : m_scope([this](const HotFix_Common::AIStateChange& change) { OnChange(change); }) {}

void ComputerStateWatch::OnChange(const HotFix_Common::AIStateChange& change) {
  // A frame number going back is a new battle: its players start idle.
  if (change.frame < m_lastFrame) m_current.clear();
  // Equal frames leave the map alone, so several changes in one frame build on each other.
  m_lastFrame = change.frame;
  switch (change.event) {
    case AIStateEvent::Enter:
    case AIStateEvent::Set:
    case AIStateEvent::Insert:
    case AIStateEvent::Forced:
    case AIStateEvent::Resume:
      m_current[change.playerId] = change.state;
      break;
    case AIStateEvent::Preempted:  // the state that takes its place follows
    case AIStateEvent::Locked:
    case AIStateEvent::Done:  // the state it interrupted may resume next
    case AIStateEvent::Clear:
      m_current.erase(change.playerId);
      break;
  }
  if (change.playerId != 0 && change.playerId == HotFix_Common::PlayerGizmos::DebugPlayer) {
    const bool ends = change.event == AIStateEvent::Locked || change.event == AIStateEvent::Clear ||
                      change.event == AIStateEvent::Preempted;
    AIDebugLog::Append(change.Text(), ends ? AIDebugLog::Red : change.event == AIStateEvent::Done ? AIDebugLog::Black
                                                                                                 : AIDebugLog::Blue);
  }
}

// The pointer aims into the map, so use it before the next change: that may overwrite, erase or
// clear the entry.
const std::string* ComputerStateWatch::Current(int playerId) const {
  const auto it = m_current.find(playerId);
  return it == m_current.end() ? nullptr : &it->second;
}

}  // namespace app
