// The up-axis turn table and the rotation of points by it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "fixedpoint/QuaternionUtils.h"

namespace LockStep {
namespace {

using R = std::int64_t;
Fix64 raw(R r) { return Fix64::FromRaw(r); }

// Compares raw values exactly, with no tolerance: one unit is 1/4096, so a rotated component that
// is off in its last bit fails.
void expectRaw(const FixVector3& v, R x, R y, R z) {
  EXPECT_EQ(v.x.m_rawValue, x);
  EXPECT_EQ(v.y.m_rawValue, y);
  EXPECT_EQ(v.z.m_rawValue, z);
}

TEST(QuaternionTable, EntriesFollowTheHalfAngleFormulaWithSixExceptions) {
  const auto& t = QuaternionUtils::s_angleTable;
  // Four values (x, y, z, w) for each whole degree from 0 to 360 inclusive: 361 * 4 = 1444.
  ASSERT_EQ(t.size(), 1444u);
  for (int k = 0; k <= 360; ++k) {
    const double half = k * std::numbers::pi / 360.0;
    // Truncation goes toward zero, which matters for w past 180 degrees, where the cosine is
    // negative. For k = 1, 35.74 becomes 35 and 4095.84 becomes 4095.
    R y = static_cast<R>(std::trunc(std::sin(half) * 4096.0));
    R w = static_cast<R>(std::trunc(std::cos(half) * 4096.0));
    // At these degrees the product lies on or within a hair of an integer, so truncation can land
    // one unit away from the stored entry; the table's values are pinned instead.
    if (k == 60 || k == 300) y = 2048;
    if (k == 69) y = 2320;
    if (k == 120) w = 2047;
    if (k == 240) w = -2048;
    if (k == 249) w = -2320;
    EXPECT_EQ(t[4 * k], 0) << k;
    EXPECT_EQ(t[4 * k + 1], y) << k;
    EXPECT_EQ(t[4 * k + 2], 0) << k;
    EXPECT_EQ(t[4 * k + 3], w) << k;
  }
  const struct {
    int k;
    R y, w;
  } known[] = {{1, 35, 4095}, {90, 2896, 2896}, {180, 4096, 0}, {360, 0, -4096}, {60, 2048, 3547}, {120, 3547, 2047}};
  for (const auto& c : known) {
    EXPECT_EQ(t[4 * c.k + 1], c.y) << c.k;
    EXPECT_EQ(t[4 * c.k + 3], c.w) << c.k;
  }
}

TEST(QuaternionRotation, QuarterTurns) {
  const FixQuaternion q = QuaternionUtils::AngleAxisByUp(Fix64(90));
  EXPECT_TRUE(q == FixQuaternion(raw(0), raw(2896), raw(0), raw(2896)));
  // 2 * 2896 * 2896 / 4096 is 4095.125, which floors to 4095 and leaves 4096 - 4095 = 1 on x.
  expectRaw(q * FixVector3(1, 0, 0), 1, 0, -4095);  // +x turns towards -z
  expectRaw(q * FixVector3(0, 0, 1), 4095, 0, 1);
  expectRaw(q * FixVector3(0, 1, 0), 0, 4096, 0);
  // Here the product is -4095.125 and floors to -4096, so z is 4096, not the mirror of the -4095
  // above.
  expectRaw(QuaternionUtils::AngleAxisByUp(Fix64(-90)) * FixVector3(1, 0, 0), 1, 0, 4096);
}

TEST(QuaternionRotation, AngleSelection) {
  // The magnitude rounds up to whole degrees: 0.5 reads entry 1.
  EXPECT_TRUE(QuaternionUtils::AngleAxisByUp(Fix64(0.5f)) == FixQuaternion(raw(0), raw(35), raw(0), raw(4095)));
  // The sign of the angle goes into y alone; w stays positive.
  EXPECT_TRUE(QuaternionUtils::AngleAxisByUp(Fix64(-0.5f)) == FixQuaternion(raw(0), raw(-35), raw(0), raw(4095)));
  EXPECT_TRUE(QuaternionUtils::AngleAxisByUp(raw(1)) == QuaternionUtils::AngleAxisByUp(Fix64(1)));
  // A full turn: (0, 0, 0, -4096), directions unchanged.
  const FixQuaternion full = QuaternionUtils::AngleAxisByUp(Fix64(360));
  EXPECT_TRUE(full == FixQuaternion(raw(0), raw(0), raw(0), raw(-4096)));
  expectRaw(full * FixVector3(1, 0, 0), 4096, 0, 0);
  expectRaw(full * FixVector3(0, 0, -3), 0, 0, -12288);
  expectRaw(QuaternionUtils::AngleAxisByUp(Fix64::Zero) * FixVector3(2, 0, 5), 8192, 0, 20480);
}

TEST(QuaternionRotation, BeyondAFullTurnIsAnIndexError) {
  // One raw unit above 360 already rounds up to 361, past the last entry. INT64_MIN has no
  // positive 64-bit counterpart, yet must throw too.
  for (Fix64 angle : {raw(360 * 4096 + 1), Fix64(361), Fix64(-361), Fix64::MaxValue, raw(INT64_MIN),
                      Fix64::NegativeInfinity}) {
    EXPECT_THROW((void)QuaternionUtils::AngleAxisByUp(angle), IndexOutOfRangeError) << angle.ToString();
  }
  EXPECT_NO_THROW((void)QuaternionUtils::AngleAxisByUp(Fix64(-360)));
}

}  // namespace
}  // namespace LockStep
