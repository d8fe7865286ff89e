/*
 * Writes an error line when the interval has passed since the last one written, and otherwise only
 * counts it.
 */
#include "net/RateLimitedLog.h"

#include "battle/ports/LogTools.h"

namespace HotFix_Common {

bool RateLimitedLog::Write(std::string_view line) {
  std::string text;
  {
    std::lock_guard lock(m_lock);
    const auto now = std::chrono::steady_clock::now();
    if (m_written && now - m_last < m_interval) {
      ++m_suppressed;
      ++m_suppressedTotal;
      return false;
    }
    text.assign(line);
    if (m_suppressed > 0) text += " (" + std::to_string(m_suppressed) + " more since the last report)";
    m_suppressed = 0;
    m_written = true;
    m_last = now;
  }
  // Logged after the lock is released, so a slow log does not block other writers.
  LogTools::LogError(text);
  return true;
}

std::uint64_t RateLimitedLog::Suppressed() const {
  std::lock_guard lock(m_lock);
  return m_suppressedTotal;
}

}  // namespace HotFix_Common
