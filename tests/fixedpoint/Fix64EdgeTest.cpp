// Known values of Fix64: the constants and the results battles depend on,
// including the coarse ones (sine, arcsine, square root).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "fixedpoint/Fix64.h"

namespace LockStep {
namespace {

using R = std::int64_t;
// Operands are counts of 1/4096, so a literal fixes every bit: raw(6144) is 1.5 and raw(1) is the
// smallest step.
Fix64 raw(R r) { return Fix64::FromRaw(r); }

TEST(Fix64Constants, RawValues) {
  EXPECT_EQ(Fix64::ONE, 4096);
  EXPECT_EQ(Fix64::FRACTIONAL_PLACES, 12);
  EXPECT_EQ(Fix64::Zero.m_rawValue, 0);
  EXPECT_EQ(Fix64::One.m_rawValue, 4096);
  EXPECT_EQ(Fix64::Two.m_rawValue, 8192);
  EXPECT_EQ(Fix64::Three.m_rawValue, 12288);
  EXPECT_EQ(Fix64::Hunderd.m_rawValue, 409600);
  EXPECT_EQ(Fix64::PI.m_rawValue, 12868);
  // The sentinel is (2^32 - 4096) × 4096, an ordinary bit pattern far below INT64_MAX, so plain
  // values exist on both sides of it.
  EXPECT_EQ(Fix64::PositiveInfinity.m_rawValue, 17592169267200);
  EXPECT_EQ(Fix64::NegativeInfinity.m_rawValue, -17592169267200);
  EXPECT_EQ(Fix64::MaxValue.m_rawValue, INT64_MAX);
  EXPECT_EQ(Fix64::Pi, 12868);
  EXPECT_EQ(Fix64::PiTimes2, 25736);
  EXPECT_EQ(Fix64::SIN_TABLE.size(), 91u);
  // The index counts whole degrees from 0 to 90 inclusive, hence 91 entries; the sine of 30
  // degrees is 0.5, raw 2048.
  EXPECT_EQ(Fix64::SIN_TABLE[30], 2048);
  EXPECT_EQ(Fix64::SIN_TABLE[90], 4096);
  static_assert(Fix64::One.m_rawValue == 4096, "usable in constant expressions");
}

TEST(Fix64Sentinels, InfinityIsExactEqualityOnly) {
  EXPECT_TRUE(Fix64::IsInfinity(Fix64::PositiveInfinity));
  EXPECT_TRUE(Fix64::IsInfinity(Fix64::NegativeInfinity));
  EXPECT_FALSE(Fix64::IsInfinity(raw(17592169267200 + 1)));
  EXPECT_FALSE(Fix64::IsInfinity(Fix64::MaxValue));
  // Arithmetic on a sentinel gives an ordinary number.
  EXPECT_FALSE(Fix64::IsInfinity(Fix64::PositiveInfinity + Fix64::One));
}

TEST(Fix64Sentinels, MaxValueIsGreatest) {
  // The list includes the positive sentinel: infinity orders below MaxValue, so the two must not
  // be swapped as "greatest" markers.
  for (R r : {R{0}, R{-1}, R{17592169267200}, INT64_MAX - 1, INT64_MIN}) {
    EXPECT_TRUE(Fix64::MaxValue > raw(r)) << r;
  }
}

struct Binary {
  R a, b, expected;
};

TEST(Fix64Arithmetic, ProductsRoundTowardMinusInfinity) {
  // The raw product is shifted right by 12, which rounds down: -2048 × 1 gives -1 where 2048 × 1
  // gives 0, and 6144 × 6144 = 37748736 gives 9216 (1.5 × 1.5 = 2.25). On wrapping, only the low
  // 64 bits survive: INT64_MAX squared leaves 1, which shifts to 0, and INT64_MAX × 4096 leaves
  // -4096, which shifts to -1.
  const Binary cases[] = {
      {-2048, 1, -1}, {2048, 1, 0}, {6144, 6144, 9216}, {-1, -1, 0}, {-1, 1, -1}, {4096, -4096, -4096},
      // The 64-bit product wraps before the shift.
      {INT64_MAX, INT64_MAX, 0}, {INT64_MAX, 4096, -1}, {INT64_MIN, -4096, 0}, {INT64_MIN, 1, -(R{1} << 51)},
  };
  for (const auto& c : cases) EXPECT_EQ((raw(c.a) * raw(c.b)).m_rawValue, c.expected) << c.a << " * " << c.b;
}

TEST(Fix64Arithmetic, QuotientsRoundTowardZero) {
  // The quotient is A × 4096 / B, cut toward zero: 16777216 / 12288 is 1365.33, so the results are
  // 1365 and -1365, never -1366. A zero divisor gives 0 for any numerator listed, without an
  // error. 2^51 × 4096 wraps to INT64_MIN, and dividing that by 4096 leaves -2^51.
  const Binary cases[] = {
      {4096, 12288, 1365}, {-4096, 12288, -1365}, {28672, 8192, 14336}, {4096, 0, 0}, {0, 0, 0}, {INT64_MIN, 0, 0},
      // The numerator A × 4096 wraps.
      {R{1} << 51, 4096, -(R{1} << 51)}, {INT64_MAX, 1, -4096},
  };
  for (const auto& c : cases) EXPECT_EQ((raw(c.a) / raw(c.b)).m_rawValue, c.expected) << c.a << " / " << c.b;
}

TEST(Fix64Arithmetic, SumsWrap) {
  EXPECT_EQ((Fix64::MaxValue + Fix64::One).m_rawValue, INT64_MIN + 4095);
  EXPECT_EQ((raw(INT64_MIN) - Fix64::One).m_rawValue, INT64_MAX - 4095);
  // The most negative value has no positive counterpart, so negation returns it unchanged and Abs
  // can return a negative number.
  EXPECT_EQ((-raw(INT64_MIN)).m_rawValue, INT64_MIN);
  EXPECT_EQ(Fix64::Abs(raw(INT64_MIN)).m_rawValue, INT64_MIN);
}

TEST(Fix64Arithmetic, IntegerForms) {
  const Fix64 a = raw(6144);  // 1.5
  EXPECT_EQ((a + 2).m_rawValue, 6144 + 8192);
  EXPECT_EQ((2 + a).m_rawValue, 6144 + 8192);
  EXPECT_EQ((a - 2).m_rawValue, 6144 - 8192);
  EXPECT_EQ((2 - a).m_rawValue, 8192 - 6144);
  // The integer becomes raw 12288 first, then the product is shifted: 6144 × 12288 / 4096 = 18432.
  EXPECT_EQ((a * 3).m_rawValue, 18432);
  EXPECT_EQ((3 * a).m_rawValue, 18432);
  EXPECT_EQ((raw(28672) / 2).m_rawValue, 14336);  // 7.0 / 2
  EXPECT_EQ((a / 0).m_rawValue, 0);
  EXPECT_EQ((1 / raw(12288)).m_rawValue, 1365);  // (1 × 2^24) / A
  EXPECT_EQ((1 / Fix64::Zero).m_rawValue, 0);
  // a × n keeps the low 52 bits of A × n, sign-extended.
  EXPECT_EQ((raw(R{1} << 50) * 2).m_rawValue, INT64_MIN >> 12);
  EXPECT_EQ((raw(R{1} << 51) * 2).m_rawValue, 0);
  // The raw factor is -4096; INT64_MAX × -4096 keeps 4096 in its low 64 bits, and the shift leaves
  // 1.
  EXPECT_EQ((raw(INT64_MAX) * -1).m_rawValue, 1);
}

TEST(Fix64Arithmetic, FloatAndDoubleForms) {
  const Fix64 a = Fix64::One;
  // 0.1 × 4096 is 409.6 and the conversion drops the fraction, so 0.1f acts as raw 409 in every
  // form below.
  EXPECT_EQ((a + 0.1f).m_rawValue, 4096 + 409);
  EXPECT_EQ((0.1f + a).m_rawValue, 4096 + 409);
  EXPECT_EQ((a - 0.1f).m_rawValue, 4096 - 409);
  EXPECT_EQ((0.1f - a).m_rawValue, 409 - 4096);
  // The factor loses its fraction before the product does: 8192 × 409 / 4096 = 818, where an exact
  // 0.1 would give 819.
  EXPECT_EQ((raw(8192) * 0.1f).m_rawValue, 818);
  EXPECT_EQ((0.1f * raw(8192)).m_rawValue, 818);
  EXPECT_EQ((raw(8192) * 0.1).m_rawValue, 818);
  EXPECT_EQ((0.1 * raw(8192)).m_rawValue, 818);
  EXPECT_EQ((a / 0.5f).m_rawValue, 8192);
  EXPECT_EQ((0.5f / raw(8192)).m_rawValue, 1024);
  // The divisor, 0.4096 before the cut, then meets the zero-divisor rule, so the answer is 0 and
  // not about 10000.
  EXPECT_EQ((a / 0.0001f).m_rawValue, 0);  // 0.0001f converts to raw 0
}

TEST(Fix64Comparisons, AllForms) {
  const Fix64 a = raw(6144);
  EXPECT_TRUE(a > 1);
  EXPECT_FALSE(a > 2);
  EXPECT_TRUE(a < 2);
  EXPECT_TRUE(a > 1.4f);
  // 1.5f converts to exactly raw 6144, so the strict comparison is false.
  EXPECT_FALSE(a < 1.5f);
  EXPECT_FALSE(raw(409) < 0.1f);  // 0.1f is raw 409 too
  EXPECT_FALSE(raw(409) > 0.1f);
  EXPECT_TRUE(raw(-1) < 0);
  // Neighbours one raw unit away are enough to show that the comparison has no tolerance.
  EXPECT_EQ(a.CompareTo(raw(6143)), 1);
  EXPECT_EQ(a.CompareTo(raw(6144)), 0);
  EXPECT_EQ(a.CompareTo(raw(6145)), -1);
  EXPECT_EQ(Fix64::Max(raw(1), raw(2)).m_rawValue, 2);
  EXPECT_EQ(Fix64::Min(raw(1), raw(2)).m_rawValue, 1);
}

TEST(Fix64Rounding, FloorCeilRound) {
  EXPECT_EQ(Fix64::FloorToInt(raw(-6144)), -2);  // -1.5
  EXPECT_EQ(Fix64::CeilToInt(raw(-5120)), -1);   // -1.25
  EXPECT_EQ(Fix64::Floor(raw(-1)).m_rawValue, -4096);
  EXPECT_EQ(Fix64::Ceiling(raw(1)).m_rawValue, 4096);
  EXPECT_EQ(Fix64::Ceiling(raw(8192)).m_rawValue, 8192);
  struct Case {
    R a;
    int expected;
  };
  // Halves go to the even neighbour: 2.5 (raw 10240) to 2, but 3.5 (raw 14336) to 4, and likewise
  // below zero. Raw 6143 lies just under 1.5 and goes to 1.
  for (const Case& c : {Case{10240, 2}, Case{14336, 4}, Case{-10240, -2}, Case{-14336, -4}, Case{6143, 1}}) {
    EXPECT_EQ(Fix64::RoundToInt(raw(c.a)), c.expected) << c.a;
  }
  EXPECT_EQ(Fix64::Round(raw(10240)), 2.0);
  EXPECT_EQ(Fix64::Round(raw(14336)), 4.0);
  EXPECT_EQ(Fix64::Round(raw(-10240)), -2.0);
  EXPECT_EQ(Fix64::Round(raw(6145)), 2.0);
  // Negative zero equals 0.0 under EXPECT_EQ, so only the sign bit can show the difference.
  EXPECT_TRUE(std::signbit(Fix64::Round(raw(-1))));  // -0, as the runtime rounded
}

TEST(Fix64Rounding, IntegerConversionGoesThroughFloat) {
  // 16781311 is 2^24 + 4095, and a float holds only even integers there. It becomes 16781312,
  // which is 4097 × 4096, so an integer shift, which gives 4096, is no replacement.
  EXPECT_EQ(static_cast<int>(raw(16781311)), 4097);  // the float has rounded up first
  EXPECT_EQ(static_cast<int>(raw(-6144)), -1);      // toward zero
  // Outside the 32-bit range: int.MinValue, never undefined behaviour.
  EXPECT_EQ(static_cast<int>(Fix64::MaxValue), INT32_MIN);
  EXPECT_EQ(static_cast<int>(raw(INT64_MIN)), INT32_MIN);
  EXPECT_EQ(static_cast<int>(raw(R{2147483647} * 4096)), INT32_MIN);  // float rounds to 2^31
  // -2^31 is in range and exact as a float, so this result is the true value, while the ones above
  // are the out-of-range answer.
  EXPECT_EQ(static_cast<int>(raw(R{-2147483647 - 1} * 4096)), INT32_MIN);
  EXPECT_EQ(static_cast<int>(raw(R{2147483520} * 4096)), 2147483520);  // largest float below 2^31
  EXPECT_EQ(Fix64::FloorToInt(Fix64::MaxValue), INT32_MIN);
  EXPECT_EQ(Fix64::CeilToInt(Fix64::MaxValue), INT32_MIN);  // Ceiling wraps to the most negative too
  EXPECT_EQ(Fix64::RoundToInt(Fix64::MaxValue), INT32_MIN);
  EXPECT_EQ(Fix64::RoundToInt(raw(INT64_MIN)), INT32_MIN);
}

TEST(Fix64Sqrt, KnownValues) {
  struct Case {
    R a, expected;
  };
  // Each expected root here is the square root of A × 4096 with the fraction dropped: 8192 × 4096
  // = 33554432 has the root 5792.6, so 5792. Raw 1 gives 64, far larger than its input, because
  // the root of 1/4096 is 1/64.
  const Case cases[] = {{8192, 5792},     {12288, 7094}, {409600, 40960}, {4096000, 129526},
                        {1, 64},          {0, 0},        {4096, 4096}};
  for (const Case& c : cases) EXPECT_EQ(Fix64::Sqrt(raw(c.a)).m_rawValue, c.expected) << c.a;
}

TEST(Fix64Sqrt, Errors) {
  for (R a : {R{-1}, R{-4096}, INT64_MIN}) {
    try {
      (void)Fix64::Sqrt(raw(a));
      ADD_FAILURE() << a;
    } catch (const ArithmeticError& e) {
      // The text is compared in full, so rewording the error breaks this test.
      EXPECT_STREQ(e.what(), "sqrt error");
    }
  }
}

TEST(Fix64Trig, SinAndCos) {
  struct Case {
    R a, expected;
  };
  // Negative angles gain full turns of 25736 and angles above one turn lose them: -6434 and 19302
  // agree, and 25737 acts as 1. Exactly 25736 is kept as it is, so it gives -357 while 0 and
  // -25736 give 0. Pi gives 214, not 0; these are the pinned results, not the mathematical ones.
  const Case sines[] = {{2144, 1922},   {6434, 4086}, {12868, 214}, {-6434, -4095}, {25736, -357},
                        {41, 35},       {0, 0},       {19302, -4095}, {25737, 0},    {-25736, 0},
                        {-1, -357}};
  for (const Case& c : sines) EXPECT_EQ(Fix64::Sin(raw(c.a)).m_rawValue, c.expected) << c.a;
  // Cos is Sin at the angle plus 6435, so the cosine of 0 is 4086 and not 4096.
  EXPECT_EQ(Fix64::Cos(Fix64::Zero).m_rawValue, 4086);
  EXPECT_EQ(Fix64::Cos(raw(-6435)).m_rawValue, 0);
  // Cos adds raw 6435 with wrap-around.
  EXPECT_EQ(Fix64::Cos(Fix64::MaxValue).m_rawValue, Fix64::Sin(raw(INT64_MIN + 6434)).m_rawValue);
}

TEST(Fix64Trig, SinLookupInterpolatesOnlyFirstTenths) {
  // The second argument is tenths of a degree: one degree is about raw 71, and half of that is cut
  // to 35. Ten tenths add nothing, so the next line gives the plain entry.
  EXPECT_EQ(Fix64::sin_lookup(0, 5).m_rawValue, 35);
  EXPECT_EQ(Fix64::sin_lookup(0, 10).m_rawValue, 0);
  // Entry 90 is the last one and has no neighbour to move toward, so the tenths are ignored.
  EXPECT_EQ(Fix64::sin_lookup(90, 5).m_rawValue, 4096);
  EXPECT_EQ(Fix64::sin_lookup(89, 9).m_rawValue, 4095);
  EXPECT_EQ(Fix64::sin_lookup(10, 0).m_rawValue, 711);
  EXPECT_THROW((void)Fix64::sin_lookup(91, 0), IndexOutOfRangeError);
  EXPECT_THROW((void)Fix64::sin_lookup(-1, 0), IndexOutOfRangeError);
}

TEST(Fix64Trig, Asin) {
  struct Case {
    R a, expected;
  };
  // Zero gives raw 1, and 0.5 gives 2113 where pi/6 would be about 2145. The sign is mirrored
  // exactly for the other pairs.
  const Case cases[] = {{0, 1}, {4096, 6434}, {-4096, -6434}, {2048, 2113}, {-2048, -2113}};
  for (const Case& c : cases) EXPECT_EQ(Fix64::Asin(raw(c.a)).m_rawValue, c.expected) << c.a;
  EXPECT_EQ(Fix64::Acos(raw(4096)).m_rawValue, 0);
  // Acos is 6434 minus Asin, so the raw 1 that Asin gives for 0 shows up here as 6433.
  EXPECT_EQ(Fix64::Acos(raw(0)).m_rawValue, 6433);
}

TEST(Fix64Trig, AsinErrors) {
  // The message holds the absolute value, so -8192 reports 2 without a sign; 4097 is one raw unit
  // beyond 1.0 and is already refused.
  const struct {
    R a;
    const char* message;
  } cases[] = {{4097, "Bad Asin Input:1.000244140625"},
               {-8192, "Bad Asin Input:2"},
               // |MIN| wraps back to MIN, passes the range test and fails in the square root.
               {INT64_MIN, "sqrt error"}};
  for (const auto& c : cases) {
    try {
      (void)Fix64::Asin(raw(c.a));
      ADD_FAILURE() << c.a;
    } catch (const ArithmeticError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_THROW((void)Fix64::Acos(raw(c.a)), ArithmeticError);
  }
}

TEST(Fix64Trig, Atan2) {
  struct Case {
    R y, x, expected;
  };
  // The order is y, then x. The diagonals share one base angle: 3199, 12868 - 3199 = 9669, and
  // 3199 - 12868 = -9669. The x axis carries the raw 1 of Asin, giving 1 and 12867, while the
  // origin gives 0 and no error.
  const Case cases[] = {{4096, 4096, 3199}, {4096, 0, 6434},     {-4096, 0, -6434}, {0, -4096, 12867},
                        {0, 4096, 1},       {-4096, -4096, -9669}, {0, 0, 0},        {4096, -4096, 9669}};
  for (const Case& c : cases) EXPECT_EQ(Fix64::Atan2(raw(c.y), raw(c.x)).m_rawValue, c.expected) << c.y << "," << c.x;
}

TEST(Fix64Text, ToString) {
  // Twelve fraction bits need at most twelve decimals, so the text is exact, with trailing zeros
  // dropped and no point for whole numbers.
  const struct {
    R a;
    const char* text;
  } cases[] = {{6144, "1.5"},
               {1, "0.000244140625"},
               {-10240, "-2.5"},
               {0, "0"},
               {-1, "-0.000244140625"},
               {4096 * 18, "18"},
               {INT64_MAX, "2251799813685247.999755859375"},
               {INT64_MIN, "-2251799813685248"},
               {409, "0.099853515625"}};
  for (const auto& c : cases) EXPECT_EQ(raw(c.a).ToString(), c.text) << c.a;
}

}  // namespace
}  // namespace LockStep
