#pragma once
// The poison ring on the ground: a circle of short segments around the
// map's origin at the ring's radius, shown while the mode has a ring. It
// reads the simulation's ring radius every frame and is laid out again only
// when the radius changes.

#include "view/scene/Scene.h"

namespace view::battle {

class PoisonRingView {
 public:
  static constexpr int kSegments = 72;

  // Below `parent`, hidden until Update finds a ring.
  PoisonRingView(Scene& scene, NodeHandle parent);

  // enabled: the mode's ring is on; radius in world units.
  void Update(bool enabled, float radius);
  NodeHandle Root() const { return m_root; }
  float Radius() const { return m_radius; }

 private:
  Scene* m_scene;
  NodeHandle m_root;
  float m_radius = -1;
};

}  // namespace view::battle
