// The map's treasures: who may take one, and when a taken spot comes back.

#include "battle/GameData.h"
#include "battle/RoomType.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitTreasure.h"
#include "maps/MapObject.h"

namespace HotFix_Common {

void MapObject::OnPickTreasure(UnitTreasure* treasure, Player* /*player*/) {
  // The spots keep the unit as it was made.
  const BattleUnitObject* unit = treasure;
  if (!unit) return;
  MapTreasure* record = nullptr;
  if (m_mtCenterEnergyBox && m_mtCenterEnergyBox->m_unit == unit) {
    record = m_mtCenterEnergyBox.get();
  } else {
    for (const auto& spot : m_listTreasure)
      if (spot->m_unit == unit) {
        record = spot.get();
        break;
      }
  }
  if (record) record->m_fixNextRespawn = GameData::g_fixGameLogicTime + record->m_nRespawnInterval;
}

MapObject::PickCheckResult MapObject::CanPickupTreasure(UnitTreasure* unitTreasure, Player* player, int /*max*/) {
  const BattleUnitObject* unit = unitTreasure;
  if (GameData::g_GameType == RoomSingle && unit && player && unit->unitId() == kMagicCardTreasureId &&
      !player->m_cardsInHands.ListMagicCard().empty())
    return PickCheckResult::NO_Card;
  return PickCheckResult::OK;
}

bool MapObject::CheckHasTreasureBox() const {
  for (const auto& spot : m_listTreasure)
    if (spot->m_unit && !spot->m_unit->m_bKilled) return true;
  return false;
}

}  // namespace HotFix_Common
