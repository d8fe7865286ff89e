#pragma once
// The system's wall clock behind the simulation's clock port: a battle the
// runner plays carries the real time in its result record, as a client's
// does.

#include <chrono>

#include "battle/ports/WallClock.h"

namespace HotFix_Common {

class SystemWallClock final : public WallClock {
 public:
  std::int64_t UtcTicks() const override {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
  }
};

}  // namespace HotFix_Common
