#pragma once
// The small rigid body a floating number rides on: a velocity that gravity
// bends while it is not kinematic, and one-off forces as the physics
// engine's default force mode takes them (the force over one fixed step of
// 0.02 s, divided by the mass).

#include "view/core/Math.h"
#include "view/scene/Component.h"

namespace view::battle {

class FloatBody final : public view::Component {
 public:
  static constexpr float kFixedStep = 0.02f;

  float mass = 1;
  float gravity = 9.81f;
  bool isKinematic = true;
  view::Vec3 velocity;

  void AddForce(view::Vec3 force) { velocity = velocity + force * (kFixedStep / mass); }

 protected:
  void OnUpdate(float seconds) override;
};

}  // namespace view::battle
