/*
 * Walks angles in the local x-z plane to build outlines as lists of lines, then maps them through
 * a matrix into the caller's list. Circle and Arc yield local, uncoloured lines; the Draw methods
 * pass those to append, which transforms both ends and sets the colour. The step angle is checked
 * before a walk starts, so a refused shape adds no lines.
 */
#include "app/util/GizmosUtils.h"

#include <cmath>
#include <string>

#include "battle/ports/LogTools.h"

namespace app {
namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kDegToRad = 0.017453292f;

// True when stepping by theta from 0 to `span` is a finite walk of at most
// kMaxSegments; otherwise logs why not.
bool usableStep(float theta, float span, const char* what) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
  if (!(theta > 0)) {
    HotFix_Common::LogTools::LogError(std::string("GizmosUtils: ") + what + ": the step angle must be above 0 (got " +
                                      std::to_string(theta) + "); nothing drawn");
    return false;
  }
  // For a full circle, a step of 0.00001 would need about 628,318 lines and is refused. The
  // negation also catches a NaN quotient.
  if (!(span / theta <= static_cast<float>(GizmosUtils::kMaxSegments))) {
    HotFix_Common::LogTools::LogError(std::string("GizmosUtils: ") + what + ": the step angle " +
                                      std::to_string(theta) + " makes too many lines; nothing drawn");
    return false;
  }
  return true;
}

view::Vec3 onCircle(view::Vec3 centre, float radius, float a) {
  return {centre.x + radius * std::cos(a), centre.y, centre.z + radius * std::sin(a)};
}

// The angles 0, theta, 2 theta, ... below `end`, summed in single precision
// as the drawing has always done; at least one when `atLeastOne`.
template <class F>
void walk(float end, float theta, bool atLeastOne, F&& each) {
  float a = 0;
  if (atLeastOne) {
    each(a);
    a += theta;
  }
  for (; a < end; a += theta) each(a);
}

// With theta 1 the walk visits 0 to 6, giving seven lines, and the closing line makes eight. The
// first has no length, since angle 0 is the start point itself.
std::vector<GizmoLine> circle(view::Vec3 centre, float radius, float theta, bool atLeastOne) {
  std::vector<GizmoLine> lines;
  if (!usableStep(theta, kTwoPi, "DrawCircle")) return lines;
  const view::Vec3 start{centre.x + radius, centre.y, centre.z};
  view::Vec3 p = start;
  walk(kTwoPi, theta, atLeastOne, [&](float a) {
    const view::Vec3 q = onCircle(centre, radius, a);
    lines.push_back({p, q, {}});
    p = q;
  });
  lines.push_back({start, p, {}});
  return lines;
}

// The matrix is stored by columns, with the translation in elements 12 to 14. The bottom row is
// ignored, so there is no perspective divide.
view::Vec3 transform(const view::Mat4& m, view::Vec3 v) {
  const float* c = m.m;
  return {c[0] * v.x + c[4] * v.y + c[8] * v.z + c[12], c[1] * v.x + c[5] * v.y + c[9] * v.z + c[13],
          c[2] * v.x + c[6] * v.y + c[10] * v.z + c[14]};
}

void append(const view::Mat4& m, view::Color colour, const std::vector<GizmoLine>& lines, std::vector<GizmoLine>& out) {
  for (const GizmoLine& l : lines) out.push_back({transform(m, l.from), transform(m, l.to), colour});
}

}  // namespace

std::vector<GizmoLine> GizmosUtils::Circle(float radius, float theta) { return circle({}, radius, theta, false); }

std::vector<GizmoLine> GizmosUtils::Circle(view::Vec3 offset, float radius, float theta) {
  return circle(offset, radius, theta, true);
}

std::vector<GizmoLine> GizmosUtils::Arc(float radius, float angle, float theta) {
  std::vector<GizmoLine> lines;
  const float end = angle * kDegToRad;
  // Tested before the step, so a zero, negative or NaN angle gives the single point line whatever
  // theta is.
  if (!(end > 0)) {
    lines.push_back({{}, {}, {}});
    return lines;
  }
  if (!usableStep(theta, end, "DrawArc")) return lines;
  view::Vec3 p{};
  walk(end, theta, false, [&](float a) {
    const view::Vec3 q = onCircle({}, radius, a);
    lines.push_back({p, q, {}});
    p = q;
  });
  // The far edge runs to the last point walked, not to the exact angle: 90 degrees is about 1.571
  // radians, so a step of 0.5 ends the slice at 1.5.
  lines.push_back({{}, p, {}});
  return lines;
}

void GizmosUtils::DrawCircle(const view::Mat4& localToWorld, float radius, float theta, view::Color colour,
                             std::vector<GizmoLine>& out) {
  append(localToWorld, colour, Circle(radius, theta), out);
}

void GizmosUtils::DrawCircle(const view::Mat4& localToWorld, view::Vec3 offset, float radius, float theta,
                             view::Color colour, std::vector<GizmoLine>& out) {
  append(localToWorld, colour, Circle(offset, radius, theta), out);
}

void GizmosUtils::DrawArc(const view::Mat4& localToWorld, float radius, float angle, float theta,
                          view::Color colour, std::vector<GizmoLine>& out) {
  append(localToWorld, colour, Arc(radius, angle, theta), out);
}

}  // namespace app
