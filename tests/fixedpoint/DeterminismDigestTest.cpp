// One digest over many results of every conversion and function, fixed in
// the test: every compiler and optimisation level must reproduce it, or
// clients built differently would drift apart in a battle.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "fixedpoint/FixVector3.h"
#include "fixedpoint/QuaternionUtils.h"
#include "fixedpoint/SRandom.h"

namespace LockStep {
namespace {

// Folds many fixed-point results into one 64-bit FNV-1a hash and compares it with a constant, so a
// single differing bit in a result shows up as a failure. The hash chains through its state, so
// the order of the add calls and of the random draws is part of the expected value. Each number
// goes in low byte first by shifting, which keeps the digest independent of host byte order:
// 0x0102 feeds 02, 01, then six zero bytes.
struct Digest {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  void add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 1099511628211ull;
    }
  }
  void add(Fix64 f) { add(static_cast<std::uint64_t>(f.m_rawValue)); }
};

// An error counts as a result too: f runs before anything is hashed, so a throw adds just the
// marker. Errors derived from ArithmeticError share one marker, so overflow and division by zero
// hash alike; other exception types escape and fail the test.
template <class F>
void addOrError(Digest& d, F f) {
  try {
    d.add(f());
  } catch (const ArithmeticError&) {
    d.add(0xE22ull);
  } catch (const IndexOutOfRangeError&) {
    d.add(0x1D8ull);
  }
}

TEST(DeterminismDigest, SameOnEveryBuild) {
  std::mt19937_64 gen(20240404);
  Digest d;
  for (int i = 0; i < 100000; ++i) {
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(gen()));
    const double g = std::bit_cast<double>(gen());
    // Values of the ranges configuration uses, too.
    const float small = static_cast<float>(static_cast<std::int32_t>(gen())) / 65536.0f;
    const double smallD = static_cast<double>(static_cast<std::int64_t>(gen())) / 4294967296.0;
    for (Fix64 v : {Fix64(f), Fix64(g), Fix64(small), Fix64(smallD)}) {
      d.add(v);
      d.add(std::bit_cast<std::uint32_t>(static_cast<float>(v)));
      d.add(static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<int>(v))));
      d.add(static_cast<std::uint64_t>(static_cast<std::int64_t>(Fix64::RoundToInt(v))));
      d.add(std::bit_cast<std::uint64_t>(Fix64::Round(v)));
      d.add(Fix64::Sin(v));
      addOrError(d, [&] { return Fix64::Sqrt(Fix64::Abs(v)); });
      // The second argument is drawn inside the lambda, once for each v, with a raw value from
      // -50000 to 49999. Moving or skipping this draw shifts all later inputs.
      addOrError(d, [&] { return Fix64::Atan2(v, Fix64::FromRaw(static_cast<std::int64_t>(gen() % 100000) - 50000)); });
      d.add(v * small);
      d.add(v * smallD);
      addOrError(d, [&] { return v / small; });
      addOrError(d, [&] { return small / v; });
      d.add(v + small);
      addOrError(d, [&] { return QuaternionUtils::AngleAxisByUp(Fix64(small)).y; });
    }
    const FixVector3 p(Fix64(small), Fix64::Zero, Fix64(static_cast<float>(smallD)));
    addOrError(d, [&] { return p.GetNormalized().x; });
  }
  SRandom::seed(static_cast<std::uint32_t>(gen()));
  for (int i = 0; i < 1000; ++i) d.add(SRandom::Next(1000 + i));
  // SRandom's state is static, so it is put back to a fixed seed for whatever runs after this.
  SRandom::seed(1);
  EXPECT_EQ(d.h, 0x98b4734937fac6feull) << std::hex << d.h;
}

}  // namespace
}  // namespace LockStep
