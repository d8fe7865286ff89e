/*
 * Makes a walk to the treasure spot that the three-against-three map names for the player; the
 * choice of spot is left to the map, and the walk itself to the base class.
 */
#include "ai/states/AIStateMoveToTreasure_BoxAT3v3Treasure.h"

#include "ai/PlayerAI.h"
#include "battle/GameData.h"
#include "maps/Map3V3Treasure.h"

namespace HotFix_Common {

AIStateMoveToTreasure_BoxAT3v3Treasure::Builder AIStateMoveToTreasure_BoxAT3v3Treasure::builder;

AIState* AIStateMoveToTreasure_BoxAT3v3Treasure::Builder::create(PlayerAI* player, bool /*canCancel*/) {
  // A missing map also casts to null, so it needs no check of its own.
  auto* map = dynamic_cast<Map3V3Treasure*>(GameData::g_map);
  if (!map) return nullptr;
  MapTreasure* box = map->GetNearestTreasure(player);
  return box ? GameData::Arena().make<AIStateMoveToTreasure_BoxAT3v3Treasure>(player, box) : nullptr;
}

}  // namespace HotFix_Common
