#pragma once
// The relay's faulty links: what happens to one datagram on its way.
//
// Each fault has its own rate (0 to 1) and the decisions come from one
// seeded generator, so a run with the same seed and the same datagrams sees
// the same faults. The rates apply independently: a datagram may be both
// duplicated and delayed; a lost one suffers nothing else.

#include <cstdint>

namespace HotFix_Common {

struct FaultRates {
  double loss = 0.0;
  double duplicate = 0.0;
  // Held back and sent after the next datagram of the same link (or after
  // reorderHoldMs when no other comes).
  double reorder = 0.0;
  // Sent delayMs late.
  double delay = 0.0;
  int delayMs = 40;
  int reorderHoldMs = 30;
  std::uint64_t seed = 1;

  bool Any() const { return loss > 0 || duplicate > 0 || reorder > 0 || delay > 0; }
};

struct FaultDecision {
  bool lost = false;
  int copies = 1;
  bool reordered = false;
  int delayMs = 0;
};

class FaultInjector {
 public:
  explicit FaultInjector(FaultRates rates);

  FaultDecision Decide();
  const FaultRates& Rates() const { return m_rates; }

 private:
  // A uniform number in [0, 1) from splitmix64: the same on every platform.
  double next();
  bool roll(double rate);

  FaultRates m_rates;
  std::uint64_t m_state;
};

}  // namespace HotFix_Common
