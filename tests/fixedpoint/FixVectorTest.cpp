// FixVector2 and FixVector3: the known results movement and targeting rely on.

#include <gtest/gtest.h>

#include <cstdint>

#include "Reference.h"
#include "fixedpoint/FixVector2.h"
#include "fixedpoint/FixVector3.h"

namespace LockStep {
namespace {

using R = std::int64_t;
Fix64 raw(R r) { return Fix64::FromRaw(r); }
// Components are raw counts here, while the integer constructor takes whole units: rawVec(1, 0, 0)
// is 1/4096 long, FixVector3(1, 0, 0) is 1.0.
FixVector3 rawVec(R x, R y, R z) { return {raw(x), raw(y), raw(z)}; }

// EXPECT lets all three components report, but a failure names a line in this helper, not the
// calling line.
void expectRaw(const FixVector3& v, R x, R y, R z) {
  EXPECT_EQ(v.x.m_rawValue, x);
  EXPECT_EQ(v.y.m_rawValue, y);
  EXPECT_EQ(v.z.m_rawValue, z);
}

TEST(FixVector3Test, ConstructorsAndConstants) {
  expectRaw(FixVector3(1, -2, 3), 4096, -8192, 12288);
  // Floats are cut toward zero, so -0.1f gives -409 and not -410.
  expectRaw(FixVector3(0.1f, -0.1f, 1.5f), 409, -409, 6144);
  expectRaw(FixVector3(Vector3f{0.1f, 2.0f, -0.5f}), 409, 8192, -2048);
  expectRaw(FixVector3::Zero, 0, 0, 0);
  expectRaw(FixVector3::right, 4096, 0, 0);
  expectRaw(FixVector3::forward, 0, 0, 4096);
  // All three components hold the negative sentinel, so this constant orders below ordinary
  // positions.
  expectRaw(FixVector3::Infinity, -17592169267200, -17592169267200, -17592169267200);
  const FixVector3 copy = FixVector3::right;
  EXPECT_TRUE(copy == FixVector3::right);
  EXPECT_TRUE(copy != FixVector3::forward);
}

TEST(FixVector3Test, Infinity) {
  EXPECT_TRUE(FixVector3::IsInfinity(FixVector3::Infinity));
  // One sentinel component is enough, and either sign counts.
  EXPECT_TRUE(FixVector3::IsInfinity(FixVector3(Fix64::Zero, Fix64::Zero, Fix64::PositiveInfinity)));
  EXPECT_FALSE(FixVector3::IsInfinity(FixVector3::Zero));
  // Only exact sentinels count: one raw unit off in every component is a position.
  EXPECT_FALSE(FixVector3::IsInfinity(FixVector3::Infinity + rawVec(1, 1, 1)));
  // Adding right changes x only; y and z still hold the sentinel exactly, so the vector stays
  // infinite.
  EXPECT_TRUE(FixVector3::IsInfinity(FixVector3::Infinity + FixVector3::right));
}

TEST(FixVector3Test, ComponentOperators) {
  const FixVector3 a = rawVec(6144, -4096, 1);
  const FixVector3 b = rawVec(4096, 4096, 4096);
  expectRaw(a + b, 10240, 0, 4097);
  expectRaw(a - b, 2048, -8192, -4095);
  expectRaw(a * Fix64::Two, 12288, -8192, 2);
  expectRaw(a * raw(2048), 3072, -2048, 0);  // each product rounds toward minus infinity
  expectRaw(a * 3, 18432, -12288, 3);
  // The raw 1 in z becomes 4096 / 8192, which is cut to 0.
  expectRaw(a / Fix64::Two, 3072, -2048, 0);
  expectRaw(a / 2, 3072, -2048, 0);
  // The zero-divisor rule applies to each component, so the result is the zero vector and no error
  // is raised.
  expectRaw(a / 0, 0, 0, 0);
}

TEST(FixVector3Test, Normalisation) {
  const struct {
    FixVector3 v;
    R x, y, z;
  } cases[] = {{FixVector3(10, 0, 0), 4090, 0, 0},    {FixVector3(3, 4, 0), 2457, 3276, 0},
               {FixVector3(1, 1, 1), 2364, 2364, 2364}, {FixVector3(5000, 0, 0), 0, 0, 0},
               {rawVec(41, 0, 0), 41, 0, 0},          {FixVector3::Zero, 0, 0, 0}};
  for (const auto& c : cases) {
    const FixVector3 before = c.v;
    expectRaw(c.v.GetNormalized(), c.x, c.y, c.z);
    EXPECT_TRUE(c.v == before) << "normalising leaves the vector itself";
  }
}

TEST(FixVector3Test, DistanceAndMagnitude) {
  EXPECT_EQ(FixVector3::Distance(FixVector3::Zero, FixVector3(3, 4, 0)).m_rawValue, 20480);
  EXPECT_EQ(FixVector3::Distance(FixVector3::Zero, FixVector3(1, 1, 1)).m_rawValue, 7094);
  EXPECT_EQ(FixVector3::SqrMagnitude(FixVector3(1, 2, 3)).m_rawValue, 14 * 4096);
  // The raw square must stay below 2^63, so a raw component may reach about 3037000499. 741455 ×
  // 4096 = 3036999680 fits; one unit more does not.
  const R big = 741455 * R{4096};
  EXPECT_EQ(FixVector3::Magnitude(FixVector3(741455, 0, 0)).m_rawValue, fixref::sqrt(fixref::mul(big, big)).v);
  // Beyond about 741455 the squared length wraps negative.
  try {
    (void)FixVector3::Magnitude(FixVector3(741456, 0, 0));
    ADD_FAILURE();
  } catch (const ArithmeticError& e) {
    EXPECT_STREQ(e.what(), "sqrt error");
  }
  // Each point is within the limit by itself; it is their difference of 800000 that wraps when
  // squared.
  EXPECT_THROW((void)FixVector3::Distance(FixVector3(-400000, 0, 0), FixVector3(400000, 0, 0)), ArithmeticError);
  EXPECT_THROW((void)FixVector3(0, 0, 741456).GetNormalized(), ArithmeticError);
}

TEST(FixVector3Test, DistancePointToLine) {
  const FixVector3 p1 = FixVector3::Zero;
  const FixVector3 p2(2, 0, 0);
  // The line lies in the x-z plane, and the result has no sign: points on either side give
  // positive distances.
  EXPECT_EQ(FixVector3::distancePoint2Line(FixVector3(0, 0, 1), p1, p2).m_rawValue, 4096);
  EXPECT_EQ(FixVector3::distancePoint2Line(FixVector3(0, 0, -3), p1, p2).m_rawValue, 12288);
  EXPECT_EQ(FixVector3::distancePoint2Line(FixVector3(1, 5, 0), p1, p2).m_rawValue, 0);  // y is ignored
  // Two equal points define no line; the result is 0, not the distance to that point.
  EXPECT_EQ(FixVector3::distancePoint2Line(FixVector3(0, 0, 1), p2, p2).m_rawValue, 0);
  // A slanted line: (1, 0) to the line through (0, 0) and (1, 1) is 1/√2.
  EXPECT_EQ(FixVector3::distancePoint2Line(FixVector3(1, 0, 0), p1, FixVector3(1, 0, 1)).m_rawValue,
            16777216 / 5792);
}

TEST(FixVector3Test, MoveBackwards) {
  // The first point moves away from the second by the given distance, so a target at +x gives a
  // negative x.
  expectRaw(FixVector3::MoveBackwards(FixVector3::Zero, FixVector3(1, 0, 0), Fix64::Two), -8192, 0, 0);
  // The direction is normalised first and carries its truncation: 0.6 and 0.8 become 2457 and
  // 3276.
  expectRaw(FixVector3::MoveBackwards(FixVector3::Zero, FixVector3(3, 0, 4), Fix64::One), -2457, 0, -3276);
  // Coinciding points have no direction, so the position comes back unchanged.
  expectRaw(FixVector3::MoveBackwards(FixVector3(1, 2, 3), FixVector3(1, 2, 3), Fix64::Two), 4096, 8192, 12288);
  expectRaw(FixVector3::MoveBackwards(FixVector3(1, 0, 0), FixVector3::Zero, Fix64::Zero), 4096, 0, 0);
}

// The crossing points through the reference forms, step by step.
FixVector3 referenceCrossPoint(R c1x, R c1z, R r1, R angle) {
  // Adding 6435, a quarter turn, makes the sine a cosine for x, while z takes the plain sine. The
  // height is fixed at 0 whatever the centres hold.
  return rawVec(fixref::add(c1x, fixref::mul(r1, fixref::sinBatchedLoop(fixref::add(angle, 6435)))), 0,
                fixref::add(c1z, fixref::mul(r1, fixref::sinBatchedLoop(angle))));
}

TEST(FixVector3Test, CrossPointOfTwoCircles) {
  const struct {
    FixVector3 c1;
    R r1;
    FixVector3 c2;
    R r2;
  } cases[] = {{FixVector3::Zero, 5 * 4096, FixVector3(8, 0, 0), 5 * 4096},
               {FixVector3(1, 7, 2), 3 * 4096, FixVector3(3, -1, 5), 4 * 4096},
               {FixVector3(-2, 0, -2), 6144, FixVector3(-2, 0, 0), 6144}};
  for (const auto& c : cases) {
    const auto points = FixVector3::CrossPointOf2Circles(c.c1, raw(c.r1), c.c2, raw(c.r2));
    // ASSERT ends the test here, so the dereferences below never touch an empty result.
    ASSERT_TRUE(points.has_value());
    const R dx = fixref::sub(c.c2.x.m_rawValue, c.c1.x.m_rawValue);
    const R dz = fixref::sub(c.c2.z.m_rawValue, c.c1.z.m_rawValue);
    const R d2 = fixref::add(fixref::mul(dx, dx), fixref::mul(dz, dz));
    const R d = fixref::sqrt(d2).v;
    const R a = fixref::atan2(dz, dx).v;
    // This is the law of cosines, (r1² - r2² + d²) / (2 × r1 × d), with 8192 as the 2. The first
    // case gives 64 / 80, raw 3276. Each step truncates, so regrouping the terms can change the
    // last bits and break the comparison.
    const R cosArg = fixref::div(fixref::add(fixref::sub(fixref::mul(c.r1, c.r1), fixref::mul(c.r2, c.r2)), d2),
                                 fixref::mul(fixref::mul(c.r1, 8192), d))
                         .v;
    // Subtracting the arcsine from 6434 gives the arccosine: the angle at the first centre between
    // the line of centres and a crossing point.
    const R b = fixref::sub(6434, fixref::asin(cosArg).v);
    const FixVector3 first = referenceCrossPoint(c.c1.x.m_rawValue, c.c1.z.m_rawValue, c.r1, fixref::add(a, b));
    const FixVector3 second = referenceCrossPoint(c.c1.x.m_rawValue, c.c1.z.m_rawValue, c.r1, fixref::sub(a, b));
    EXPECT_TRUE(points->first == first) << points->first.ToString() << " vs " << first.ToString();
    EXPECT_TRUE(points->second == second) << points->second.ToString() << " vs " << second.ToString();
  }
  // Roughly (4, 3) and (4, -3) for the first case (the sine is coarse), the A + B point first.
  const auto p = FixVector3::CrossPointOf2Circles(FixVector3::Zero, raw(5 * 4096), FixVector3(8, 0, 0), raw(5 * 4096));
  EXPECT_NEAR(static_cast<float>(p->first.x), 4.0f, 0.1f);
  EXPECT_NEAR(static_cast<float>(p->first.z), 3.0f, 0.25f);
  EXPECT_NEAR(static_cast<float>(p->second.z), -3.0f, 0.25f);
  EXPECT_EQ(p->first.y, Fix64::Zero);
}

TEST(FixVector3Test, CirclesThatDoNotCross) {
  // Too far apart, and one inside the other.
  EXPECT_FALSE(FixVector3::CrossPointOf2Circles(FixVector3::Zero, Fix64::One, FixVector3(3, 0, 0), Fix64::One));
  // The centres are 1 apart, less than the radius difference of 4, so the small circle lies wholly
  // inside.
  EXPECT_FALSE(FixVector3::CrossPointOf2Circles(FixVector3::Zero, Fix64(5), FixVector3(1, 0, 0), Fix64::One));
}

TEST(FixVector3Test, EngineAndTextForms) {
  const FixVector3 v = rawVec(6144, 0, -8192);
  EXPECT_EQ(v.ToVector3(), (Vector3f{1.5f, 0.0f, -2.0f}));
  EXPECT_EQ(v.ToString(), "x:1.5 y:0 z:-2");
  // The ground vector takes x and z, so its y is the z of the 3D vector and the height is lost.
  const FixVector2 ground = static_cast<FixVector2>(v);
  EXPECT_EQ(ground.x.m_rawValue, 6144);
  EXPECT_EQ(ground.y.m_rawValue, -8192);
}

TEST(FixVector2Test, Basics) {
  EXPECT_TRUE(FixVector2(3, 4) == FixVector2(raw(12288), raw(16384)));
  EXPECT_TRUE(FixVector2(3, 4) != FixVector2(4, 3));
  EXPECT_TRUE(FixVector2::Zero == FixVector2(0, 0));
  EXPECT_EQ(FixVector2::Distance(FixVector2::Zero, FixVector2(3, 4)).m_rawValue, 20480);
  // The root of 2.0 is 5792.6 raw, cut to 5792.
  EXPECT_EQ(FixVector2::Distance(FixVector2(1, 1), FixVector2(2, 2)).m_rawValue, 5792);
  // The squared length wraps at the same 741456 units as in three dimensions.
  EXPECT_THROW((void)FixVector2::Distance(FixVector2::Zero, FixVector2(741456, 0)), ArithmeticError);
}

}  // namespace
}  // namespace LockStep
