/*
 * Runs one side of a battle by passing calls on to its players in list order and combining their
 * answers. Adding a player links it to the troop and may also set the troop manager's LocalPlayer.
 * Kills, deaths, energy and towers are counted both here and in the manager, and the manager's
 * part is skipped when there is none.
 */
#include "battle/Troop.h"

#include "battle/GameData.h"
#include "battle/StateDigestVisitor.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"

namespace HotFix_Common {

Troop::Troop(int troopId) : m_troopId(troopId), m_bTreasure(troopId == TroopManager::TreasureTroopId) {}

void Troop::addPlayer(Player* player) {
  m_listPlayer.push_back(player);
  player->setTroop(this);
  if (player->IsLocal()) {
    m_bHasLocal = true;
    if (GameData::g_troopManager) GameData::g_troopManager->LocalPlayer = player;
  }
}

void Troop::updateLogic(Fix64 dt) {
  for (Player* p : m_listPlayer) p->updateLogic(dt);
}

void Troop::LogicOnEnd(Fix64 dt) {
  for (Player* p : m_listPlayer) p->LogicOnEnd(dt);
}

void Troop::AdjustPosition() {
  for (Player* p : m_listPlayer) p->AdjustPosition();
}

void Troop::updateRenderPosition(float interpolation) {
  for (Player* p : m_listPlayer) p->updateRenderPosition(interpolation);
}

void Troop::recordLastPos() {
  for (Player* p : m_listPlayer) p->recordLastPos();
}

UnitArsenalTower* Troop::AcceptCard(Player* maker, UnitCreateParams& ucp, const CardLevelEffectPtr& effect,
                                    bool accept) {
  // The first player whose tower takes the card ends the search and later players are not asked,
  // so list order decides who gets it.
  for (Player* p : m_listPlayer)
    if (UnitArsenalTower* tower = p->AcceptCard(maker, ucp, effect, accept)) return tower;
  return nullptr;
}

bool Troop::IsDie() const {
  for (const Player* p : m_listPlayer) {
    const BattleUnitObject* hero = p->heroUnit();
    // A player without a hero counts as alive, so a troop holding one is not dead even when its
    // other heroes are killed.
    if (!hero || !hero->m_bKilled) return false;
  }
  return true;
}

bool Troop::CheckAllPlayerInitedSuccessed() const {
  for (const Player* p : m_listPlayer)
    if (!p->CheckAllPlayerInitedSuccessed()) return false;
  return true;
}

float Troop::TotalScore() const {
  float total = 0.0f;
  // Float addition rounds at each step, so summing in another order could change the last digits.
  for (const Player* p : m_listPlayer) total += p->Score();
  return total;
}

void Troop::AddKillTimes() {
  ++m_nTotalKillTimes;
  if (GameData::g_troopManager) GameData::g_troopManager->AddKillTimes();
}

void Troop::AddDieTimes() {
  ++m_nTotalDieTimes;
  if (GameData::g_troopManager) GameData::g_troopManager->AddDieTimes();
}

void Troop::AddDestroyTowerTimes() {
  ++m_nTotalDestroyTowerTimes;
  if (GameData::g_troopManager) GameData::g_troopManager->AddDestroyTowerTimes();
}

void Troop::AddKillunitEnergy(int energy) {
  m_nTotalKillUnitEnergy += energy;
  if (GameData::g_troopManager) GameData::g_troopManager->AddKillunitEnergy(energy);
}

// Whether the troop holds the local player is left out: a replay has no
// local player and must digest like the battle it replays.
void Troop::VisitState(StateVisitor& v) const {
  v.BeginObject("troop", m_troopId);
  v.Value("troopId", m_troopId);
  v.Value("killTimes", m_nTotalKillTimes);
  v.Value("dieTimes", m_nTotalDieTimes);
  v.Value("killUnitEnergy", m_nTotalKillUnitEnergy);
  v.Value("destroyTowerTimes", m_nTotalDestroyTowerTimes);
  // The count goes in before the players, so a troop of two cannot produce the same sequence as a
  // troop of one followed by other values.
  v.Count("players", m_listPlayer.size());
  for (const Player* p : m_listPlayer) p->VisitState(v);
  v.EndObject();
}

}  // namespace HotFix_Common
