/*
 * Steps routines in start order and drops those whose step returns false.
 */
#include "app/script/start/Routines.h"

#include <algorithm>

namespace app {

void Routines::Start(std::unique_ptr<StartRoutine> routine) {
  if (routine && routine->Step()) m_running.push_back(std::move(routine));
}

void Routines::Resume() {
  // Fixed up front, and indexed, because a Step may call Start and make the vector reallocate.
  const std::size_t count = m_running.size();
  for (std::size_t i = 0; i < count; ++i)
    if (!m_running[i]->Step()) m_running[i].reset();
  m_running.erase(std::remove(m_running.begin(), m_running.end(), nullptr), m_running.end());
}

}  // namespace app
