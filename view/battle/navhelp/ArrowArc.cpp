/*
 * Layout turns the chord length, height and time into an ArcLayout, and PointAt places a point on
 * that arc between two actual ends. SegmentPool separately tracks which segment indices are in
 * use.
 */
#include "view/battle/navhelp/ArrowArc.h"

#include <algorithm>
#include <cmath>

namespace view::battle {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Vec3 normalised(Vec3 v) {
  const float l = Length(v);
  return l > 0 ? v * (1 / l) : Vec3{};
}

}  // namespace

// For length 8, height 2 and segments of 1: R = 1 + 64/16 = 5, cos theta = 3/5, theta = 0.927, so
// a = 11.46 degrees and 9.27 rounds down to 9 segments.
ArcLayout ArrowArc::Layout(float length, float height, float segmentLength, float time, float speed) {
  ArcLayout arc;
  if (!std::isfinite(length) || length < 0) length = 0;
  const float h = std::isfinite(height) && height > kMinHeight ? height : kMinHeight;
  arc.radius = h / 2 + length * length / (8 * h);
  arc.halfAngle = std::acos(std::clamp((arc.radius - h) / arc.radius, -1.0f, 1.0f));
  // Written as a negated test so that NaN is refused too; the arc then has its radius and half
  // angle but no segments.
  if (!(segmentLength > 0) || !std::isfinite(segmentLength)) return arc;
  arc.segmentAngle = segmentLength / arc.radius * kDegreesPerRadian;
  const double whole = std::floor(2.0 * arc.halfAngle * arc.radius / segmentLength);
  // Clamped as a double before the cast, since converting a value outside int's range is
  // undefined.
  arc.segments = static_cast<int>(std::clamp(whole, 0.0, static_cast<double>(kMaxSegments)));
  const float creep = time * speed * arc.segmentAngle;
  arc.offset = arc.segmentAngle > 0 ? std::fmod(creep, arc.segmentAngle) : 0;
  // fmod keeps the sign of the creep, so a negative time or speed is brought back into [0, a).
  if (arc.offset < 0) arc.offset += arc.segmentAngle;
  return arc;
}

Vec3 ArrowArc::PointAt(Vec3 start, Vec3 end, Vec3 up, const ArcLayout& arc, float degrees, Vec3* direction) {
  const Vec3 chord = end - start;
  const Vec3 along = normalised(chord);
  // The bulge: `up` without its part along the chord.
  Vec3 side = normalised(up - along * Dot(up, along));
  // `up` is zero or parallel to the chord, which leaves no side to bulge to; world up stands in.
  if (Length(side) == 0) side = {0, 1, 0};
  const Vec3 middle = start + chord * 0.5f;
  // The circle's centre lies below the chord's middle by R - h.
  const float h = arc.radius - std::cos(arc.halfAngle) * arc.radius;
  const Vec3 centre = middle - side * (arc.radius - h);
  // From the start's angle (-theta from the top) onwards.
  const float phi = -arc.halfAngle + degrees / kDegreesPerRadian;
  const Vec3 point = centre + along * (arc.radius * std::sin(phi)) + side * (arc.radius * std::cos(phi));
  if (direction) *direction = normalised(along * std::cos(phi) - side * std::sin(phi));
  return point;
}

// With max 10, distances 8 and 8 give 0.6, while 2 and 8 give 0.
float ArrowArc::GetAlpha(float d0, float d1, float max) {
  if (!(max > 0)) return 0;
  return clamp01(clamp01(d0 / max) + clamp01(d1 / max) - 1);
}

// New entries start inactive, so they count as changes when switched on: going from 3 active to 5
// makes 2 with 2 changes, then going to 1 makes none with 4 changes.
int SegmentPool::CheckSegments(int n) {
  n = std::clamp(n, 0, ArrowArc::kMaxSegments);
  int made = 0;
  while (static_cast<int>(m_active.size()) < n) {
    m_active.push_back(false);
    ++made;
  }
  m_changes = 0;
  for (std::size_t i = 0; i < m_active.size(); ++i) {
    const bool want = static_cast<int>(i) < n;
    if (m_active[i] != want) {
      m_active[i] = want;
      ++m_changes;
    }
  }
  return made;
}

int SegmentPool::Active() const { return static_cast<int>(std::count(m_active.begin(), m_active.end(), true)); }

}  // namespace view::battle
