#pragma once
// A world object with a kind (CardType) and a no-effect flag: the base of
// battle units and bullets.

#include <functional>
#include <string>

#include "battle/CardType.h"
#include "battle/WorldObject.h"

namespace HotFix_Common {

class BaseObject : public WorldObject {
 public:
  using ActionCallback = std::function<void()>;

  // Set on a bullet whose target has died, so that its hit does nothing.
  bool m_bUneffect = false;
  CardType m_type = CardType::none;

  bool uneffect() const { return m_bUneffect; }
  void setUneffect(bool value) { m_bUneffect = value; }
  CardType type() const { return m_type; }

  void init() {}
  // No delayed actions exist in the battle.
  void delayDo(Fix64 /*time*/, const ActionCallback& /*cb*/, const std::string& /*label*/) {}
  // A killed object's scene object goes.
  void checkEvent();

  virtual void killSelf();
  // The frame loop calls it for every object at the start of each logic frame.
  virtual void recordLastPos();
};

}  // namespace HotFix_Common
