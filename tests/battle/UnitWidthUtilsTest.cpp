// Polar coordinates, the width factor by bearing and the edge distance built
// from them, at the bearings that matter (raw values fixed by the rules).

#include <gtest/gtest.h>

#include "battle/UnitWidthUtils.h"

#include <cstdint>
#include <random>

namespace HotFix_Common {
namespace {

FixVector3 at(int x, int z) { return FixVector3(x, 0, z); }
Fix64 degrees(std::int64_t raw) { return Fix64::FromRaw(raw); }

struct PolarCase {
  FixVector3 point;
  std::int64_t distance;
  std::int64_t bearing;
};

TEST(UnitWidthUtils, PolarCoordinateFromOrigin) {
  const PolarCase cases[] = {
      {at(3, 4), 20480, 216977},   // 5.0 at about 52.97 degrees
      {at(1, 1), 5792, 183288},    // 45 degrees, distance sqrt 2
      {at(-1, 0), 4096, 737220},   // 180 degrees
      {at(0, -1), 4096, 1105921},  // 270 degrees: a negative angle plus 360
      {at(0, 0), 0, 0},            // the point itself
  };
  for (const auto& c : cases) {
    const FixVector2 p = UnitWidthUtils::PolarCoordinate(FixVector3::Zero, c.point);
    EXPECT_EQ(p.x.m_rawValue, c.distance) << c.point.ToString();
    EXPECT_EQ(p.y.m_rawValue, c.bearing) << c.point.ToString();
  }
}

TEST(UnitWidthUtils, PolarCoordinateUsesOnlyTheGroundPlane) {
  const FixVector2 flat = UnitWidthUtils::PolarCoordinate(at(1, 1), at(4, 5));
  const FixVector2 raised = UnitWidthUtils::PolarCoordinate(FixVector3(1, 7, 1), FixVector3(4, -3, 5));
  EXPECT_EQ(flat, raised);
  EXPECT_EQ(flat.x.m_rawValue, 20480);
}

TEST(UnitWidthUtils, WidthScaleFoldsTheBearing) {
  const struct {
    std::int64_t bearing;
    std::int64_t scale;
  } cases[] = {
      {0, 4096},
      {45 * 4096, 2656},
      {90 * 4096, 1216},
      {100 * 4096, 1536},   // 180 - 100 = 80 degrees
      {200 * 4096, 3456},   // 200 - 180 = 20 degrees
      {300 * 4096, 2176},   // 360 - 300 = 60 degrees
      {359 * 4096, 4064},
      {368638, 1217},       // just under 90 degrees
  };
  for (const auto& c : cases) {
    const FixVector2 p(Fix64::One, degrees(c.bearing));
    EXPECT_EQ(UnitWidthUtils::WidthScale(p, CardType::Soldier).m_rawValue, c.scale) << c.bearing;
    EXPECT_EQ(UnitWidthUtils::WidthScale(p, CardType::Hero).m_rawValue, c.scale) << c.bearing;
  }
}

TEST(UnitWidthUtils, BuildingsAndArsenalTowersAreNotShrunk) {
  for (int b : {0, 45, 90, 135, 270, 359}) {
    const FixVector2 p(Fix64::One, Fix64(b));
    EXPECT_EQ(UnitWidthUtils::WidthScale(p, CardType::Building), Fix64::One) << b;
    EXPECT_EQ(UnitWidthUtils::WidthScale(p, CardType::ArsenalTower), Fix64::One) << b;
  }
}

TEST(UnitWidthUtils, EdgeDistanceOfASoldierStraightAlongZ) {
  // Atan2 gives just under 90 degrees, so the scale is raw 1217, not 1216.
  const Fix64 d = UnitWidthUtils::EdgeDistance(FixVector3::Zero, at(0, 2), Fix64::One, CardType::Soldier);
  EXPECT_EQ(d.m_rawValue, 8192 - 1217);
}

TEST(UnitWidthUtils, EdgeDistanceAlongXAndOfABuilding) {
  // Along +x a soldier counts with its full width, as a building does everywhere.
  EXPECT_EQ(UnitWidthUtils::EdgeDistance(FixVector3::Zero, at(3, 0), Fix64::One, CardType::Soldier).m_rawValue,
            3 * 4096 - 4096);
  EXPECT_EQ(UnitWidthUtils::EdgeDistance(FixVector3::Zero, at(0, 2), Fix64::One, CardType::Building).m_rawValue,
            8192 - 4096);
  // A width larger than the distance gives a negative edge distance: the units overlap.
  EXPECT_LT(UnitWidthUtils::EdgeDistance(FixVector3::Zero, at(1, 0), Fix64::Two, CardType::Soldier), Fix64::Zero);
}

// The range queries pass over a unit where this says yes, so a yes must be
// right for every kind (the width scale of each) and never hide an error.
TEST(UnitWidthUtils, SurelyAboveNeverClaimsWrongly) {
  std::mt19937_64 gen(0xED6E);
  const auto raw = [&](std::int64_t span) { return Fix64::FromRaw(static_cast<std::int64_t>(gen() % (2 * span + 1)) - span); };
  const CardType kinds[] = {CardType::Soldier, CardType::Hero, CardType::Building, CardType::ArsenalTower};
  int claimed = 0;
  for (int i = 0; i < 200000; ++i) {
    // Mostly the battlefield; some beyond the bound where it must say no.
    const std::int64_t span = i % 10 == 0 ? (std::int64_t{1} << 21) : (std::int64_t{1} << 18);
    const FixVector3 origin(raw(span), Fix64::Zero, raw(span));
    const FixVector3 target(raw(span), raw(4096), raw(span));
    const Fix64 width = raw(3 * 4096);
    const Fix64 limit = raw(40 * 4096);
    if (!UnitWidthUtils::EdgeDistanceSurelyAbove(origin, target, width, limit)) continue;
    ++claimed;
    for (CardType kind : kinds) {
      Fix64 d;
      ASSERT_NO_THROW(d = UnitWidthUtils::EdgeDistance(origin, target, width, kind));
      ASSERT_GT(d, limit) << origin.ToString() << " " << target.ToString() << " width " << width << " limit " << limit;
    }
  }
  EXPECT_GT(claimed, 50000);
  // Just beyond the limit less the width: not claimed when it is not sure.
  EXPECT_TRUE(UnitWidthUtils::EdgeDistanceSurelyAbove(FixVector3::Zero, at(10, 0), Fix64::One, Fix64(8)));
  EXPECT_FALSE(UnitWidthUtils::EdgeDistanceSurelyAbove(FixVector3::Zero, at(10, 0), Fix64::One, Fix64(9)));
  // Far apart along an axis the bearing's steps could fail: never claimed.
  EXPECT_FALSE(UnitWidthUtils::EdgeDistanceSurelyAbove(FixVector3::Zero, at(200, 1), Fix64::One, Fix64(1)));
}

}  // namespace
}  // namespace HotFix_Common
