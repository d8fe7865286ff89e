// Player: energy, the counters and the score, the hero respawn countdown.

#include <cstdint>

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/UnitController.h"
#include "battle/units/BattleUnitObject.h"
#include "maps/MapObject.h"

namespace HotFix_Common {

void Player::initEconomy(const Packet::PlayerPacket& p) {
  using G = GameData;
  m_nChangeCardTimes = 0;
  const int energy = G::g_GameType == RoomAdventure ? G::g_nInitEnergy : p.energy();
  m_nEnergy = energy;
  m_intEnergy = energy;
  // energyFreq is a percentage of the base interval: (recovery x freq) / 100
  // in fixed point, the product truncating first (4 s at 80 gives raw 13107).
  if (p.energyfreq() <= 0)
    m_energyFreq = Fix64(G::g_nEnergyRecovery);
  else
    m_energyFreq = (Fix64(G::g_nEnergyRecovery) * Fix64(p.energyfreq())) / 100;
  m_nextAddEnergy = m_nextAddEnergy + m_energyFreq;
  // Hundredths of a second, divided in single precision before conversion.
  if (p.cardaddfreq() >= 1) m_fixCardAddFreq = Fix64(static_cast<float>(p.cardaddfreq()) / 100.0f);
  m_bVipMonthCard = p.monthcard() == 1;
  m_nMaxChangeCardTimes = m_bVipMonthCard ? 3 : 1;
}

void Player::addEnergyFreq() {
  using G = GameData;
  if (!(m_energyFreq > Fix64::Zero) || G::g_fixGameLogicTime < m_nextAddEnergy) return;
  // While the hero is dead no point is due and the due time stands still.
  if (!HasLivingHero() && !(G::g_map && G::g_map->Catalog == 6)) return;
  // One point a frame at most, whatever the lag; at the cap the point is lost.
  m_nextAddEnergy += m_energyFreq;
  addEnergy(1, false);
}

void Player::addEnergy(int value, bool showText) {
  const int cap = GameData::g_nMaxEnergy;
  if (m_nEnergy > cap) m_nEnergy = cap;
  int gained = value;
  // Compared in 64 bits: a gain from data may be large, never an overflow.
  if (static_cast<std::int64_t>(m_nEnergy) + value > cap) gained = cap - m_nEnergy;
  m_nTotalAddEnergy += gained;
  m_nEnergy += gained;
  if (showText && HasLivingHero())
    if (UnitController* view = heroUnit()->m_viewController.get()) view->ShowDecEnergy(gained);
}

bool Player::decEnergy(int value, bool remain) {
  if (value == 0) return true;
  const int reserve = remain ? AiEnergyRemain() : 0;
  if (static_cast<std::int64_t>(m_nEnergy) - reserve < value) return false;
  m_nEnergy -= value;
  m_nTotalDecEnergy += value;
  return true;
}

Fix64 Player::nextAddEnergyPrecent() const {
  if (m_nextAddEnergy == Fix64::Zero) return Fix64::Zero;
  // A zero interval divides to 0.
  return (m_nextAddEnergy - GameData::g_fixGameLogicTime) / m_energyFreq;
}

bool Player::VipGetEnergy() {
  if (!m_bVipMonthCard) {
    showTip("bt_tips_6");
    return false;
  }
  // The map never offers the bonus: it would change the battle outside the
  // operation stream.
  if (!m_bIsGetEnergy && GameData::g_map && GameData::g_map->ShowVipGetEnergy()) {
    addEnergy(10, true);
    m_bIsGetEnergy = true;
    return true;
  }
  return false;
}

void Player::AddKillTimes() {
  ++m_nKillTimes;
  if (m_troop) m_troop->AddKillTimes();
}

void Player::AddDieTimes() {
  ++m_nDieTimes;
  if (m_troop) m_troop->AddDieTimes();
}

void Player::AddDestroyTowerTimes() {
  ++m_nDestroyTowerTimes;
  if (m_troop) m_troop->AddDestroyTowerTimes();
}

void Player::AddKillUnitEnergy(int energy) {
  m_nKillUnitEnergyTotal += energy;
  if (m_troop) m_troop->AddKillunitEnergy(energy);
}

namespace {

// A player's share of a battle-wide total, in single precision. The total
// includes the player's own non-zero counter, so it is never 0 when used.
float share(int own, int total) {
  if (own == 0) return 0.0f;
  return static_cast<float>(own) / static_cast<float>(total);
}

}  // namespace

float Player::KT() const {
  return share(m_nKillTimes, GameData::g_troopManager ? GameData::g_troopManager->TotalKillTimes() : 0);
}
float Player::KUE() const {
  return share(m_nKillUnitEnergyTotal, GameData::g_troopManager ? GameData::g_troopManager->TotalKillUnitEnergy() : 0);
}
float Player::DT() const {
  return share(m_nDieTimes, GameData::g_troopManager ? GameData::g_troopManager->TotalDieTimes() : 0);
}
float Player::DTT() const {
  return share(m_nDestroyTowerTimes,
               GameData::g_troopManager ? GameData::g_troopManager->TotalDestroyTowerTimes() : 0);
}

// Single precision in this order, every product rounded before the sum (the
// build forbids contracting them into fused multiply-adds), so that every
// client reports the same score.
float Player::Score() const {
  switch (GameData::g_GameType) {
    case Room2V2:
      return (KT() * 5.0f + KUE() * 15.0f) + (1.0f - DT()) * 5.0f;
    case Room3V3:
      return ((KT() * 10.0f + DTT() * 10.0f) + KUE() * 10.0f) + (1.0f - DT()) * 5.0f;
    case Room3V3Treasure:
      return (KT() * 10.0f + KUE() * 20.0f) + (1.0f - DT()) * 5.0f;
    default:
      return static_cast<float>(m_nKillUnitEnergyTotal + m_nKillTimes * 20);
  }
}

void Player::ToRespawn() {
  m_bRespawning = true;
  m_nRespawnFrame = 225;
}

void Player::Respawn() {
  if (!m_bRespawning) return;
  if (m_nRespawnFrame > 0) {
    --m_nRespawnFrame;
    return;
  }
  m_nextAddEnergy = GameData::g_fixGameLogicTime + m_energyFreq;
  makeHero();
  m_bRespawning = false;
}

}  // namespace HotFix_Common
