/*
 * Drives the guided battle as a switch on m_step, one case per OnLogic call. A prompt step pauses
 * the battle and leaves m_step alone; the last callback of its chain calls Resume, which advances
 * it. The other steps advance at once or wait for something in the battle, such as a hero arriving
 * or a unit being killed. OnBattleInited must run first, because the spawns and the card test use
 * the m_player and m_tower it makes. The death of a whole side goes past the switch, straight to
 * the final prompt.
 */
#include "maps/navhelp/MapNavHelp.h"

#include "ai/ComputerPlayersSetup.h"
#include "battle/CardData.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/UnitCreateParams.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/players/Player.h"
#include "battle/ports/BattleServices.h"
#include "battle/units/UnitArsenalTower.h"
#include "battle/units/UnitHero.h"
#include "battle/units/UnitTreasure.h"
#include "fixedpoint/Errors.h"
#include "maps/Map3V3Shared.h"
#include "maps/MapPick.h"
#include "maps/navhelp/NavHelpUtils.h"

namespace HotFix_Common {

MapNavHelp::MapNavHelp(const MapInfo& mapInfo) : MapObject(mapInfo) {
  m_strMapPath = "MapNavHelp";
  m_strAbName = BattleServices::Current().assets->BundleName(AssetBundle::BattleMap);
  m_strAStarPath = "AStarMapNavHelp";
  m_strPositionPath = "PositionsNavHelp";
  m_strDataPath = "Level/MapNavHelp/mapnavhelp.bytes";
  m_bShowSoldierAmount = true;
  AIStop = true;  // the enemy is idle until the script lets it fight
  m_bShowDrawCard = false;
  m_fixNextLogic = Fix64::Zero;  // the poison clock is off
  // The enemy is a computer player the script makes later: its tables are
  // read now, so that a broken table refuses the battle at its start.
  LoadComputerPlayers();
}

// Loads still running need no cancelling: m_alive goes with the map, and guarded callbacks then do
// nothing.
MapNavHelp::~MapNavHelp() { NavHelpUtils::Instance().Reset(); }

Player* MapNavHelp::LocalPlayer() {
  const LocalPlayerLink* local = FrameExchange::Current().LocalPlayer();
  if (!local || !GameData::g_troopManager) return nullptr;
  for (Troop* troop : GameData::g_troopManager->listTroops())
    for (Player* p : troop->m_listPlayer)
      if (p->IsLocal()) return p;
  return nullptr;
}

void MapNavHelp::OnBattleInit() { MapPick::RingAndMarkedTreasures(*this); }

// The treasure side's player judges the drop while the script is at step 12 or below. The screen's
// y becomes the world's z, so a drop at (2, 3) is tested at (2, 0, 3). A missing card or side also
// ends in the tip and a refusal.
bool MapNavHelp::OnPlayerPlaceCardBegin(Player* maker, CardData* card, Fix64 x, Fix64 y) {
  if (m_step > 12) return true;
  if (card && card->m_cardBase && m_player) {
    UnitCreateParams ucp(card->m_cardBase->m_nCardId, card->m_cardBase->m_cardType);
    ucp.position = FixVector3(x, Fix64::Zero, y);
    if (m_player->AcceptCard(maker, ucp, nullptr, false)) return true;
  }
  BattleServices::Current().floatTexts->ShowImageTips("bt_tips_4");
  return false;
}

void MapNavHelp::OnBattleInited() {
  LockStep::deref(GameData::g_troopManager).OnMapInited();
  m_player = Map3V3Shared::AddTreasureSide();
  UnitCreateParams ucp(kTowerUnitId, CardType::none);
  ucp.position = FixVector3(m_location3);
  const auto made = m_player->createUnit(ucp, 1, nullptr, false);
  // Null when nothing was made or the unit is of another class; steps 9 and 11 test for that.
  m_tower = made.empty() ? nullptr : dynamic_cast<UnitArsenalTower*>(made.front());
}

// A death that leaves every fighting side with someone alive changes nothing. The treasure side is
// passed over, so losing it never counts as a defeat. The camera moves to the dead hero, if one is
// given, even when the final prompt was already shown.
void MapNavHelp::OnHeroDie(UnitHero* hero) {
  bool sideDead = false;
  for (const Troop* troop : LockStep::deref(GameData::g_troopManager).listTroops())
    if (!troop->IsTreasure() && troop->IsDie()) sideDead = true;
  if (!sideDead) return;
  showNavHelp9();
  if (hero) GameData::g_v3CameraForceMoveTo = hero->m_fixv3LogicPosition.ToVector3();
}

// A treasure that costs energy is limited by units, the card chest by cards, and anything else is
// free to take. Both limits are five: with 4 units a paid treasure is OK, with 5 it gives NO_Unit.
// The caller's maximum is not used.
MapObject::PickCheckResult MapNavHelp::CanPickupTreasure(UnitTreasure* unitTreasure, Player* player, int) {
  const Player& p = LockStep::deref(player);
  if (LockStep::deref(unitTreasure).m_useEnergy > 0)
    return p.getUnitAmount() < 5 ? PickCheckResult::OK : PickCheckResult::NO_Unit;
  if (unitTreasure->unitId() != kCardChestId) return PickCheckResult::OK;
  return p.getAllCardAmount() < 5 ? PickCheckResult::OK : PickCheckResult::NO_Card;
}

// Compares squares, so no root is needed: offsets of 1 in x and 1 in z give 2, below 2.25, which
// is near; 1.5 in x alone gives 2.25, which is not. Height counts too, and no hero means not near.
bool MapNavHelp::heroNear(const Vector3f& location) {
  const Player* local = LocalPlayer();
  const BattleUnitObject* hero = local ? local->heroUnit() : nullptr;
  if (!hero) return false;
  const Vector3f p = hero->m_fixv3LogicPosition.ToVector3();
  const float dx = p.x - location.x, dy = p.y - location.y, dz = p.z - location.z;
  // Float distance, strictly closer than 1.5.
  return dx * dx + dy * dy + dz * dz < 1.5f * 1.5f;
}

void MapNavHelp::OnLogic() {
  const NavHelpObjects& objects = *BattleServices::Current().navHelpObjects;
  switch (m_step) {
    case 0:
      showNavHelp1();
      break;
    case 1: {
      Player* local = LocalPlayer();
      BattleUnitObject* hero = local ? local->heroUnit() : nullptr;
      if (hero && objects.Exists(m_indicator) && heroNear(m_location1)) {
        // The handle has to be back at 0, or markerWithArrow would place no marker for the crystal
        // in step 3.
        clearMarker();
        ++m_step;
        if (m_circle) BattleServices::Current().navHelpObjects->Destroy(m_circle);
        m_circle = 0;
        HideTask();
        // The hero stops at the target.
        hero->m_fixCurrentMoveSpeed = Fix64::Zero;
      }
      break;
    }
    case 2:
      CreateEnergy();
      break;
    case 3:
      showNavHelp4();
      break;
    case 4:
      // A crystal that was never made counts as taken, so the script does not wait for it.
      if (m_mtCenterEnergyBox && (!m_mtCenterEnergyBox->m_unit || m_mtCenterEnergyBox->m_unit->m_bKilled)) {
        clearMarker();
        destroyFinger();
        HideTask();
        ++m_step;
      }
      break;
    case 5:
      CreateTreasure();
      break;
    case 6:
      showNavHelp3();
      break;
    case 7:
      if (m_treasure && m_treasure->m_bKilled) {
        clearMarker();
        destroyFinger();
        HideTask();
        ++m_step;
      }
      break;
    case 8:
      showNavHelp6();
      break;
    case 9:
      HideTask();
      // Frees m_finger2 after the HUD tour, so that Callback2 makes a new finger over the cards.
      clearHudFinger();
      if (m_tower) fingerOverUnit(*m_tower, {0.8f, 0.8f, 0});
      ++m_step;
      break;
    case 10:
      showNavHelp2();
      break;
    case 11:
      // Waits until the tower has a player. This indicator came from Callback2 without a route
      // arrow, so it is destroyed by itself.
      if (m_tower && m_tower->CurrentPlayer()) {
        if (m_indicator) BattleServices::Current().navHelpObjects->Destroy(m_indicator);
        m_indicator = 0;
        clearHudFinger();
        HideTask();
        ++m_step;
        if (Player* local = LocalPlayer()) local->setEnergy(5);
      }
      break;
    case 12:
      showNavHelp7();
      break;
    case 13:
      // Five units are needed; with four the step keeps waiting.
      if (const Player* local = LocalPlayer(); local && local->getUnitAmount() > 4) {
        clearHudFinger();
        ++m_step;
      }
      break;
    case 14:
      showNavHelp8();
      // Still runs in the call that opened the prompt, since the pause only holds back later logic
      // frames.
      CreateEnemy();
      break;
    case 15:
      // CreateEnemy has set the ring to 9, so the prompt waits until it has shrunk by more than 3;
      // at exactly 6 it does not come yet.
      if (GameData::g_fixPoisonRing < Fix64(6)) showNavHelp5();
      break;
    case 16:
      if (objects.Exists(m_indicator) && heroNear(m_location4)) {
        clearMarker();
        ++m_step;
        SetTaskText("击败敌方首领");
        ShowTask();
      }
      break;
    default:
      break;  // the enemy hero's death ends the script (OnHeroDie)
  }
  tickRing();
}

// Zero means the clock is off. CreateEnemy sets it to the current logic time, so the first tick
// needs a strictly later time.
void MapNavHelp::tickRing() {
  if (m_fixNextLogic > Fix64::Zero && GameData::g_fixGameLogicTime > m_fixNextLogic) tickPoisonRing();
}

}  // namespace HotFix_Common
