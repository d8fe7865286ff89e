#include "ai/states/AIStateAvoid_PoisonRing.h"

#include "ai/PlayerAI.h"
#include "ai/states/AIStateSupport.h"
#include "battle/GameData.h"
#include "battle/units/UnitHero.h"
#include "pathfinding/PathRequestManager.h"

namespace HotFix_Common {
namespace {

// The ring is left alone this near the centre, however small it is.
constexpr int kCentreRadius = 3;
// The escape points lie this far apart, at most kSteps of them.
constexpr int kStepLength = 3;
constexpr int kSteps = 9;

}  // namespace

AIStateAvoid_PoisonRing::Builder AIStateAvoid_PoisonRing::builder;

AIState* AIStateAvoid_PoisonRing::Builder::create(PlayerAI* player, bool /*canCancel*/) {
  if (!GameData::g_bPosisionEnabled) return nullptr;
  UnitHero& hero = aistate::heroOf(player);
  const Fix64 d = FixVector3::Distance(hero.m_fixv3LogicPosition, FixVector3::Zero);
  if (!(d > GameData::g_fixPoisonRing) || !(d > kCentreRadius)) return nullptr;
  const FixVector3 n = (FixVector3::Zero - hero.m_fixv3LogicPosition).GetNormalized();
  for (int i = 1; i <= kSteps; ++i) {
    // From where the hero stands now: an earlier try may have stepped it.
    const FixVector3 at = hero.m_fixv3LogicPosition;
    const FixVector3 point(at.x + n.x * kStepLength * i, Fix64::Zero, at.z + n.z * kStepLength * i);
    if (!PathRequestManager::CheckWalkable(point)) continue;
    // Each try becomes the hero's goal at once (its path, maybe a step):
    // these side effects come in this order on every client.
    if (hero.MoveToPosition(point, Fix64::Zero) == MoveResult::SUCCESS)
      return GameData::Arena().make<AIStateAvoid_PoisonRing>(player, point);
  }
  return nullptr;
}

AIStateAvoid_PoisonRing::AIStateAvoid_PoisonRing(PlayerAI* player, FixVector3 point)
    : AIStateAvoidWalk(player, point, Fix64::One) {}

void AIStateAvoid_PoisonRing::execute() {
  if (walk() == MoveResult::ARRIVED) stop();
}

}  // namespace HotFix_Common
