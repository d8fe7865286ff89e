#pragma once
// An error log line at most once a second, whatever arrives: a flood of bad
// datagrams must not become a flood of log lines. Lines held back are
// counted and the count rides on the next line written.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace HotFix_Common {

class RateLimitedLog {
 public:
  explicit RateLimitedLog(std::chrono::milliseconds interval = std::chrono::seconds(1)) : m_interval(interval) {}

  // Any thread. True when the line was written.
  bool Write(std::string_view line);
  std::uint64_t Suppressed() const;

 private:
  const std::chrono::milliseconds m_interval;
  mutable std::mutex m_lock;
  bool m_written = false;
  std::chrono::steady_clock::time_point m_last{};
  std::uint64_t m_suppressed = 0;
  std::uint64_t m_suppressedTotal = 0;
};

}  // namespace HotFix_Common
