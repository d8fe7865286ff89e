/*
 * Supplies the shared NetClock of the running process, a stateless object that reads the two
 * standard clocks afresh at each call.
 */
#include "net/NetClock.h"

#include <chrono>

namespace HotFix_Common {
namespace {

class SystemNetClock final : public NetClock {
 public:
  std::int64_t MonotonicMs() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  std::int64_t UtcMs() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
};

}  // namespace

std::shared_ptr<const NetClock> NetClock::System() {
  // Built once, on the first call; C++ makes that initialisation thread-safe.
  static const std::shared_ptr<const NetClock> clock = std::make_shared<SystemNetClock>();
  return clock;
}

}  // namespace HotFix_Common
