#include "view/battle/units/VisibleTrigger.h"

#include <cmath>

#include "view/core/Matrix.h"
#include "view/scene/Scene.h"

namespace view::battle {

void VisibleTrigger::Refresh(const Mat4& vp, bool nodeActive) {
  const bool was = bIsVisible;
  bIsVisible = false;
  if (nodeActive) {
    const Vec3 p = GetScene().WorldPosition(Node());
    // The sphere's centre in clip space, widened by the radius on each axis
    // (the view-projection's column lengths give the scale near the point).
    const Mat4& m = vp;
    const float cx = m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12];
    const float cy = m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13];
    const float cw = m.m[3] * p.x + m.m[7] * p.y + m.m[11] * p.z + m.m[15];
    const float sx = std::hypot(m.m[0], m.m[4], m.m[8]) * radius;
    const float sy = std::hypot(m.m[1], m.m[5], m.m[9]) * radius;
    bIsVisible = cw > 0 && std::fabs(cx) <= cw + sx && std::fabs(cy) <= cw + sy;
  }
  if (bIsVisible && !was && !m_waiting.empty()) {
    std::vector<std::function<void()>> run;
    run.swap(m_waiting);
    for (auto& listener : run) listener();
  }
}

}  // namespace view::battle
