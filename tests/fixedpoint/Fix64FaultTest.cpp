// Places where a literal C++ transcription would crash, hang or invoke
// undefined behaviour, and what they do instead.

#include <gtest/gtest.h>

#include <cstdint>

#include "Reference.h"
#include "fixedpoint/Fix64.h"
#include "fixedpoint/FixVector3.h"

namespace LockStep {
namespace {

using R = std::int64_t;
Fix64 raw(R r) { return Fix64::FromRaw(r); }

// A × 4096 wraps to the most negative value for these raw values, so a
// divisor of raw -1 would make the processor trap.
constexpr R kNumeratorMin[] = {R{1} << 51, -(R{1} << 51), 3 * (R{1} << 51)};

TEST(Fix64QuotientOverflow, RaisesOverflowErrorInEveryDivisionForm) {
  for (R a : kNumeratorMin) {
    EXPECT_THROW((void)(raw(a) / raw(-1)), OverflowError) << a;
    Fix64 compound = raw(a);
    EXPECT_THROW(compound /= raw(-1), OverflowError);
    EXPECT_EQ(compound.m_rawValue, a) << "a failed division leaves the operand";
  }
  // a / f with f converting to raw -1.
  EXPECT_THROW((void)(raw(R{1} << 51) / (-1.0f / 4096.0f)), OverflowError);
  // f / a with F × 4096 wrapping to the most negative value: f = -2^39 gives F = -2^51.
  EXPECT_THROW((void)(-549755813888.0f / raw(-1)), OverflowError);
  // Next to the fault the quotient is ordinary.
  EXPECT_EQ((raw((R{1} << 51) + 1) / raw(-1)).m_rawValue, INT64_MAX - 4095);
  EXPECT_EQ((raw(R{1} << 51) / raw(1)).m_rawValue, INT64_MIN);
}

TEST(Fix64QuotientOverflow, Atan2RaisesIt) {
  for (R y : kNumeratorMin) EXPECT_THROW((void)Fix64::Atan2(raw(y), raw(-1)), OverflowError) << y;
  // The error is an ArithmeticError, which the frame loop's guard catches.
  try {
    (void)Fix64::Atan2(raw(R{1} << 51), raw(-1));
    ADD_FAILURE();
  } catch (const ArithmeticError& e) {
    EXPECT_STREQ(e.what(), "Arithmetic operation resulted in an overflow.");
  }
}

TEST(Fix64SinReduction, RemainderMatchesTheLiteralLoop) {
  // Around every multiple of 2π that the literal loop can still walk quickly.
  for (R m = -2000; m <= 2000; ++m) {
    for (R d : {R{-2}, R{-1}, R{0}, R{1}, R{2}, R{12868}, R{-12868}}) {
      const R a = m * 25736 + d;
      ASSERT_EQ(Fix64::Sin(raw(a)).m_rawValue, fixref::sinLiteral(a)) << a;
    }
  }
  // Far negative angles the loop would need up to 3.6e14 rounds for: the
  // batched loop walks through the same values.
  const R far[] = {INT64_MIN, INT64_MIN + 1, INT64_MIN + 25736, -(R{1} << 31), -(R{1} << 32), -(R{1} << 51),
                   -(R{1} << 62), -INT64_MAX, INT64_MAX, INT64_MAX - 25736, (R{1} << 32) + 7};
  for (R a : far) {
    EXPECT_EQ(Fix64::Sin(raw(a)).m_rawValue, fixref::sinBatchedLoop(a)) << a;
    EXPECT_EQ(Fix64::Cos(raw(a)).m_rawValue, fixref::sinBatchedLoop(fixref::add(a, 6435))) << a;
  }
}

TEST(Fix64Sqrt, EndsNegativeRaisesOverflowMessage) {
  // (One + A) wraps for the largest inputs, K starts and stays negative.
  for (R a : {INT64_MAX, INT64_MAX - 4095}) {
    try {
      (void)Fix64::Sqrt(raw(a));
      ADD_FAILURE() << a;
    } catch (const ArithmeticError& e) {
      EXPECT_STREQ(e.what(), "Overflow");
    }
  }
}

// Run under UndefinedBehaviorSanitizer: every edge here wraps or shifts a
// negative value and must stay defined behaviour.
TEST(Fix64WrapAround, EdgeValuesAreDefined) {
  const Fix64 max = Fix64::MaxValue;
  const Fix64 min = raw(INT64_MIN);
  EXPECT_EQ((max * max).m_rawValue, fixref::mul(INT64_MAX, INT64_MAX));
  EXPECT_EQ((min * min).m_rawValue, fixref::mul(INT64_MIN, INT64_MIN));
  EXPECT_EQ((max * min).m_rawValue, fixref::mul(INT64_MAX, INT64_MIN));
  EXPECT_EQ((max + Fix64::One).m_rawValue, fixref::add(INT64_MAX, 4096));
  EXPECT_EQ((min - Fix64::One).m_rawValue, fixref::sub(INT64_MIN, 4096));
  EXPECT_EQ((-min).m_rawValue, INT64_MIN);
  EXPECT_EQ((min * -1).m_rawValue, fixref::mul(INT64_MIN, -4096));
  EXPECT_EQ((max * INT32_MIN).m_rawValue, fixref::mul(INT64_MAX, R{INT32_MIN} * 4096));
  EXPECT_EQ((INT32_MIN - max).m_rawValue, fixref::sub(R{INT32_MIN} * 4096, INT64_MAX));
  EXPECT_EQ((max / max).m_rawValue, fixref::div(INT64_MAX, INT64_MAX).v);
  EXPECT_EQ((min / max).m_rawValue, fixref::div(INT64_MIN, INT64_MAX).v);
  EXPECT_EQ((INT32_MIN / raw(1)).m_rawValue, fixref::div(R{INT32_MIN} * 4096, 1).v);
  EXPECT_EQ(Fix64(INT64_MAX).m_rawValue, -4096);  // n × 4096 wraps
  EXPECT_EQ(Fix64(INT64_MIN).m_rawValue, 0);
  EXPECT_EQ(Fix64(-1).m_rawValue, -4096);
  EXPECT_EQ(Fix64::Floor(min).m_rawValue, INT64_MIN);
  EXPECT_EQ(Fix64::Ceiling(max).m_rawValue, INT64_MIN);
  EXPECT_EQ(Fix64::Sin(min).m_rawValue, fixref::sinBatchedLoop(INT64_MIN));
  EXPECT_EQ(Fix64::Cos(max).m_rawValue, fixref::sinBatchedLoop(fixref::add(INT64_MAX, 6435)));
  EXPECT_EQ(Fix64::Atan2(max, max).m_rawValue, fixref::atan2(INT64_MAX, INT64_MAX).v);
  EXPECT_EQ(Fix64::Atan2(min, min).m_rawValue, fixref::atan2(INT64_MIN, INT64_MIN).v);
  EXPECT_EQ(min.ToString(), "-2251799813685248");
  const FixVector3 far(max, max, max);
  EXPECT_EQ(FixVector3::SqrMagnitude(far).m_rawValue,
            fixref::add(fixref::add(fixref::mul(INT64_MAX, INT64_MAX), fixref::mul(INT64_MAX, INT64_MAX)),
                        fixref::mul(INT64_MAX, INT64_MAX)));
  EXPECT_EQ((far * 2).x.m_rawValue, fixref::mul(INT64_MAX, 8192));
  EXPECT_TRUE(far.GetNormalized() == far);  // its squared length wraps to 0
}

}  // namespace
}  // namespace LockStep
