#include "app/dispatch/BackgroundActions.h"

#include <exception>
#include <string>

#include "battle/ports/LogTools.h"

namespace app {

BackgroundActions::BackgroundActions(int limit) : m_limit(limit > 0 ? limit : 1) {
  m_threads.reserve(static_cast<std::size_t>(m_limit));
  for (int i = 0; i < m_limit; ++i) m_threads.emplace_back([this] { work(); });
}

BackgroundActions::~BackgroundActions() {
  WaitIdle();
  {
    std::lock_guard guard(m_lock);
    m_stopping = true;
  }
  m_handedOut.notify_all();
  for (auto& thread : m_threads) thread.join();
}

void BackgroundActions::Run(Action action, bool mayWait) {
  if (!action) return;
  std::unique_lock guard(m_lock);
  if (m_running.load() >= m_limit) {
    if (!mayWait) {
      m_backlog.push_back(std::move(action));
      return;
    }
    // The backlog goes first: a freed slot passes straight to it, so the
    // count stays at the limit until the backlog is empty.
    m_slotFree.wait(guard, [this] { return m_running.load() < m_limit; });
  }
  m_running.fetch_add(1);
  m_handed.push_back(std::move(action));
  guard.unlock();
  m_handedOut.notify_one();
}

std::size_t BackgroundActions::Waiting() const {
  std::lock_guard guard(m_lock);
  return m_backlog.size();
}

void BackgroundActions::WaitIdle() {
  std::unique_lock guard(m_lock);
  m_idle.wait(guard, [this] { return m_running.load() == 0 && m_backlog.empty(); });
}

bool BackgroundActions::OnPoolThread() const {
  const auto self = std::this_thread::get_id();
  for (const auto& thread : m_threads)
    if (thread.get_id() == self) return true;
  return false;
}

void BackgroundActions::work() {
  while (true) {
    Action action;
    {
      std::unique_lock guard(m_lock);
      m_handedOut.wait(guard, [this] { return m_stopping || !m_handed.empty(); });
      if (m_handed.empty()) return;  // stopping, and nothing left to run
      action = std::move(m_handed.front());
      m_handed.pop_front();
    }
    runAction(action);
  }
}

void BackgroundActions::runAction(Action& action) {
  try {
    action();
  } catch (const std::exception& e) {
    HotFix_Common::LogTools::LogError(std::string("background action failed: ") + e.what());
  } catch (...) {
    HotFix_Common::LogTools::LogError("background action failed: unknown error");
  }
  // What the action captured goes now, not when the thread next runs.
  action = nullptr;

  std::unique_lock guard(m_lock);
  if (!m_backlog.empty()) {
    // The slot passes to the backlog's first action: the count stays.
    m_handed.push_back(std::move(m_backlog.front()));
    m_backlog.pop_front();
    guard.unlock();
    m_handedOut.notify_one();
    return;
  }
  m_running.fetch_sub(1);
  const bool idle = m_running.load() == 0;
  guard.unlock();
  m_slotFree.notify_all();
  if (idle) m_idle.notify_all();
}

}  // namespace app
