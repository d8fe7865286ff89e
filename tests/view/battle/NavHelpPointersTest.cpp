// The tutorial's pointers: the route arrow's arc as a table (radius, half
// angle, segment angle and count, the clamps), the fade by distance, the
// segment pool that keeps what it made, and the endless pulse.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "view/battle/navhelp/ArrowArc.h"
#include "view/battle/navhelp/Pulse.h"

namespace view::battle {
namespace {

TEST(ArrowArc, LayoutTable) {
  struct Case {
    const char* what;
    float length, height, segmentLength;
    float radius;  // h/2 + L^2/8h
    int segments;  // whole part of 2 theta R / segmentLength, at most 256
  };
  const std::vector<Case> cases = {
      // L = 4, h = 0.5: R = 0.25 + 16/4 = 4.25, theta = acos(3.75/4.25).
      {"a short hop", 4, 0.5f, 0.5f, 4.25f, static_cast<int>(2 * std::acos(3.75f / 4.25f) * 4.25f / 0.5f)},
      // L = 2h: a half circle of radius h.
      {"a half circle", 1, 0.5f, 0.1f, 0.5f, static_cast<int>(std::acos(0.0f) * 2 * 0.5f / 0.1f)},
      {"no length", 0, 0.5f, 0.5f, 0.25f, static_cast<int>(2 * std::acos(-1.0f) * 0.25f / 0.5f)},
      // A height of 0 or less would divide by zero: it is clamped.
      {"height zero", 3.2f, 0, 0.5f, ArrowArc::kMinHeight / 2 + 10.24f / (8 * ArrowArc::kMinHeight), 6},
      {"height below zero", 3.2f, -2, 0.5f, ArrowArc::kMinHeight / 2 + 10.24f / (8 * ArrowArc::kMinHeight), 6},
      // Far away with tiny segments: capped.
      {"capped", 500, 0.5f, 0.01f, 0.25f + 250000 / 4.0f, ArrowArc::kMaxSegments},
      {"no segment length", 4, 0.5f, 0, 4.25f, 0},
  };
  for (const Case& c : cases) {
    const ArcLayout arc = ArrowArc::Layout(c.length, c.height, c.segmentLength, 0, 1);
    EXPECT_NEAR(arc.radius, c.radius, c.radius * 1e-4f) << c.what;
    EXPECT_EQ(arc.segments, c.segments) << c.what;
    EXPECT_TRUE(std::isfinite(arc.halfAngle)) << c.what;
    if (c.segmentLength > 0) {
      EXPECT_NEAR(arc.segmentAngle, c.segmentLength / arc.radius * 57.29578f, 1e-3f) << c.what;
    }
  }
}

TEST(ArrowArc, TheSegmentsCreepAtSpeedSegmentsASecond) {
  const ArcLayout at0 = ArrowArc::Layout(4, 0.5f, 0.5f, 0, 1);
  const ArcLayout atQuarter = ArrowArc::Layout(4, 0.5f, 0.5f, 0.25f, 1);
  const ArcLayout atOne = ArrowArc::Layout(4, 0.5f, 0.5f, 1, 1);
  EXPECT_EQ(at0.offset, 0);
  EXPECT_NEAR(atQuarter.offset, at0.segmentAngle / 4, 1e-4f);
  EXPECT_NEAR(atOne.offset, 0, 1e-3f) << "a whole segment later it looks the same";
}

TEST(ArrowArc, TheArcRunsFromStartToEndAndRisesByItsHeight) {
  const Vec3 start{0, 0, 0}, end{4, 0, 0}, up{0, 1, 0};
  const ArcLayout arc = ArrowArc::Layout(4, 0.5f, 0.5f, 0, 1);
  const Vec3 first = ArrowArc::PointAt(start, end, up, arc, 0);
  const Vec3 top = ArrowArc::PointAt(start, end, up, arc, arc.halfAngle * 57.29578f);
  const Vec3 last = ArrowArc::PointAt(start, end, up, arc, 2 * arc.halfAngle * 57.29578f);
  EXPECT_NEAR(Length(first - start), 0, 1e-4f);
  EXPECT_NEAR(Length(last - end), 0, 1e-3f);
  EXPECT_NEAR(top.x, 2, 1e-4f);
  EXPECT_NEAR(top.y, 0.5f, 1e-4f);
}

TEST(ArrowArc, AlphaFadesNearEitherEnd) {
  struct Case {
    float d0, d1, max, alpha;
  };
  for (const Case& c : std::vector<Case>{
           {0, 5, 1, 0}, {0, 0.3f, 1, 0}, {1, 1, 1, 1}, {2, 3, 1, 1}, {0.5f, 1, 1, 0.5f}, {0.5f, 0.5f, 1, 0}, {1, 1, 0, 0}})
    EXPECT_NEAR(ArrowArc::GetAlpha(c.d0, c.d1, c.max), c.alpha, 1e-6f) << c.d0 << " " << c.d1 << " " << c.max;
}

TEST(SegmentPool, ShorteningKeepsTheSurplusInactiveForLater) {
  SegmentPool pool;
  EXPECT_EQ(pool.CheckSegments(10), 10);
  EXPECT_EQ(pool.Active(), 10);
  EXPECT_EQ(pool.CheckSegments(4), 0) << "nothing made, nothing destroyed";
  EXPECT_EQ(pool.Made(), 10);
  EXPECT_EQ(pool.Active(), 4);
  EXPECT_EQ(pool.LastChanges(), 6);
  EXPECT_FALSE(pool.IsActive(4));
  EXPECT_EQ(pool.CheckSegments(4), 0);
  EXPECT_EQ(pool.LastChanges(), 0) << "an unchanged segment is left alone";
  EXPECT_EQ(pool.CheckSegments(12), 2);
  EXPECT_EQ(pool.Active(), 12);
  EXPECT_EQ(pool.CheckSegments(100000), ArrowArc::kMaxSegments - 12);
}

TEST(Pulse, PingPongGoesThereAndBackForever) {
  struct Case {
    float t, value;
  };
  for (const Case& c : std::vector<Case>{{0, 0}, {0.35f, 0.5f}, {0.7f, 1}, {1.05f, 0.5f}, {1.4f, 0}, {2.1f, 1}, {14.0f, 0}})
    EXPECT_NEAR(PingPong(c.t, 0.7f), c.value, 1e-4f) << c.t;
  EXPECT_EQ(PingPong(1, 0), 0) << "no period: it stands";
}

}  // namespace
}  // namespace view::battle
