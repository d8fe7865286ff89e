#pragma once
// One flying number: a pooled instance of a number template (a rigid body
// on its root, a text at "Canvas/Text"). Fly shows a value at a world point,
// scales it from 0.5 to 1 over 0.8 s (quadratic ease-out) while a random
// push throws it up, then FlyEnd parks it at the invalid position, free for
// the next number.

#include <memory>

#include "view/anim/Tweens.h"
#include "view/battle/units/ViewRandom.h"
#include "view/core/Math.h"
#include "view/scene/Component.h"

namespace HotFix_Common {

class FloatText final : public view::Component {
 public:
  static constexpr float kFlySeconds = 0.8f;
  static constexpr view::Vec3 kInvalidPosition{1000, -15, 0};

  FloatText(view::Tweens& tweens, std::shared_ptr<view::battle::ViewRandom> random)
      : m_tweens(&tweens), m_random(std::move(random)) {}

  bool Free() const { return m_bFree; }
  void Fly(int value, float x, float y, float z);
  void FlyEnd();

 private:
  bool m_bFree = true;
  view::Tweens* m_tweens;  // the stage's, outlives the scene's components
  std::shared_ptr<view::battle::ViewRandom> m_random;
};

// The push of a floating number or text: (200 rx, 200 ry, 200 rz), rx in
// [-0.3, 0.3], ry in [1, 1.1], rz in [-0.1, 0.4].
view::Vec3 FloatPush(view::battle::ViewRandom& random);

}  // namespace HotFix_Common
