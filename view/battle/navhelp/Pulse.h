#pragma once
// The tutorial pointers' endless pulses: a local move or a uniform scaling
// from `a` to `b` in `seconds` and back in as long, forever. The pulse sits
// on the pointer's node and drives its target node (the node itself or a
// child); it goes with the node.

#include "view/core/Math.h"
#include "view/scene/Component.h"
#include "view/scene/NodeHandle.h"

namespace view::battle {

// 0 at a, 1 at b: up in `seconds`, down in as long, repeating.
float PingPong(float t, float seconds);

class Pulse : public view::Component {
 public:
  enum class Kind { LocalMove, Scale };
  Pulse(Kind kind, NodeHandle target, Vec3 a, Vec3 b, float seconds)
      : m_kind(kind), m_target(target), m_a(a), m_b(b), m_seconds(seconds) {}

  // Starts again from `a` with new ends (a finger given a new frame scale).
  void Restart(Vec3 a, Vec3 b);
  Vec3 Value() const;
  Kind kind() const { return m_kind; }

 protected:
  void OnStart() override { apply(); }
  void OnUpdate(float seconds) override;

 private:
  void apply();
  Kind m_kind;
  NodeHandle m_target;
  Vec3 m_a, m_b;
  float m_seconds;
  float m_time = 0;
};

}  // namespace view::battle
