/*
 * Answers recent heavy damage with a walk to a single escape point. The builder looks for the
 * point only after the damage check passes, and an infinite point means no state. The walk ends on
 * arrival or failure; no attacker is remembered or checked again.
 */
#include "ai/states/AIStateAvoid_Hurt2.h"

#include "ai/AIAvoid.h"
#include "ai/PlayerAI.h"
#include "battle/GameData.h"

namespace HotFix_Common {

AIStateAvoid_Hurt2::Builder AIStateAvoid_Hurt2::builder;

AIState* AIStateAvoid_Hurt2::Builder::create(PlayerAI* player, bool /*canCancel*/) {
  if (!AIAvoid::CheckHeroHurtInFrames2(LockStep::deref(player))) return nullptr;
  const FixVector3 point = AIAvoid::GetAvoidPointFromMultiAttacker(*player, 2);
  if (FixVector3::IsInfinity(point)) return nullptr;
  return GameData::Arena().make<AIStateAvoid_Hurt2>(player, point);
}

AIStateAvoid_Hurt2::AIStateAvoid_Hurt2(PlayerAI* player, FixVector3 point) : AIStateAvoidWalk(player, point, Fix64::Zero) {}

void AIStateAvoid_Hurt2::execute() {
  const MoveResult result = walk();
  if (result == MoveResult::FAILURE || result == MoveResult::ARRIVED) stop();
}

}  // namespace HotFix_Common
