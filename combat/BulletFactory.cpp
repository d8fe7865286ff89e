#include "combat/BulletFactory.h"

#include "battle/StateDigestVisitor.h"

namespace HotFix_Common {

void BulletFactory::Clear() { g_listBullets.clear(); }

void BulletFactory::updateLogic(Fix64 /*dt*/) {}

void BulletFactory::updateRenderPosition(float /*interpolation*/) {}

void BulletFactory::VisitState(StateVisitor& visitor) const {
  visitor.BeginObject("bullets", 0);
  visitor.Count("count", g_listBullets.size());
  visitor.EndObject();
}

}  // namespace HotFix_Common
