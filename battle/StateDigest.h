#pragma once
// The 64-bit digest of the whole battle state: FNV-1a over the raw values of
// the state, each as 8 little-endian bytes, in the order the state visits
// them (battle/StateDigestVisitor.h). Field and object names do not enter
// it, and neither does anything of rendering or wall-clock time, so equal
// battles give equal digests on every client, compiler and run.

#include <cstdint>

#include "battle/StateDigestVisitor.h"

namespace HotFix_Common {

class StateDigest final : public StateVisitor {
 public:
  static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
  static constexpr std::uint64_t kPrime = 1099511628211ull;

  void BeginObject(std::string_view, std::int64_t) override {}
  void EndObject() override {}
  void Value(std::string_view field, std::int64_t value) override;
  using StateVisitor::Value;

  std::uint64_t Hash() const { return m_hash; }

  // The digest of the current battle (VisitBattleState).
  static std::uint64_t Compute();

 private:
  std::uint64_t m_hash = kOffsetBasis;
};

// Walks the whole battle state in its fixed order: the battle's own values
// (generator, frame, clock, the tuning it runs with), then the troop manager
// (troops, players, units, buffs, halos) and the bullet factory.
void VisitBattleState(StateVisitor& visitor);

// "0123456789abcdef": 16 lower-case hex digits.
std::string DigestText(std::uint64_t digest);

}  // namespace HotFix_Common
