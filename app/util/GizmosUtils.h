#pragma once
// Debug line drawing: circles and pie-slice outlines as straight lines in a
// transform's local x-z plane. The line lists are what the drawing hooks of
// battle views hand to the debug drawer; they are plain data, so tests read
// them.
//
// A step angle (theta, radians) must be above 0: a step of 0, below 0 or
// NaN, or one so small that the lines would number more than kMaxSegments,
// draws nothing and logs one line (the loops would never end).

#include <cstddef>
#include <vector>

#include "view/core/Math.h"

namespace app {

struct GizmoLine {
  view::Vec3 from, to;
  view::Color colour;
};

class GizmosUtils {
 public:
  static constexpr std::size_t kMaxSegments = 100000;

  // Around the origin: segments from (radius, 0, 0) through the points at
  // angles 0, theta, 2 theta, ... below 2 pi, then a closing line back to
  // (radius, 0, 0).
  static std::vector<GizmoLine> Circle(float radius, float theta);
  // Around `offset`, at its height; the first segment is drawn before the
  // angle is tested.
  static std::vector<GizmoLine> Circle(view::Vec3 offset, float radius, float theta);
  // A pie slice of `angle` degrees: from the origin through the points at
  // 0, theta, ... below the angle, then back to the origin. Not positive: one
  // line of no length at the origin.
  static std::vector<GizmoLine> Arc(float radius, float angle, float theta);

  // The same, in colour and turned into world space by `localToWorld`,
  // appended to `out`.
  static void DrawCircle(const view::Mat4& localToWorld, float radius, float theta, view::Color colour,
                         std::vector<GizmoLine>& out);
  static void DrawCircle(const view::Mat4& localToWorld, view::Vec3 offset, float radius, float theta,
                         view::Color colour, std::vector<GizmoLine>& out);
  static void DrawArc(const view::Mat4& localToWorld, float radius, float angle, float theta, view::Color colour,
                      std::vector<GizmoLine>& out);
};

}  // namespace app
