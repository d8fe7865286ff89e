#pragma once
// The single registry of the battle's sides (GameData::g_troopManager).
//
// It fans every logic frame out to the players in a fixed order and answers
// every target query of the simulation. Queries walk troops, then players,
// then units, always in list order, and a later candidate replaces the one
// found only when strictly nearer: ties break by that order on every client.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "battle/Common.h"
#include "battle/TargetObject.h"
#include "battle/UnitGrid.h"
#include "battle/scene/Scene.h"
#include "combat/SkillTargetTypes.h"
#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

class BattleUnitObject;
class FogWar;
class Halo;
class HaloManager;
class Player;
class PlayerStatusView;
class SkillData;
class SkillTargetData;
class StateVisitor;
class Troop;

class TroopManager {
 public:
  // The troop id of the treasure side. Nothing changes it.
  static constexpr int TreasureTroopId = 0;

  TroopManager();
  ~TroopManager();
  TroopManager(const TroopManager&) = delete;
  TroopManager& operator=(const TroopManager&) = delete;

  // The sides in the order they were added (the battle's arena owns them).
  std::vector<Troop*>& listTroops() { return m_listTroops; }
  const std::vector<Troop*>& listTroops() const { return m_listTroops; }

  int TotalKillTimes() const { return m_nTotalKillTimes; }
  int TotalDieTimes() const { return m_nTotalDieTimes; }
  int TotalKillUnitEnergy() const { return m_nTotalKillUnitEnergy; }
  int TotalDestroyTowerTimes() const { return m_nTotalDestroyTowerTimes; }

  // The local player, set when it joins its troop.
  Player* LocalPlayer = nullptr;

  // At battle start: the troops, both troop caches, the player cache, the
  // movable-unit cache and the local player are dropped, a new halo manager
  // is made and the counters are zeroed, so nothing of one battle reaches
  // the next.
  void Clear();
  // The troop and player caches (a troop added after queries have run).
  void ClearCache();

  void addTroop(Troop* troop);
  // The first troop with the id, or none.
  Troop* getTroop(int troopId) const;

  // The manager's counters alone (the troops add to both).
  void AddKillTimes() { ++m_nTotalKillTimes; }
  void AddDieTimes() { ++m_nTotalDieTimes; }
  void AddDestroyTowerTimes() { ++m_nTotalDestroyTowerTimes; }
  void AddKillunitEnergy(int energy) { m_nTotalKillUnitEnergy += energy; }

  // Halos.
  HaloManager& haloManager() { return *m_haloManager; }
  void addHalo(Halo* halo);
  // Every halo that is `halo` or has its buff id is flagged for update and
  // loses its units.
  void HaloNeedUpdate(Halo* halo);
  // Every halo re-tests the unit.
  void ResetUnitHalo(BattleUnitObject* unit);

  // Views: each player's hero skin, then the hero joins the fog of war.
  void UpdatePlayerHeroSkin();
  // Binds the player status panels under `root` (headless: nothing).
  void InitView(SceneObjectHandle root);

  // The fog of war of the battle's view (a port; headless it only records).
  FogWar& GetFogWar();

  // The first troop with a local player, or none.
  Troop* GetLocalTroop() const;
  // The first troop that is neither the given one nor the treasure troop.
  Troop* GetEnemyTroop(const Troop* troop) const;
  Troop* GetEnemyTroop(const Player* player) const;
  // Every other troop, the treasure troop included (cached per troop).
  const std::vector<Troop*>& getEnemyTroop(Troop* troop);
  // The troop alone (cached).
  const std::vector<Troop*>& getFriendTroop(Troop* troop);
  // The players of every other troop, in order; the treasure troop's only
  // when asked for.
  std::vector<Player*> getEnemyPlayer(const Troop* troop, bool hasTreasureTroop) const;
  // The same appended to `out`.
  void getEnemyPlayer(const Troop* troop, bool hasTreasureTroop, std::vector<Player*>& out) const;
  const std::vector<Player*>& getFriendPlayer(const Troop* troop) const;
  // Every player of every troop (cached).
  const std::vector<Player*>& getAllPlayer();
  // The first player with a positive id whose computer flag is aiOpen.
  Player* getAIPlayer(bool aiOpen) const;

  bool CheckAllPlayerInitedSuccessed() const;
  // Some troop is all dead.
  bool IsGameEnd() const;
  void OnMapInited();

  // One logic frame (from BattleLogic::frameLockLogic): every player
  // receives its operation of the frame, then the per-frame work runs under
  // the guard (a failure there abandons the rest of that work for this frame
  // and is logged), then the per-frame caches are emptied.
  void updateLogic(Fix64 dt, const Packet::SingleFramePacket* packet);
  void updateRenderPosition(float interpolation);
  void recordLastPos();

