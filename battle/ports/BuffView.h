#pragma once
// The pictures of buffs and halos on units. Headless there are none: the
// factory makes no view, and the buffs work all the same.

#include <memory>

#include "battle/scene/Scene.h"

namespace HotFix_Common {

class BattleUnitObject;
class Buff;
class HitSkin;

// One buff or halo picture for one skin on one unit. Its use count rises with
// each effect that shows it and falls as they end; the view hides itself at 0.
class BuffView {
 public:
  virtual ~BuffView() = default;
  virtual void AddRefrence() { ++m_nUseCount; }
  virtual void Remove() { --m_nUseCount; }
  // The effect was applied again.
  virtual void UpdateView() {}
  int UseCount() const { return m_nUseCount; }

 protected:
  int m_nUseCount = 0;
};

class BuffViewFactory {
 public:
  virtual ~BuffViewFactory() = default;
  // None: nothing is shown.
  virtual std::unique_ptr<BuffView> Create(const Buff& buff, const HitSkin& skin, SceneObjectHandle transform,
                                           BattleUnitObject* unit, float scale) = 0;
};

class HeadlessBuffViewFactory final : public BuffViewFactory {
 public:
  std::unique_ptr<BuffView> Create(const Buff&, const HitSkin&, SceneObjectHandle, BattleUnitObject*,
                                   float) override {
    return nullptr;
  }
};

}  // namespace HotFix_Common
