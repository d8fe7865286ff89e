#pragma once
// The clocks of the battle connection.
//
// The silence watch (how long since the last datagram) reads a monotonic
// clock, so a wall-clock jump never fakes a time-out or hides one; only the
// stamps that travel in the heartbeat, which the server echoes for the delay
// measure, are wall-clock time. Both come through this interface so that a
// test (or the battle runner, which runs on simulated time) can drive them.
//
// Read from the receive thread and the main thread alike: implementations
// must allow concurrent reads.

#include <atomic>
#include <cstdint>
#include <memory>

namespace HotFix_Common {

class NetClock {
 public:
  virtual ~NetClock() = default;
  // Milliseconds on a clock that never goes back; its origin means nothing.
  virtual std::int64_t MonotonicMs() const = 0;
  // Milliseconds since 1970-01-01 00:00:00 UTC.
  virtual std::int64_t UtcMs() const = 0;

  // The process's steady and system clocks.
  static std::shared_ptr<const NetClock> System();
};

// A clock that moves only when told to; wall-clock time moves with it.
class ManualNetClock final : public NetClock {
 public:
  explicit ManualNetClock(std::int64_t monotonicMs = 0, std::int64_t utcMs = 1'700'000'000'000)
      : m_monotonic(monotonicMs), m_utc(utcMs) {}

  std::int64_t MonotonicMs() const override { return m_monotonic.load(std::memory_order_acquire); }
  std::int64_t UtcMs() const override { return m_utc.load(std::memory_order_acquire); }

  void Advance(std::int64_t ms) {
    m_monotonic.fetch_add(ms, std::memory_order_acq_rel);
    m_utc.fetch_add(ms, std::memory_order_acq_rel);
  }

 private:
  std::atomic<std::int64_t> m_monotonic;
  std::atomic<std::int64_t> m_utc;
};

}  // namespace HotFix_Common
