#pragma once
// A spell on the battlefield: a unit that lives while its skill runs. On its
// first frame it starts the cool-downs of its skills and casts; when the cast
// completes it dies, unless its row gives it a life time, which then ends it.

#include "battle/units/BattleUnitObject.h"

namespace HotFix_Common {

class UnitMagic : public BattleUnitObject {
 public:
  using BattleUnitObject::BattleUnitObject;

  // A computer player's counter record moves on to its next unit first
  // (for cards sorted to pass on), then the death, then the view is told.
  void killSelf() override;
  // Kind 3: neither moves nor may be attacked.
  void onCreate() override;
  void OnLogic(Fix64 dt) override;
  void updateAfterRender(Fix64 dt) override;
  // Only the life time ends a spell (no hit points test).
  void checkIsDead() override;
  void onDie() override;
};

}  // namespace HotFix_Common
