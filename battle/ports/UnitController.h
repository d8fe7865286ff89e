#pragma once
// The view controller of one battle unit, and the factory that makes one.
//
// The simulation tells a unit's view what happened (a hit, a heal, a skin
// change, a death) and reads back only the few things listed at the end; a
// headless battle has no views at all, so every call here may be skipped
// without changing any battle result. The operations do nothing by default;
// the presentation derives its controllers from this class.

#include <memory>
#include <string>
#include <vector>

#include "battle/CardType.h"
#include "battle/Common.h"
#include "battle/scene/Scene.h"

namespace HotFix_Common {

class BattleUnitObject;
class HitEffect;
class HitSkin;

class UnitController {
 public:
  virtual ~UnitController() = default;

  // The Unit property: the view binds the unit's skill callbacks to its own
  // handlers and caches its maximum hit points.
  virtual void SetUnit(BattleUnitObject* unit) { m_unit = unit; }
  BattleUnitObject* Unit() const { return m_unit; }

  virtual void InitView(SceneObjectHandle /*view*/) {}
  virtual void UpdateSkin() {}
  virtual void UpdateDuration() {}
  // Negative for a loss, positive for healing.
  virtual void ShowHurtText(Fix64 /*value*/) {}
  virtual void ShowAddHpAnimation(int /*hp*/) {}
  virtual void ShowAttributeChange(const HitEffect& /*effect*/) {}
  virtual void ShowDecEnergy(int /*value*/) {}
  virtual void ShowHitSkin(const std::vector<HitSkin>& /*skins*/, float /*scaleX*/) {}
  virtual void ShowAnimation(const std::string& /*bundle*/, const std::string& /*name*/, float /*x*/, float /*y*/,
                             float /*z*/, const std::string& /*animationName*/, float /*scale*/,
                             SceneObjectHandle /*parent*/, float /*scaleX*/) {}
  virtual void PlaySound(const std::string& /*name*/) {}
  // (1, 1, 1) without a skeletal animation.
  virtual Vector3f GetLocalScale() const { return Vector3f{1.0f, 1.0f, 1.0f}; }
  virtual void SetLocalScale(float /*x*/, float /*y*/, float /*z*/) {}
  virtual void SetTimeScale(float /*scale*/) {}
  virtual void OnDie() {}
  // True while the view's animation has not loaded: no hit reaction is shown
  // and the player does not count as ready. A view that loads nothing is ready.
  virtual bool CheckViewAnimationIsNull() const { return false; }
  virtual void ShowSpawn() {}
  // The arsenal tower's view shows the unit the tower now produces.
  virtual void SetCard(int /*unitId*/) {}

  // Read by the simulation: whether the view is on screen (a bullet makes a
  // view only when its maker's or target's view is), where hits land (may be
  // absent), the horizontal facing and the model object.
  virtual bool IsUnitInRender() const { return false; }
  virtual SceneObjectHandle HitPoint() const { return {}; }
  virtual float ScaleX() const { return 1.0f; }
  virtual SceneObjectHandle View() const { return {}; }

 protected:
  BattleUnitObject* m_unit = nullptr;
};

// Chooses the controller by card type (and the crystal by template id 2001).
class UnitControllerFactory {
 public:
  virtual ~UnitControllerFactory() = default;
  // None: the unit has no view.
  virtual std::unique_ptr<UnitController> Create(CardType cardType, int templateId, BattleUnitObject& unit) = 0;
};

class HeadlessUnitControllerFactory final : public UnitControllerFactory {
 public:
  std::unique_ptr<UnitController> Create(CardType, int, BattleUnitObject&) override { return nullptr; }
};

}  // namespace HotFix_Common
