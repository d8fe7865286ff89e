#pragma once
// A building: a fighter that never moves. It is placed clear of blocked
// ground and of other buildings; the death of the base crystal building (unit
// 2001) ends the game.

#include "battle/units/UnitSoldier.h"

namespace HotFix_Common {

class UnitBuilding : public UnitSoldier {
 public:
  using UnitSoldier::UnitSoldier;

  static constexpr int kBaseCrystalId = 2001;

  // The point one step of level × width along dir from pos, when that point
  // and the one a width further are buildable and no building stands nearer
  // to it than the two widths. Without a grid nothing is buildable.
  bool GetNewPositionByDirection(FixVector3 pos, FixVector3 dir, Fix64 w, int level) const;
  // The first direction of g_directions that holds at this level; infinity
  // when none does.
  FixVector3 GetNewPosition(FixVector3 pos, int level) const;

  // Its view goes 1.6 s after it.
  void destroySceneObject() override;
  // Off blocked ground (toward the hero), off other buildings (the first
  // free spot of up to four rings), and its body clear of blocked nodes.
  FixVector3 RetrievePosition(FixVector3 pos) override;
  // Kind 2: stands, may be attacked.
  void onCreate() override;
  // The soldier's step; the arrow tower (unit 305) lets go of a target it
  // cannot reach or may not attack.
  void OnLogic(Fix64 dt) override;
  void onDie() override;
  void OnHit(Fix64 hp) override;

 private:
  // Steps 4 and 5 of the placement: pushes pos off the first blocked node
  // found beside it along x, then along z.
  void keepBodyClear(FixVector3& pos, int gridX, int gridY) const;
};

}  // namespace HotFix_Common
