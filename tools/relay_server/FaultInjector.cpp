/*
 * Decide makes four draws per datagram from one seeded state, lost or not, so the nth datagram
 * under a seed meets the same draws.
 */
#include "tools/relay_server/FaultInjector.h"

namespace HotFix_Common {

FaultInjector::FaultInjector(FaultRates rates) : m_rates(rates), m_state(rates.seed) {}

double FaultInjector::next() {
  std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits times 2^-53 fit a double exactly and stay below 1, so rate 1 always hits and
  // rate 0 never does.
  return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

bool FaultInjector::roll(double rate) {
  // Always draw, so that one fault's rate does not shift the others' draws.
  const double draw = next();
  return draw < rate;
}

FaultDecision FaultInjector::Decide() {
  FaultDecision d;
  const bool lost = roll(m_rates.loss);
  const bool duplicated = roll(m_rates.duplicate);
  const bool reordered = roll(m_rates.reorder);
  const bool delayed = roll(m_rates.delay);
  if (lost) {
    d.lost = true;
    return d;
  }
  d.copies = duplicated ? 2 : 1;
  d.reordered = reordered;
  d.delayMs = delayed ? m_rates.delayMs : 0;
  return d;
}

}  // namespace HotFix_Common
