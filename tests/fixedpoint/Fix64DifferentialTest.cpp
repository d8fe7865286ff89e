// Fix64 against the plain reference forms of Reference.h over many raw
// values: boundaries of every kind and seeded random values of every
// magnitude. Any difference in a single bit fails.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "Reference.h"
#include "fixedpoint/Fix64.h"

namespace LockStep {
namespace {

using fixref::i64;
using fixref::Out;

Fix64 raw(i64 r) { return Fix64::FromRaw(r); }

template <class F>
Out run(F f) {
  try {
    return fixref::ok(f().m_rawValue);
  } catch (const ArithmeticError& e) {
    return fixref::fail(e.what());
  }
}

std::vector<i64> values() {
  std::vector<i64> v = fixref::boundaryValues();
  const std::vector<i64> r = fixref::randomValues(3000, 0x5EED1);
  v.insert(v.end(), r.begin(), r.end());
  return v;
}

// Every pair of the boundary values, then random pairs.
template <class Check>
void forPairs(Check check) {
  const std::vector<i64> b = fixref::boundaryValues();
  for (i64 x : b)
    for (i64 y : b) check(x, y);
  const std::vector<i64> r = fixref::randomValues(400000, 0x5EED2);
  for (std::size_t i = 0; i + 1 < r.size(); i += 2) check(r[i], r[i + 1]);
}

TEST(Fix64Differential, SumsAndDifferences) {
  forPairs([](i64 a, i64 b) {
    ASSERT_EQ((raw(a) + raw(b)).m_rawValue, fixref::add(a, b)) << a << " + " << b;
    ASSERT_EQ((raw(a) - raw(b)).m_rawValue, fixref::sub(a, b)) << a << " - " << b;
  });
}

TEST(Fix64Differential, Products) {
  forPairs([](i64 a, i64 b) { ASSERT_EQ((raw(a) * raw(b)).m_rawValue, fixref::mul(a, b)) << a << " * " << b; });
}

TEST(Fix64Differential, Quotients) {
  forPairs([](i64 a, i64 b) {
    ASSERT_EQ(run([&] { return raw(a) / raw(b); }), fixref::div(a, b)) << a << " / " << b;
  });
}

TEST(Fix64Differential, IntegerForms) {
  const std::vector<i64> v = values();
  const int ns[] = {0, 1, -1, 2, 3, -7, 4096, 100000, INT32_MAX, INT32_MIN};
  for (i64 a : v) {
    for (int n : ns) {
      const i64 N = i64{n} * 4096;
      ASSERT_EQ((raw(a) + n).m_rawValue, fixref::add(a, N));
      ASSERT_EQ((n + raw(a)).m_rawValue, fixref::add(a, N));
      ASSERT_EQ((raw(a) - n).m_rawValue, fixref::sub(a, N));
      ASSERT_EQ((n - raw(a)).m_rawValue, fixref::sub(N, a));
      ASSERT_EQ((raw(a) * n).m_rawValue, fixref::mul(a, N)) << a << " * " << n;
      ASSERT_EQ((n * raw(a)).m_rawValue, fixref::mul(a, N));
      ASSERT_EQ(run([&] { return raw(a) / n; }), fixref::div(a, N)) << a << " / " << n;
      ASSERT_EQ(run([&] { return n / raw(a); }), fixref::div(N, a)) << n << " / " << a;
    }
  }
}

TEST(Fix64Differential, SqrtExhaustiveSmallAndRandomLarge) {
  for (i64 a = -100; a <= 5000000; ++a) {
    ASSERT_EQ(run([&] { return Fix64::Sqrt(raw(a)); }), fixref::sqrt(a)) << a;
  }
  for (i64 a : values()) ASSERT_EQ(run([&] { return Fix64::Sqrt(raw(a)); }), fixref::sqrt(a)) << a;
  for (i64 a : fixref::randomValues(300000, 0x5EED3)) {
    ASSERT_EQ(run([&] { return Fix64::Sqrt(raw(a)); }), fixref::sqrt(a)) << a;
  }
}

// The exact-root path of Sqrt (0 < A < 2^36) at its edges, at every value
// where the steps alternate (A * 4096 + 1 a square: A * 4096 = r(r + 2),
// which holds for r = 2048k and r = 2048k - 2) and on a random sample; the
// whole range is compared by fixedpoint_sqrt_exhaustive.
TEST(Fix64Differential, SqrtExactRootPathEdgesAlternationsAndSample) {
  const i64 limit = fixdetail::kExactRootLimit;
  std::vector<i64> as = {1, 2, 3, 4095, 4096, 4097, 409599, 409600, 409601, 4095999, 4096000, 4096001,
                         limit - 2, limit - 1, limit, limit + 1, (i64{1} << 32) - 1, i64{1} << 32};
  int alternating = 0;
  for (i64 k = 1; 2048 * k - 2 <= (i64{1} << 24); ++k)
    for (i64 r : {2048 * k - 2, 2048 * k}) {
      const i64 s = r * (r + 2);
      ASSERT_EQ(s % 4096, 0) << r;
      for (i64 d : {-1, 0, 1}) as.push_back(s / 4096 + d);
      alternating += s / 4096 < limit;
    }
  EXPECT_GT(alternating, 16000);
  std::mt19937_64 gen(0x5EED36);
  for (int i = 0; i < 300000; ++i) as.push_back(1 + static_cast<i64>(gen() % static_cast<std::uint64_t>(limit)));
  for (i64 a : as) ASSERT_EQ(run([&] { return Fix64::Sqrt(raw(a)); }), fixref::sqrt(a)) << a;
}

// The searches skip the root where these say it is surely too large: a
// wrong "true" would change battles, so every true answer is checked
// against the root itself, around the root and at the extremes.
TEST(Fix64Differential, SqrtBoundsNeverClaimWrongly) {
  std::vector<i64> as = values();
  for (i64 a = -5; a <= 200000; a += 7) as.push_back(a);
  as.push_back(4098);  // A * 4096 + 1 is a square: the steps alternate
  int claimed = 0;
  for (i64 a : as) {
    const Out root = fixref::sqrt(a);
    std::vector<i64> bounds = {0, -1, 1, fixref::kMin, fixref::kMax, i64{1} << 31, (i64{1} << 31) - 1};
    if (root.err.empty())
      for (i64 d = -2; d <= 2; ++d) bounds.push_back(fixref::add(root.v, d));
    for (i64 b : bounds) {
      const bool atLeast = Fix64::SqrtAtLeast(raw(a), raw(b));
      const bool above = Fix64::SqrtAbove(raw(a), raw(b));
      if (atLeast) {
        ++claimed;
        ASSERT_TRUE(root.err.empty()) << a;
        ASSERT_GE(root.v, b) << a << " at least " << b;
      }
      if (above) {
        ASSERT_TRUE(root.err.empty()) << a;
        ASSERT_GT(root.v, b) << a << " above " << b;
      }
    }
  }
  EXPECT_GT(claimed, 1000);
  // Distances the searches meet are decided: 5.0 is the root of 25.0.
  EXPECT_TRUE(Fix64::SqrtAtLeast(raw(102400), raw(20480)));
  EXPECT_FALSE(Fix64::SqrtAbove(raw(102400), raw(20480)));
  EXPECT_TRUE(Fix64::SqrtAbove(raw(102400), raw(20479 - 64)));
}

TEST(Fix64Differential, SinAndCos) {
  for (i64 a = -3 * 25736; a <= 3 * 25736; ++a) {
    ASSERT_EQ(Fix64::Sin(raw(a)).m_rawValue, fixref::sinLiteral(a)) << a;
  }
  for (i64 a : values()) {
    ASSERT_EQ(Fix64::Sin(raw(a)).m_rawValue, fixref::sinBatchedLoop(a)) << a;
    ASSERT_EQ(Fix64::Cos(raw(a)).m_rawValue, fixref::sinBatchedLoop(fixref::add(a, 6435))) << a;
  }
}

TEST(Fix64Differential, AsinAcos) {
  for (i64 a = -4200; a <= 4200; ++a) {
    const Out expected = fixref::asin(a);
    ASSERT_EQ(run([&] { return Fix64::Asin(raw(a)); }), expected) << a;
    const Out acos = expected.err.empty() ? fixref::ok(fixref::sub(6434, expected.v)) : expected;
    ASSERT_EQ(run([&] { return Fix64::Acos(raw(a)); }), acos) << a;
  }
  for (i64 a : values()) ASSERT_EQ(run([&] { return Fix64::Asin(raw(a)); }), fixref::asin(a)) << a;
}

TEST(Fix64Differential, Atan2) {
  forPairs([](i64 y, i64 x) {
    ASSERT_EQ(run([&] { return Fix64::Atan2(raw(y), raw(x)); }), fixref::atan2(y, x)) << y << ", " << x;
  });
  // The common range: angles between nearby map points.
  for (i64 y = -20000; y <= 20000; y += 37) {
    for (i64 x = -20000; x <= 20000; x += 41) {
      ASSERT_EQ(run([&] { return Fix64::Atan2(raw(y), raw(x)); }), fixref::atan2(y, x)) << y << ", " << x;
    }
  }
}

TEST(Fix64Differential, ToString) {
  for (i64 a : values()) ASSERT_EQ(raw(a).ToString(), fixref::decimal(a)) << a;
}

TEST(Fix64Differential, FloorAndCeiling) {
  for (i64 a : values()) {
    const i64 floor = fixref::floorDiv4096(a) * 4096;
    ASSERT_EQ(Fix64::Floor(raw(a)).m_rawValue, floor) << a;
    ASSERT_EQ(Fix64::Ceiling(raw(a)).m_rawValue, floor == a ? a : fixref::add(floor, 4096)) << a;
    ASSERT_EQ(Fix64::Abs(raw(a)).m_rawValue, a < 0 ? fixref::sub(0, a) : a) << a;
  }
}

}  // namespace
}  // namespace LockStep
