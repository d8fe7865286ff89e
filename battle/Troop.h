#pragma once
// One side of a battle: the players of one team, with the side's kill, death,
// unit-energy and tower counters. The troop passes the per-frame calls to its
// players in the order they joined, which is the order every client uses.

#include <memory>
#include <vector>

#include "battle/Common.h"
#include "battle/defs/CardLevelEffect.h"

namespace HotFix_Common {

class BattleUnitObject;
class Player;
class StateVisitor;
class UnitArsenalTower;
class UnitCreateParams;

class Troop {
 public:
  explicit Troop(int troopId);
  Troop(const Troop&) = delete;
  Troop& operator=(const Troop&) = delete;

  int m_troopId = 0;
  std::vector<Player*> m_listPlayer;  // in the order added
  bool m_bHasLocal = false;
  bool m_bTreasure = false;  // the id is TroopManager::TreasureTroopId
  int m_nTotalKillTimes = 0;
  int m_nTotalDieTimes = 0;
  int m_nTotalKillUnitEnergy = 0;
  int m_nTotalDestroyTowerTimes = 0;
  std::vector<BattleUnitObject*> m_listUnits;  // kept empty: the players hold the units

  int troopId() const { return m_troopId; }
  const std::vector<Player*>& listPlayer() const { return m_listPlayer; }
  bool HasLocal() const { return m_bHasLocal; }
  bool IsTreasure() const { return m_bTreasure; }
  int TotalKillTimes() const { return m_nTotalKillTimes; }
  int TotalDieTimes() const { return m_nTotalDieTimes; }
  int TotalKillUnitEnergy() const { return m_nTotalKillUnitEnergy; }
  int TotalDestroyTowerTimes() const { return m_nTotalDestroyTowerTimes; }

  // Appends the player and makes this its troop; a local player also becomes
  // the troop manager's LocalPlayer.
  void addPlayer(Player* player);

  // Each player in order.
  void updateLogic(Fix64 dt);
  void LogicOnEnd(Fix64 dt);
  void AdjustPosition();
  void updateRenderPosition(float interpolation);
  void recordLastPos();

  // The first arsenal tower of the troop's players that takes the card, or none.
  UnitArsenalTower* AcceptCard(Player* maker, UnitCreateParams& ucp, const CardLevelEffectPtr& effect, bool accept);

  // False as soon as one player has a hero that is not killed; an empty
  // troop is dead.
  bool IsDie() const;
  // Every player's units have their views; true for an empty troop.
  bool CheckAllPlayerInitedSuccessed() const;
  // The players' Score, summed in player order (floats, as the result uses).
  float TotalScore() const;

  // The troop's counter and the troop manager's.
  void AddKillTimes();
  void AddDieTimes();
  void AddDestroyTowerTimes();
  void AddKillunitEnergy(int energy);

  // The troop's values, then its players.
  void VisitState(StateVisitor& visitor) const;
};

}  // namespace HotFix_Common
