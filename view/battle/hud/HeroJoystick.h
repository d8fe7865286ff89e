#pragma once
// The hero's joystick: the on-screen stick ("BattleUI/Joystick", dynamic:
// its ring comes to where the finger lands) or the keyboard (W A S D and
// the arrow keys). Each change of direction reaches the local player, which
// keeps a unit vector while its hero can move; the exchange then sends it
// as the operation's joystick value.

#include <set>
#include <string>

#include "battle/ports/PlayerViews.h"
#include "view/platform/InputEvent.h"
#include "view/scene/Scene.h"

namespace view::battle {

class HeroJoystick final : public HotFix_Common::JoystickView {
 public:
  HeroJoystick(Scene& scene, NodeHandle stick) : m_scene(&scene), m_stick(stick) {}

  void SetDynamic() override;
  void OnKey(const InputEvent& event);
  // Every rendered frame: a change of direction goes to onValueChanged.
  void Update();
  // The stick is held by exactly one pointer.
  bool DraggedWithOneTouch() const;

  // The keyboard's direction now, y up: each axis -1, 0 or 1.
  Vec2 KeyDirection() const;
  Vec2 Sent() const { return m_sent; }

 private:
  Scene* m_scene;
  NodeHandle m_stick;
  std::set<std::string> m_keys;
  Vec2 m_sent;
};

}  // namespace view::battle
