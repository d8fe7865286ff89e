// Debug circles and pie slices as line lists, and the step angles that
// would never end the drawing loop.

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/util/GizmosUtils.h"

namespace {

using app::GizmoLine;
using app::GizmosUtils;
using view::Vec3;

// Checks the line lists built for circles and pie slices by their count, end points and lengths,
// in the plane where y is constant. The shapes are first tested in their own space, then steps
// that would not end are refused, and last a matrix and a colour are applied. The draw calls
// append to one list, so the order of calls decides where a shape's lines begin.
float length(const GizmoLine& l) { return view::Length(l.to - l.from); }

void expectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST(Gizmos, ACircleInHalfRadianStepsHasThirteenSegmentsAndAClosingLine) {
  const std::vector<GizmoLine> lines = GizmosUtils::Circle(2.0f, 0.5f);
  // Thirteen points from 0 to 12 steps of 0.5; the next angle, 6.5, lies beyond a full turn of
  // about 6.283.
  ASSERT_EQ(lines.size(), 14u) << "angles 0 to 6.0, then the closing line";
  EXPECT_EQ(length(lines[0]), 0.0f) << "the first segment goes from (r, 0, 0) to the point at angle 0";
  for (std::size_t i = 1; i < 13; ++i) {
    EXPECT_EQ(lines[i].from, lines[i - 1].to);
    // The chord for a step of 0.5 on radius 2 is 2 * 2 * sin(0.25), about 0.99.
    EXPECT_NEAR(length(lines[i]), 2 * 2.0f * std::sin(0.25f), 1e-4f) << i;
  }
  expectNear(lines[12].to, {2 * std::cos(6.0f), 0, 2 * std::sin(6.0f)}, "the last point is at angle 6");
  expectNear(lines[13].from, {2, 0, 0}, "closing from the start");
  EXPECT_EQ(lines[13].to, lines[12].to);

  const std::vector<GizmoLine> around = GizmosUtils::Circle(Vec3{1, 3, -1}, 2.0f, 0.5f);
  ASSERT_EQ(around.size(), 14u);
  // Segment i ends at angle i * 0.5, so segment 5 ends at 2.5.
  expectNear(around[5].to, {1 + 2 * std::cos(2.5f), 3, -1 + 2 * std::sin(2.5f)}, "around the offset, at its height");
  expectNear(around.back().from, {3, 3, -1}, "closing from the offset's start");
}

TEST(Gizmos, AnArcOutlinesAPieSlice) {
  const std::vector<GizmoLine> slice = GizmosUtils::Arc(1.0f, 90.0f, 0.5f);
  ASSERT_EQ(slice.size(), 5u) << "angles 0, 0.5, 1.0, 1.5 below 1.5708, then back to the origin";
  EXPECT_EQ(slice[0].from, (Vec3{}));
  expectNear(slice[0].to, {1, 0, 0}, "the first spoke");
  expectNear(slice[3].to, {std::cos(1.5f), 0, std::sin(1.5f)}, "the last point");
  EXPECT_EQ(slice[4].from, (Vec3{}));
  EXPECT_EQ(slice[4].to, slice[3].to);

  // With no angle below the slice's end there are no points, and the closing line alone remains.
  for (float angle : {0.0f, -30.0f, std::numeric_limits<float>::quiet_NaN()}) {
    const auto dot = GizmosUtils::Arc(1.0f, angle, 0.5f);
    ASSERT_EQ(dot.size(), 1u) << angle;
    EXPECT_EQ(length(dot[0]), 0.0f) << angle << ": one line of no length at the origin";
  }
}

TEST(Gizmos, AStepThatWouldNeverEndDrawsNothingAndLogsOneLine) {
  apptest::LogLines log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The tiny step is positive but still hopeless: near 1/32 neighbouring floats are about 3.7e-9
  // apart, so adding 1e-9 to a float there changes nothing.
  for (float theta : {0.0f, -0.5f, nan, 1e-9f}) {
    log.lines.clear();
    EXPECT_TRUE(GizmosUtils::Circle(1.0f, theta).empty()) << theta;
    EXPECT_TRUE(GizmosUtils::Circle(Vec3{1, 1, 1}, 1.0f, theta).empty()) << theta;
    EXPECT_TRUE(GizmosUtils::Arc(1.0f, 45.0f, theta).empty()) << theta;
    // One line for each of the three calls.
    EXPECT_EQ(log.lines.size(), 3u) << theta;
  }
  log.lines.clear();
  EXPECT_TRUE(GizmosUtils::Arc(1.0f, std::numeric_limits<float>::infinity(), 0.5f).empty());
  EXPECT_EQ(log.lines.size(), 1u) << "an endless slice too";
}

TEST(Gizmos, DrawingTurnsTheLinesIntoWorldSpaceInTheirColour) {
  view::Mat4 m;  // translate by (10, 0, 5), scale x by 2
  // Entries 12 to 14 hold the translation. The point (1, 0, 0) becomes x = 2 * 1 + 10 = 12 with z
  // = 5.
  m.m[0] = 2;
  m.m[12] = 10;
  m.m[14] = 5;
  std::vector<GizmoLine> out;
  GizmosUtils::DrawCircle(m, 1.0f, 0.5f, view::Color{1, 0, 0, 1}, out);
  GizmosUtils::DrawArc(m, 1.0f, 90.0f, 0.5f, view::Color{0, 1, 0, 1}, out);
  // The second call appends, so the slice starts at index 14, after the circle's 14 lines.
  ASSERT_EQ(out.size(), 14u + 5u);
  expectNear(out[0].from, {12, 0, 5}, "(1, 0, 0) in world space");
  EXPECT_EQ(out[0].colour, (view::Color{1, 0, 0, 1}));
  expectNear(out[14].from, {10, 0, 5}, "the slice starts at the transform's origin");
  EXPECT_EQ(out[14].colour, (view::Color{0, 1, 0, 1}));
}

}  // namespace
