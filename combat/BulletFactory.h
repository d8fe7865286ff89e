#pragma once
// The bullets in flight (GameData::g_bulletFactory).
//
// For now only what the frame loop calls; the bullets themselves come with
// the combat rules.

#include <vector>

#include "battle/Common.h"

namespace HotFix_Common {

class BulletObject;
class StateVisitor;

class BulletFactory {
 public:
  // Every flying bullet, in creation order (owned by the battle's arena).
  static inline std::vector<BulletObject*> g_listBullets;

  // At battle start.
  void Clear();
  // One logic frame: every bullet moves and hits, then the finished ones go.
  void updateLogic(Fix64 dt);
  void updateRenderPosition(float interpolation);

  void VisitState(StateVisitor& visitor) const;
};

}  // namespace HotFix_Common
