/*
 * Turns running time into a back-and-forth blend of two vectors and writes it to the target's
 * local position or scale.
 */
#include "view/battle/navhelp/Pulse.h"

#include <cmath>

#include "view/scene/Scene.h"

namespace view::battle {

// With 0.8 seconds, t = 0.4 gives 0.5 on the way up and t = 1.2 gives 0.5 on the way down. A
// duration that is not positive gives 0.
float PingPong(float t, float seconds) {
  if (!(seconds > 0) || !std::isfinite(t)) return 0;
  const float phase = std::fmod(std::fabs(t), 2 * seconds);
  return phase <= seconds ? phase / seconds : 2 - phase / seconds;
}

void Pulse::Restart(Vec3 a, Vec3 b) {
  m_a = a;
  m_b = b;
  m_time = 0;
  apply();
}

Vec3 Pulse::Value() const {
  const float k = PingPong(m_time, m_seconds);
  return m_a + (m_b - m_a) * k;
}

void Pulse::OnUpdate(float seconds) {
  m_time += seconds;
  // Kept within one period, so that a long run keeps its precision.
  if (m_seconds > 0) m_time = std::fmod(m_time, 2 * m_seconds);
  apply();
}

void Pulse::apply() {
  Scene& scene = GetScene();
  if (!scene.Alive(m_target)) return;
  if (m_kind == Kind::LocalMove)
    scene.SetLocalPosition(m_target, Value());
  else
    scene.SetLocalScale(m_target, Value());
}

}  // namespace view::battle
