/*
 * Resolves a wave unit's card effect, giving null for a level of 0 or below, an unknown card or a
 * missing level.
 */
#include "maps/MapRespawnList.h"

#include "battle/defs/CardManager.h"

namespace HotFix_Common {

CardLevelEffectPtr MapRespawnUnit::LevelEffect() const {
  if (Level <= 0) return nullptr;
  const CardBasePtr card = CardManager::Instance().getCardById(UnitId);
  const CardLevel* level = card ? card->getLevelEffect(Level) : nullptr;
  return level ? level->levelEffect() : nullptr;
}

}  // namespace HotFix_Common