  // --- target queries ---
  // The nearest enemy by centre distance: enemy troops (the treasure troop
  // included), units not invisible, not excluded, not killed, attackable.
  // No target and distance 0 when nothing qualifies.
  TargetObject getNearestTarget(Troop* troop, const FixVector3& position,
                                const std::vector<BattleUnitObject*>* excludeList);
  // vision 0: the unit's own vision range. None for a unit without a normal
  // attack.
  std::optional<TargetObject> getNearestTargetInVision(BattleUnitObject* unit, Fix64 vision);
  // The targets of one rule within attackDistance (edge distance), in walk
  // order; reuses one result list.
  std::vector<TargetObject>& getTargetInSkillRange(BattleUnitObject* unit, const SkillTargetData& target,
                                                   Fix64 attackDistance);
  // Every rule of the skill at the skill's reach; reuses another list.
  std::vector<TargetObject>& getTargetInSkillRange(BattleUnitObject* unit, const SkillData& skill);
  TargetObject getNearestTargetInSkillRange(BattleUnitObject* unit, const SkillData* skill);
  // As the rule form, with the troops chosen relative to `troop`, distances
  // from `position`, the filter given directly, excluded units skipped and
  // invisible units skipped unless anti_stealth.
  std::vector<TargetObject>& getTargetsInRange(BattleUnitObject* unit, Troop* troop, const FixVector3& position,
                                               TargetType targetType, Fix64 attackDistance, int armor, int race,
                                               bool anti_stealth, const std::vector<BattleUnitObject*>* excludeList);
  // The troops a rule aims at; none for Self.
  const std::vector<Troop*>* getTargetTroops(BattleUnitObject* unit, const SkillTargetData& target);
  const std::vector<Troop*>* getTargetTroops(Troop* troop, TargetType targetType);
  // The nearest living building or arsenal tower of any troop.
  TargetObject GetNearestBuilding(const FixVector3& pos) const;
  // Every living unit that can move, in troop, player, unit order; filled
  // at most once per frame.
  const std::vector<BattleUnitObject*>& getMovableUnitList();

  // The armour and race filter of a target rule: armour 0 never passes; a
  // mask other than 0 must hold every armour bit; a race other than 0 must
  // match.
  static bool CheckArmorAndRace(const BattleUnitObject& unit, int armorMask, int race);
  // Candidates of every query: not killed and attackable.
  static bool IsCandidate(const BattleUnitObject& unit);
  static bool IsInvisible(const BattleUnitObject& unit);

  // Troops, then their players and units, in list order.
  void VisitState(StateVisitor& visitor) const;

  // The spatial index of the queries (see UnitGrid.h): started for each
  // frame's update, stopped after it.
  UnitGrid& unitGrid() { return m_unitGrid; }
  // Calls visit(unit, order) for every unit of the players of `troops`, in
  // walk order; or, while the grid runs, for those that may lie within
  // `reach` of `center` on the ground, in the grid's order (see
  // UnitGrid::VisitNear), `order` telling each one's place in the walk.
  // Defined in battle/TroopManagerNear.h.
  template <class Visit>
  void VisitUnits(const std::vector<Troop*>& troops, const FixVector3& center, Fix64 reach, Visit visit);

 private:
  // Appends to `out` every candidate of `troops` that passes the filter and
  // lies within `distance` (edge distance from `origin`).
  void collectInRange(const std::vector<Troop*>& troops, const FixVector3& origin, Fix64 distance, int armor,
                      int race, bool skipInvisible, const std::vector<BattleUnitObject*>* excludeList,
                      std::vector<TargetObject>& out);
  void distributeOperations(const Packet::SingleFramePacket& packet);

  std::vector<Troop*> m_listTroops;
  int m_nTotalKillTimes = 0;
  int m_nTotalDieTimes = 0;
  int m_nTotalKillUnitEnergy = 0;
  int m_nTotalDestroyTowerTimes = 0;
  std::unique_ptr<HaloManager> m_haloManager;
  // Looked up by troop, never walked: few troops, kept in insertion order.
  std::vector<std::pair<const Troop*, std::vector<Troop*>>> m_dictEnemyTroop;
  std::vector<std::pair<const Troop*, std::vector<Troop*>>> m_dictFriendTroop;
  std::vector<Player*> m_ListPlayer;
  std::vector<TargetObject> m_listTargetObject;
  std::vector<TargetObject> ret;
  std::vector<BattleUnitObject*> m_listMoveableUnit;
  UnitGrid m_unitGrid;
  std::vector<std::pair<std::uint64_t, TargetObject>> m_collected;
  // The status panels InitView added (none headless).
  std::vector<std::unique_ptr<PlayerStatusView>> m_statusViews;
};

}  // namespace HotFix_Common
