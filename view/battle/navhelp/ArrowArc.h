#pragma once
// The geometry of the tutorial's route arrow: the circle arc through both
// ends whose highest point stands `height` above the chord, cut into
// segments of `segmentLength` that creep from the start to the end.
//
// A height of 0 or less would divide by zero (the arc becomes the chord):
// it is clamped to kMinHeight. The segment count is capped at kMaxSegments,
// so a far target or a tiny segment length cannot make unbounded objects.

#include <vector>

#include "view/core/Math.h"

namespace view::battle {

struct ArcLayout {
  float radius = 0;        // R = h/2 + L^2 / 8h
  float halfAngle = 0;     // theta, radians: cos theta = (R - h) / R
  float segmentAngle = 0;  // a, degrees: segmentLength / R in degrees
  int segments = 0;        // whole part of 2 theta R / segmentLength, capped
  float offset = 0;        // the creep, degrees in [0, a)
};

class ArrowArc {
 public:
  static constexpr float kMinHeight = 0.01f;
  static constexpr int kMaxSegments = 256;

  // The arc over a chord of `length`, at `time` seconds.
  static ArcLayout Layout(float length, float height, float segmentLength, float time, float speed);
  // The point at `degrees` along the arc from `start`, and the arc's
  // direction there; `up` is the side the arc bulges to.
  static Vec3 PointAt(Vec3 start, Vec3 end, Vec3 up, const ArcLayout& arc, float degrees, Vec3* direction = nullptr);
  // clamp01(clamp01(d0/max) + clamp01(d1/max) - 1): fades by the distance
  // to both ends.
  static float GetAlpha(float d0, float d1, float max);
};

// The segments the arc has made: made when more are needed, never
// destroyed; those at index n and above are inactive.
class SegmentPool {
 public:
  // Returns how many were made by this call.
  int CheckSegments(int n);
  int Made() const { return static_cast<int>(m_active.size()); }
  int Active() const;
  bool IsActive(int i) const { return m_active[static_cast<std::size_t>(i)]; }
  // How many activity changes the last CheckSegments made (only changes
  // count: an unchanged segment is left alone).
  int LastChanges() const { return m_changes; }

 private:
  std::vector<bool> m_active;
  int m_changes = 0;
};

}  // namespace view::battle
