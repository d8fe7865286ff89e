/*
 * Makes a walk to the spot that the treasure-pick map names for the player, and leaves the walking
 * to the base class.
 */
#include "ai/states/AIStateMoveToTreasure_BoxATPickTreasure.h"

#include "ai/PlayerAI.h"
#include "battle/GameData.h"
#include "maps/MapPick.h"

namespace HotFix_Common {

AIStateMoveToTreasure_BoxATPickTreasure::Builder AIStateMoveToTreasure_BoxATPickTreasure::builder;

AIState* AIStateMoveToTreasure_BoxATPickTreasure::Builder::create(PlayerAI* player, bool /*canCancel*/) {
  // The cast gives null for another kind of map and for no map, and both mean no state.
  auto* map = dynamic_cast<MapPick*>(GameData::g_map);
  if (!map) return nullptr;
  MapTreasure* box = map->GetNearestTreasure(player);
  return box ? GameData::Arena().make<AIStateMoveToTreasure_BoxATPickTreasure>(player, box) : nullptr;
}

}  // namespace HotFix_Common
