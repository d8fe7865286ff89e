/*
 * Queues closures under a mutex and runs them in order on the thread that drains, after the lock
 * is released, so a running closure may itself call Post without deadlock.
 */
#include "battle/exchange/MainThreadMailbox.h"

#include <exception>
#include <string>

#include "battle/ports/LogTools.h"

namespace HotFix_Common {

void MainThreadMailbox::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(m_lock);
  m_work.push_back(std::move(work));
}

void MainThreadMailbox::Drain() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(m_lock);
    work.swap(m_work);
  }
  for (auto& w : work) {
    // Each item has its own try, so a std::exception from one does not lose those queued behind
    // it.
    try {
      w();
    } catch (const std::exception& e) {
      LogTools::LogError(std::string("received work failed: ") + e.what());
    }
  }
}

void MainThreadMailbox::Clear() {
  std::lock_guard lock(m_lock);
  m_work.clear();
}

bool MainThreadMailbox::Empty() const {
  std::lock_guard lock(m_lock);
  return m_work.empty();
}

}  // namespace HotFix_Common
