#pragma once
// A bullet in flight: fired by a skill rule at a target, it flies in a
// straight line to the point where the target stood when it was fired and,
// on arrival, always hits that target (wherever it has gone since), then
// runs the rule's child rules. LineBulletObject derives from it.
//
// Bullets belong to the battle's arena and live until the battle is cleared;
// the rule that fired one keeps it for reuse once it has ended, and the
// factory's list only refers to it.

#include <cstdint>
#include <memory>

#include "battle/BaseObject.h"
#include "battle/TargetObject.h"
#include "battle/scene/Scene.h"
#include "combat/HurtObject.h"

namespace HotFix_Common {

class BattleUnitObject;
class BulletController;
class BulletSkin;
class SkillTargetData;
class StateVisitor;

class BulletObject : public BaseObject {
 public:
  BulletObject() = default;
  ~BulletObject() override;

  SkillTargetData* m_skillTargetData = nullptr;  // the rule that fired it; keeps it for reuse
  BattleUnitObject* m_maker = nullptr;
  TargetObject m_target;                 // none for line bullets
  FixVector3 m_targetPosition;           // the target's x and z at firing, y 0
  const BulletSkin* m_bulletSkin = nullptr;  // the rule's skin (a row of the maker's template)
  Fix64 m_fixSpeed;                      // world units a second
  HurtObject m_hurtObject;               // the hit to apply: this bullet's own copy (HurtObject::Copy)
  FixVector3 m_fixDirection;
  Fix64 m_fixTotalTime;  // flight time in seconds
  Fix64 m_fixFlyTime;
  std::shared_ptr<BulletController> m_bulletController;  // none when not drawn
  bool m_bSplited = false;  // made by a split: never splits again
  bool m_bEnd = false;      // finished; the rule may fire it again

  // Create_2 from the maker's position.
  void Create(SkillTargetData* skillTargetData, BattleUnitObject* maker, const TargetObject& target, Fix64 speed,
              const HurtObject& hurt);
  // A fresh flight from `start` (y dropped) to the target's position of now,
  // with the hit rules' copy of `hurt`.
  void Create_2(SkillTargetData* skillTargetData, BattleUnitObject* maker, const FixVector3& start,
                const TargetObject& target, Fix64 speed, const HurtObject& hurt);

  // ---- Virtual operations, in slot order after those of WorldObject ----
  // Flies one step, or arrives (at the target's firing point) and ends.
  virtual void OnLogic(Fix64 dt);
  // Splits when the skin says so, delivers the hit and runs the rule's
  // child rules with the target, tells the view, and ends.
  virtual void OnEnd(BattleUnitObject* target);
  // The target's view has a hit point to fly to.
  virtual bool CanShowAnimation() const;
  // The target view's hit point, or none.
  virtual SceneObjectHandle GetMoveTarget() const;
  // The view, not the world object's interpolation, draws the bullet: the
  // factor goes to the view.
  void updateRenderPosition(float interpolation) override;

  // The view goes, if any.
  void Clear();

  BattleUnitObject* Maker() const { return m_maker; }
  const TargetObject& Target() const { return m_target; }
  FixVector3 TargetPosition() const { return m_targetPosition; }
  const BulletSkin* Skin() const { return m_bulletSkin; }
  Fix64 Speed() const { return m_fixSpeed; }
  FixVector3 Direction() const { return m_fixDirection; }
  bool End() const { return m_bEnd; }
  bool Splited() const { return m_bSplited; }
  void setSplited(bool value) { m_bSplited = value; }

  // Position, flight, target and end flag, for the digest.
  virtual void VisitState(StateVisitor& visitor) const;

 protected:
  // Asks the view port for a view; a view that arrives after the bullet was
  // fired again, or after the battle, is removed unused.
  void requestView();
  // Drops the view of an earlier flight.
  void dropView();

  // Counts the flights, so a view answers the one it was made for.
  std::uint64_t m_nFlight = 0;

 private:
  std::shared_ptr<int> m_viewAlive = std::make_shared<int>(0);
};

}  // namespace HotFix_Common
