// SRandom: the sequences every client must draw, and exactly one generator
// step per call, error paths included (the callers count on it).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fixedpoint/SRandom.h"

namespace LockStep {
namespace {

using R = std::int64_t;
Fix64 raw(R r) { return Fix64::FromRaw(r); }

// The state one plain generator step after s.
std::uint64_t stepped(std::uint64_t s) { return s * 1103515245u + 12345u; }

class SRandomTest : public ::testing::Test {
 protected:
  void TearDown() override { SRandom::seed(1); }
};

TEST_F(SRandomTest, SequenceAfterSeedOne) {
  SRandom::seed(1);
  const std::uint32_t expected[] = {16838, 1507104382, 2521180033, 3848848491, 3608738123};
  for (std::uint32_t e : expected) EXPECT_EQ(SRandom::Next(), e);
}

TEST_F(SRandomTest, SequenceAfterSeedZero) {
  SRandom::seed(0);
  EXPECT_EQ(SRandom::Next(), 0u);
  EXPECT_EQ(SRandom::Next(), 207868892u);
  EXPECT_EQ(SRandom::Next(), 1862117124u);
}

TEST_F(SRandomTest, BoundedDraws) {
  SRandom::seed(1);
  EXPECT_EQ(SRandom::Next(10), 8);
  EXPECT_EQ(SRandom::Next(10), 2);
  EXPECT_EQ(SRandom::Next(10), 3);
  // A draw of 2^31 or more still reduces to a non-negative result.
  SRandom::seed(1);
  SRandom::Next();
  SRandom::Next();
  EXPECT_EQ(SRandom::Next(6), 1);  // 2521180033 % 6
  // The remainder is a signed 64-bit one: a negative bound gives 0..|max|-1.
  SRandom::seed(1);
  EXPECT_EQ(SRandom::Next(-10), 8);
  SRandom::seed(1);
  EXPECT_EQ(SRandom::Next(INT32_MIN), 16838);
}

TEST_F(SRandomTest, IntegerRange) {
  SRandom::seed(1);
  EXPECT_EQ(SRandom::Range(5, 10), 8);
  EXPECT_EQ(SRandom::Range(5, 10), 7);
  EXPECT_EQ(SRandom::Range(5, 10), 8);
  // The span wraps in 32 bits: Next(-1) is 0.
  EXPECT_EQ(SRandom::Range(INT32_MIN, INT32_MAX), INT32_MIN);
  SRandom::seed(1);
  EXPECT_EQ(SRandom::Range(-100, 100), -100 + 16838 % 200);
}

TEST_F(SRandomTest, Fix64Range) {
  SRandom::seed(1);  // first draw 16838
  EXPECT_EQ(SRandom::Range(raw(0), raw(100)).m_rawValue, 38);
  SRandom::seed(1);
  EXPECT_EQ(SRandom::Range(raw(-5000), raw(5000)).m_rawValue, 1838);
  // Only the low 32 bits of the span count.
  SRandom::seed(1);
  EXPECT_EQ(SRandom::Range(raw(7), raw(7 + (R{1} << 32) + 10)).m_rawValue, 7 + 16838 % 10);
  SRandom::seed(1);
  SRandom::Next();
  SRandom::Next();  // the next draw is 2521180033, above 2^31: unsigned remainder
  EXPECT_EQ(SRandom::Range(raw(INT64_MIN), raw(INT64_MIN + 3000000000)).m_rawValue,
            INT64_MIN + R{2521180033u % 3000000000u});
}

TEST_F(SRandomTest, ZeroBounds) {
  SRandom::seed(1);
  EXPECT_EQ(SRandom::Next(0), 0);
  EXPECT_EQ(SRandom::Range(7, 7), 7);
  EXPECT_EQ(SRandom::Range(-3, -3), -3);
  // Equal Fix64 bounds, or a span that is a multiple of 2^32, divide by zero.
  EXPECT_THROW((void)SRandom::Range(Fix64::One, Fix64::One), DivideByZeroError);
  EXPECT_THROW((void)SRandom::Range(Fix64::Zero, raw(R{1} << 32)), DivideByZeroError);
  EXPECT_THROW((void)SRandom::Range(raw(-(R{3} << 32)), Fix64::Zero), DivideByZeroError);
}

TEST_F(SRandomTest, MinAboveMaxFailsWithoutStepping) {
  SRandom::seed(1);
  const std::uint64_t before = SRandom::randSeed;
  try {
    (void)SRandom::Range(3, 2);
    ADD_FAILURE();
  } catch (const ArgumentOutOfRangeError& e) {
    EXPECT_STREQ(e.what(), "'3' cannot be greater than 2.");
    EXPECT_EQ(e.paramName(), "minValue");
  }
  try {
    (void)SRandom::Range(raw(6144), Fix64::One);
    ADD_FAILURE();
  } catch (const ArgumentOutOfRangeError& e) {
    EXPECT_STREQ(e.what(), "'1.5' cannot be greater than 1.");
    EXPECT_EQ(e.paramName(), "minValue");
  }
  EXPECT_EQ(SRandom::randSeed, before);
}

TEST_F(SRandomTest, EveryCallTakesExactlyOneStep) {
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"Next()", [] { (void)SRandom::Next(); }},
      {"Next(0)", [] { (void)SRandom::Next(0); }},
      {"Next(1)", [] { (void)SRandom::Next(1); }},
      {"Next(-5)", [] { (void)SRandom::Next(-5); }},
      {"Next(INT32_MAX)", [] { (void)SRandom::Next(INT32_MAX); }},
      {"Range(2, 2)", [] { (void)SRandom::Range(2, 2); }},
      {"Range(-5, 5)", [] { (void)SRandom::Range(-5, 5); }},
      {"Range(min, max)", [] { (void)SRandom::Range(INT32_MIN, INT32_MAX); }},
      {"Range(fix)", [] { (void)SRandom::Range(Fix64::Zero, Fix64::Three); }},
      {"Range(fix equal)", [] { EXPECT_THROW((void)SRandom::Range(Fix64::One, Fix64::One), DivideByZeroError); }},
      {"Range(fix 2^32)",
       [] { EXPECT_THROW((void)SRandom::Range(Fix64::Zero, raw(R{1} << 32)), DivideByZeroError); }},
  };
  for (const auto& [name, call] : calls) {
    for (std::uint32_t s : {0u, 1u, 0xFFFFFFFFu, 123456789u}) {
      SRandom::seed(s);
      SRandom::Next();  // somewhere inside a sequence
      const std::uint64_t before = SRandom::randSeed;
      call();
      EXPECT_EQ(SRandom::randSeed, stepped(before)) << name << " seed " << s;
    }
  }
}

TEST_F(SRandomTest, ReseedingStartsTheSameBattleAgain) {
  // The battle seed is a 64-bit field; only its low 32 bits seed.
  const std::uint64_t battleSeeds[] = {0x1234567890ABCDEFull, 0x9876543290ABCDEFull};
  std::vector<std::uint32_t> first;
  for (std::uint64_t battleSeed : battleSeeds) {
    SRandom::seed(static_cast<std::uint32_t>(battleSeed));
    EXPECT_EQ(SRandom::randSeed, 0x90ABCDEFull) << "zero-extended";
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < 50; ++i) draws.push_back(SRandom::Next());
    if (first.empty()) {
      first = draws;
    } else {
      EXPECT_EQ(draws, first);
    }
  }
}

}  // namespace
}  // namespace LockStep
