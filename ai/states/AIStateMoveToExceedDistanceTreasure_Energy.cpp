#include "ai/states/AIStateMoveToExceedDistanceTreasure_Energy.h"

#include "ai/PlayerAI.h"
#include "ai/states/AIStateSupport.h"
#include "battle/GameData.h"
#include "battle/units/UnitTreasure.h"

namespace HotFix_Common {

AIStateMoveToExceedDistanceTreasure_Energy::Builder AIStateMoveToExceedDistanceTreasure_Energy::builder;

AIState* AIStateMoveToExceedDistanceTreasure_Energy::Builder::create(PlayerAI* player, bool /*canCancel*/) {
  // At every ask, whatever it finds: the builder is shared, so from the
  // first ask of the battle on every manager drops it once it yields there.
  m_bNeedRmove = true;
  const Player* keeper = aistate::treasurePlayer();
  if (!keeper) return nullptr;
  for (BattleUnitObject* unit : keeper->m_listUnits) {
    if (unit->m_bKilled || !aistate::hasId(*unit, kEnergyUnitId)) continue;
    if (auto* energy = dynamic_cast<UnitTreasure*>(unit))
      return GameData::Arena().make<AIStateMoveToExceedDistanceTreasure_Energy>(player, energy);
  }
  return nullptr;
}

}  // namespace HotFix_Common
