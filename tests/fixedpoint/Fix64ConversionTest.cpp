// Float and double conversions: the values every client must turn into the
// same raw bits, whatever compiler or optimisation level built it, including
// NaN, infinities and values beyond the raw range.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "Reference.h"
#include "fixedpoint/Fix64.h"

namespace LockStep {
namespace {

using R = std::int64_t;
// The ends of the raw range. kMin has a second role below: it is also the result for an infinite
// product of either sign, so it does not by itself mean a large negative input.
constexpr R kMin = INT64_MIN;
constexpr R kMax = INT64_MAX;
constexpr float fInf = std::numeric_limits<float>::infinity();
constexpr double dInf = std::numeric_limits<double>::infinity();
constexpr float fNaN = std::numeric_limits<float>::quiet_NaN();
constexpr double dNaN = std::numeric_limits<double>::quiet_NaN();

// Read through a volatile so the conversion runs at run time, not folded.
template <class T>
T opaque(T v) {
  // The compiler may not assume what a volatile read returns, so it cannot carry a constant
  // through to the conversion.
  volatile T copy = v;
  return copy;
}

struct FloatCase {
  float f;
  R expected;
};
constexpr float two51f = 2251799813685248.0f;  // 2^51: f × 4096 reaches 2^63
const FloatCase kFloatCases[] = {
    {0.1f, 409},
    {-0.1f, -409},
    {0.008f, 32},
    {26.5f, 108544},
    {4.6f, 18841},
    {0.2f, 819},
    {1.0f / 4096.0f, 1},
    {-1.0f / 4096.0f, -1},
    {0.5f / 4096.0f, 0},
    {-0.0f, 0},
    {FLT_TRUE_MIN, 0},
    {-FLT_TRUE_MIN, 0},
    {fNaN, 0},
    {-fNaN, 0},
    {fInf, kMin},
    {-fInf, kMin},
    {FLT_MAX, kMin},   // the product overflows to +infinity in single precision
    {-FLT_MAX, kMin},  // and to -infinity
    {1e30f, kMax},     // finite product beyond the range: nearest end
    {-1e30f, kMin},
    {two51f, kMax},
    {-two51f, kMin},                                     // exactly -2^63: in range
    {std::nextafter(two51f, 0.0f), kMax - (R{1} << 39) + 1},   // 2^63 - 2^39
    {-std::nextafter(two51f, 0.0f), kMin + (R{1} << 39)},
    {std::nextafter(-two51f, -fInf), kMin},
    {std::ldexp(1.0f, 116), kMin},                       // product exactly 2^128: +infinity
    {std::nextafter(std::ldexp(1.0f, 116), 0.0f), kMax},  // largest finite product
};

TEST(Fix64FromFloat, EdgeValues) {
  for (const auto& c : kFloatCases) {
    EXPECT_EQ(Fix64(opaque(c.f)).m_rawValue, c.expected) << c.f;
  }
}

struct DoubleCase {
  double d;
  R expected;
};
constexpr double two51 = 2251799813685248.0;
// The same rules with the product in double precision, so overflow to infinity starts only at
// 2^1012. The last row needs more digits than a float holds: 1234567 + 1/4096 gives 1234567 * 4096
// + 1 = 5056786433, and a detour through float would lose the final 1.
const DoubleCase kDoubleCases[] = {
    {0.1, 409},
    {0.0001, 0},
    {4.6, 18841},
    {-4.6, -18841},
    {1.0 / 4096.0, 1},
    {-0.0, 0},
    {DBL_TRUE_MIN, 0},
    {dNaN, 0},
    {dInf, kMin},
    {-dInf, kMin},
    {DBL_MAX, kMin},
    {-DBL_MAX, kMin},
    {1e300, kMax},
    {-1e300, kMin},
    {two51, kMax},
    {-two51, kMin},
    {std::nextafter(two51, 0.0), kMax - 1023},  // 2^51 - 1/4: product 2^63 - 1024
    {-std::nextafter(two51, 0.0), kMin + 1024},
    {std::nextafter(-two51, -dInf), kMin},
    {std::ldexp(1.0, 1012), kMin},  // product exactly 2^1024: +infinity
    {std::nextafter(std::ldexp(1.0, 1012), 0.0), kMax},
    {1234567.000244140625, 5056786433},
};

TEST(Fix64FromDouble, EdgeValues) {
  for (const auto& c : kDoubleCases) {
    EXPECT_EQ(Fix64(opaque(c.d)).m_rawValue, c.expected) << c.d;
  }
}

// The compile-time conversion (constants of the tuning tables are folded)
// must equal the run-time one.
TEST(Fix64FromFloat, ConstantFoldingAgreesWithRunTime) {
  // constexpr forces these conversions to happen during compilation. Both lists must keep the same
  // order, since they are compared by index.
  constexpr Fix64 folded[] = {Fix64(0.1f),       Fix64(1.0666667f), Fix64(140.0f / 75.0f), Fix64(fNaN),
                              Fix64(fInf),       Fix64(1e30f),      Fix64(-two51f),        Fix64(4.6),
                              Fix64(dInf),       Fix64(-1e300),     Fix64(two51)};
  // Both operands of the quotient are opaque, so the division itself also runs at run time and not
  // just the conversion of its result.
  const Fix64 runtime[] = {Fix64(opaque(0.1f)),   Fix64(opaque(1.0666667f)), Fix64(opaque(140.0f) / opaque(75.0f)),
                           Fix64(opaque(fNaN)),   Fix64(opaque(fInf)),       Fix64(opaque(1e30f)),
                           Fix64(opaque(-two51f)), Fix64(opaque(4.6)),        Fix64(opaque(dInf)),
                           Fix64(opaque(-1e300)), Fix64(opaque(two51))};
  for (std::size_t i = 0; i < std::size(folded); ++i) EXPECT_EQ(folded[i].m_rawValue, runtime[i].m_rawValue) << i;
  // The loop shows only that the two paths agree; these lines pin the actual values, so a mistake
  // common to both would still be caught.
  static_assert(Fix64(0.1f).m_rawValue == 409);
  static_assert(Fix64(fNaN).m_rawValue == 0);
  static_assert(Fix64(fInf).m_rawValue == kMin);
  static_assert(Fix64(1e30f).m_rawValue == kMax);
}

// A plain reference: the product in the operand's precision, then an exact
// 128-bit truncation and clamping.
template <class F>
R referenceRaw(F v) {
  // The product must stay in type F. Widening a float to double here would keep FLT_MAX * 4096
  // finite and give kMax instead of kMin.
  const F p = v * static_cast<F>(4096);
  if (std::isnan(p)) return 0;
  if (std::isinf(p)) return kMin;  // either sign
  // A float or double product can exceed what 128 bits hold, and casting such a value is
  // undefined. Anything from 2^100 up is far outside the 64-bit range anyway, so it is clamped
  // before the cast.
  if (std::fabs(p) >= static_cast<F>(std::ldexp(1.0, 100))) return p > 0 ? kMax : kMin;
  const fixref::i128 t = static_cast<fixref::i128>(p);
  if (t > kMax) return kMax;
  if (t < kMin) return kMin;
  return static_cast<R>(t);
}

TEST(Fix64FromFloat, RandomBitPatternsMatchReference) {
  // The seed is fixed, so a failing pattern comes up again on the next run. Raw bit patterns reach
  // NaN, infinities, subnormals and the whole exponent range, which evenly spread numbers would
  // hardly touch.
  std::mt19937_64 gen(0xF10A7);
  for (int i = 0; i < 200000; ++i) {
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(gen()));
    ASSERT_EQ(Fix64(f).m_rawValue, referenceRaw(f)) << f;
    const double d = std::bit_cast<double>(gen());
    ASSERT_EQ(Fix64(d).m_rawValue, referenceRaw(d)) << d;
  }
}

// The raw integer is rounded to a float before the division by 4096. 16781311 is odd and above
// 2^24, so it ties to the even neighbour 16781312, which is 4097 * 4096. In the same way kMax
// rounds up to 2^63 and comes out as 2^51.
TEST(Fix64ToFloat, RoundsRawThenScales) {
  const struct {
    R raw;
    float expected;
  } cases[] = {{6144, 1.5f},          {1, 1.0f / 4096.0f}, {-1, -1.0f / 4096.0f}, {16781311, 4097.0f},
               {-16781311, -4097.0f}, {kMax, two51f},       {kMin, -two51f},       {0, 0.0f}};
  for (const auto& c : cases) EXPECT_EQ(static_cast<float>(Fix64::FromRaw(opaque(c.raw))), c.expected) << c.raw;
}

// The range check applies to the truncated value: 2147483647.9 still gives INT32_MAX and
// -2147483648.9 is still INT32_MIN, while 2147483648.0 is out. INT32_MIN is therefore both a valid
// result and the out-of-range answer, and a caller cannot tell them apart.
TEST(TruncatingConversion, OutOfRangeGivesIntMin) {
  const struct {
    double d;
    std::int32_t expected;
  } cases[] = {{dNaN, INT32_MIN},          {dInf, INT32_MIN},          {-dInf, INT32_MIN},
               {2147483647.0, INT32_MAX},  {2147483647.9, INT32_MAX},  {2147483648.0, INT32_MIN},
               {-2147483648.0, INT32_MIN}, {-2147483648.9, INT32_MIN}, {-2147483649.0, INT32_MIN},
               {1e10, INT32_MIN},          {-1e10, INT32_MIN},         {-0.5, 0},
               {0.99, 0},                  {-7.9, -7},                 {-2147483647.5, -2147483647}};
  for (const auto& c : cases) EXPECT_EQ(DoubleToInt32(opaque(c.d)), c.expected) << c.d;

  // Floats are sparse near 2^31, so the neighbours stand in for the limits: 2147483520 is the
  // largest float below 2^31 and -2147483904 the next one below -2^31.
  const struct {
    float f;
    std::int32_t expected;
  } fcases[] = {{fNaN, INT32_MIN},        {fInf, INT32_MIN},         {-fInf, INT32_MIN},
                {2147483520.0f, 2147483520}, {2147483648.0f, INT32_MIN}, {-2147483648.0f, INT32_MIN},
                {-2147483904.0f, INT32_MIN}, {3.99f, 3},                {-3.99f, -3}};
  for (const auto& c : fcases) EXPECT_EQ(FloatToInt32(opaque(c.f)), c.expected) << c.f;
  // A plain cast of 1e10 to int is not a constant expression, so this compiles only because the
  // function handles the range itself.
  static_assert(DoubleToInt32(1e10) == INT32_MIN);
  static_assert(FloatToInt32(-2.5f) == -2);
}

}  // namespace
}  // namespace LockStep
