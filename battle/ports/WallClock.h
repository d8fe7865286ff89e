#pragma once
// Wall-clock time, for the two texts of a battle that carry it: the start
// time and the time of the local player's result record. No rule of a frame
// reads it, and no file of the simulation reads a clock itself: the time
// comes through this port, which the host installs with the battle's
// services (BattleServices::clock). Headless it stands still, so tests pin
// it; the runner and the windowed client install the system's clock.

#include <cstdint>

namespace HotFix_Common {

class WallClock {
 public:
  virtual ~WallClock() = default;
  // 100-nanosecond ticks since 1970-01-01 00:00:00 UTC.
  virtual std::int64_t UtcTicks() const = 0;

  static constexpr std::int64_t kTicksPerMillisecond = 10000;

  // Whole milliseconds since 1970, truncated (the battle's start time).
  std::int64_t UtcWholeMilliseconds() const { return UtcTicks() / kTicksPerMillisecond; }
  // Milliseconds since 1970 from the ticks in double precision, rounded to
  // the nearest whole number with halves to even (the result record's time).
  std::int64_t UtcRoundedMilliseconds() const;
};

// A clock that shows one time until told another.
class FixedWallClock final : public WallClock {
 public:
  explicit FixedWallClock(std::int64_t ticks = 0) : m_ticks(ticks) {}
  std::int64_t UtcTicks() const override { return m_ticks; }
  void Set(std::int64_t ticks) { m_ticks = ticks; }

 private:
  std::int64_t m_ticks;
};

}  // namespace HotFix_Common
