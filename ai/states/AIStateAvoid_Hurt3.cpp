/*
 * Works like the Hurt2 state, but with its own damage check and with 3 passed to the search for
 * the escape point. The point is fixed when the state is made, and the walk ends on arrival or on
 * a failed move.
 */
#include "ai/states/AIStateAvoid_Hurt3.h"

#include "ai/AIAvoid.h"
#include "ai/PlayerAI.h"
#include "battle/GameData.h"

namespace HotFix_Common {

AIStateAvoid_Hurt3::Builder AIStateAvoid_Hurt3::builder;

AIState* AIStateAvoid_Hurt3::Builder::create(PlayerAI* player, bool /*canCancel*/) {
  if (!AIAvoid::CheckHeroHurtInFrames3(LockStep::deref(player))) return nullptr;
  const FixVector3 point = AIAvoid::GetAvoidPointFromMultiAttacker(*player, 3);
  if (FixVector3::IsInfinity(point)) return nullptr;
  return GameData::Arena().make<AIStateAvoid_Hurt3>(player, point);
}

AIStateAvoid_Hurt3::AIStateAvoid_Hurt3(PlayerAI* player, FixVector3 point) : AIStateAvoidWalk(player, point, Fix64::Zero) {}

void AIStateAvoid_Hurt3::execute() {
  const MoveResult result = walk();
  if (result == MoveResult::FAILURE || result == MoveResult::ARRIVED) stop();
}

}  // namespace HotFix_Common
