// The map rule of every logic step, after all units have acted: the poison
// ring, the centre energy box and the treasure spots, the computer players'
// nudges, surrender and the timed victory.

#include "battle/GameData.h"
#include "battle/RoomType.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/UnitCreateParams.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "fixedpoint/Errors.h"
#include "maps/MapObject.h"

namespace HotFix_Common {

void MapObject::OnLogic() {
  tickPoisonRing();
  updateCenterEnergyBox();
  respawnTreasures();
  forceTreasurePick();
  nudgeToPurifyBot();
  checkSurrender();
  // A step that ended the battle still runs to its end: a later part may end
  // it again, which the frame exchange takes as it does the first.
  CheckGameVictory();
}

void MapObject::tickPoisonRing() {
  using G = GameData;
  // Strictly after: at exactly 270 s the ring has not moved yet. At most one
  // tick per step, however far the clock has run ahead.
  if (!(G::g_fixGameLogicTime > m_fixNextLogic)) return;
  G::g_fixPoisonRing = G::g_fixPoisonRing - G::g_fixPoisonRingStep;
  if (G::g_fixPoisonRing < Fix64::Zero) G::g_fixPoisonRing = Fix64::Zero;
  // The shrunk distance is rounded in double precision, half to even (2.5
  // gives 2, 3.5 gives 4), and scales the step through the double product of
  // Fix64: every client must round the same way.
  const double shrunk = Fix64::Round(G::g_fixPoisonRingBase - G::g_fixPoisonRing);
  const Fix64 hurt = G::g_fixPoisonRingHurt + shrunk * G::g_fixPoisonRingHurtStep;
  TroopManager& troops = LockStep::deref(G::g_troopManager);
  for (Troop* troop : troops.listTroops()) {
    if (troop->IsTreasure()) continue;
    for (Player* p : troop->m_listPlayer) {
      // By index with the count read again: a death may add units (a unit
      // that leaves something behind), and every client walks alike.
      for (std::size_t i = 0; i < p->m_listUnits.size(); ++i) {
        BattleUnitObject* unit = p->m_listUnits[i];
        if (unit->m_bKilled) continue;
        // Strictly outside: a unit exactly on the ring is spared.
        if (FixVector3::Distance(unit->m_fixv3LogicPosition, FixVector3::Zero) > G::g_fixPoisonRing)
          unit->DoDecHp(hurt, nullptr);
      }
    }
  }
  m_fixNextLogic += 1;
}

void MapObject::spawnTreasure(MapTreasure& record, const FixVector3& position) {
  UnitCreateParams ucp(record.m_nUnitId, CardType::none);
  ucp.position = position;
  const auto made = LockStep::deref(m_player).createUnit(ucp, 1, nullptr, false);
  record.m_unit = made.empty() ? nullptr : made.front();
  record.OrderPlayer = nullptr;
}

void MapObject::updateCenterEnergyBox() {
  if (!m_mtCenterEnergyBox) return;
  MapTreasure& box = *m_mtCenterEnergyBox;
  if (box.m_unit && !box.m_unit->m_bKilled) {
    if (GameData::g_GameType == RoomSingle || GameData::g_GameType == Room2V2) nudgeToEnergyBox(*box.m_unit);
  } else if (GameData::g_fixGameLogicTime > box.m_fixNextRespawn) {
    spawnTreasure(box, box.m_fixV3RespawnPosition);
  }
}

void MapObject::respawnTreasures() {
  // By index: a unit made here cannot add spots, but the list is walked the
  // same way as every other list of the rule.
  for (std::size_t i = 0; i < m_listTreasure.size(); ++i) {
    MapTreasure& record = *m_listTreasure[i];
    if (record.m_unit && !record.m_unit->m_bKilled) continue;
    if (!(record.m_fixNextRespawn < GameData::g_fixGameLogicTime)) continue;
    spawnTreasure(record, record.m_fixV3RespawnPosition);
  }
}

void MapObject::checkSurrender() {
  TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  for (Troop* troop : troops.listTroops()) {
    if (troop->IsTreasure()) continue;
    for (Player* p : troop->m_listPlayer) {
      if (!p->m_bSurrender) continue;
      GameToEnd(-1, true);
      break;
    }
  }
}

void MapObject::CheckGameVictory() {
  if (!m_victory) return;
  for (const MapVictoryCondition::Condition& condition : m_victory->list) {
    if (condition.type == 2) {
      // Surviving until the time wins.
      if (GameData::g_fixGameLogicTime >= condition.time) GameToEnd(1, false);
    } else if (condition.type == 1 && condition.time > Fix64::Zero) {
      // The time limit passed: lost.
      if (GameData::g_fixGameLogicTime >= condition.time) GameToEnd(0, false);
    }
  }
}

}  // namespace HotFix_Common
