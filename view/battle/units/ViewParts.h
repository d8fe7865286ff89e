#pragma once
// Small components the battle's templates and views put on nodes:
//   ChangeColor       its node's sprite takes the unit's tint (object visuals)
//   ChangeMaterial    its node's flipbook takes the side's skin
//   JSCModify         an effect's size, relative to the template's scale
//   FloatMotion       a floating mark: grows from half size, flies off with a
//                     push and falls, and goes after its time
//   AnimationRemoveSelf  tells a unit's view when its one-shot animation goes
// Template names: "ChangeColor", "ChangeMaterial", "JSCModify"
// (RegisterViewParts).

#include <functional>
#include <memory>
#include <string>

#include "view/core/Math.h"
#include "view/scene/Component.h"

namespace view {
class TemplateComponents;
}

namespace view::battle {

class ChangeColor : public Component {
 public:
  void SetColor(Color colour);
};

class ChangeMaterial : public Component {
 public:
  // Side 1 "blue", side 2 "red"; a treasure's view may ask for "gold".
  void SetMaterial(int side);
  void SetSkin(const std::string& skin);
};

class JSCModify : public Component {
 public:
  void SetSize(float size);

 protected:
  void OnStart() override;

 private:
  Vec3 m_base{1, 1, 1};
  bool m_known = false;
};

class FloatMotion : public Component {
 public:
  // World units a second, and the fall's pull.
  Vec3 velocity;
  float gravity = 6;
  // The scale grows from `from` to `to` over `growSeconds` (quadratic ease-out).
  float from = 0.5f, to = 1, growSeconds = 0.5f;
  // The node goes after this long.
  float lifetime = 0.5f;

 protected:
  void OnUpdate(float seconds) override;

 private:
  float m_time = 0;
};

class AnimationRemoveSelf : public Component {
 public:
  explicit AnimationRemoveSelf(std::function<void()> onGone) : m_onGone(std::move(onGone)) {}

 protected:
  void OnDestroy() override {
    if (m_onGone) m_onGone();
  }

 private:
  std::function<void()> m_onGone;
};

void RegisterViewParts(TemplateComponents& components);

}  // namespace view::battle
