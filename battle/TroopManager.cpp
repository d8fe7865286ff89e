/*
 * Keeps the battle's troops in the order added and follows that order in frame updates, lookups
 * and searches. A frame rebuilds the unit grid, hands out the packet's operations, updates players
 * and halos, adjusts positions, does the end-of-step work and stops the grid. Range searches visit
 * units through the grid and sort the finds back into walk order, while nearest searches walk the
 * lists directly. Troop and player lists are cached on first use, so ClearCache has to follow any
 * troop added after that.
 */
#include "battle/TroopManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "battle/GameData.h"
#include "battle/StateDigestVisitor.h"
#include "battle/Troop.h"
#include "battle/TroopManagerNear.h"
#include "battle/players/Player.h"
#include "battle/players/PlayerLocal.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/PlayerViews.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/Halo.h"
#include "combat/HaloManager.h"

namespace HotFix_Common {
namespace {

template <class Cache>
const std::vector<Troop*>* findCached(const Cache& cache, const Troop* troop) {
  // Null means not cached yet; an entry whose list is empty is still a hit.
  for (const auto& entry : cache)
    if (entry.first == troop) return &entry.second;
  return nullptr;
}

bool contains(const std::vector<BattleUnitObject*>* list, const BattleUnitObject* unit) {
  if (!list) return false;
  for (const BattleUnitObject* u : *list)
    if (u == unit) return true;
  return false;
}

}  // namespace

TroopManager::TroopManager() : m_haloManager(std::make_unique<HaloManager>()) {}

// Defaulted here because the header only declares HaloManager and PlayerStatusView, and unique_ptr
// needs the complete types to delete them.
TroopManager::~TroopManager() = default;

void TroopManager::Clear() {
  m_listTroops.clear();
  ClearCache();
  m_haloManager = std::make_unique<HaloManager>();
  m_nTotalKillTimes = 0;
  m_nTotalDieTimes = 0;
  m_nTotalKillUnitEnergy = 0;
  m_nTotalDestroyTowerTimes = 0;
  // Beyond the caches of queries, nothing of the last battle may survive its
  // objects: the result lists and the local player point into them.
  m_listTargetObject.clear();
  ret.clear();
  m_listMoveableUnit.clear();
  m_unitGrid.Stop();
  LocalPlayer = nullptr;
  m_statusViews.clear();
}

// References returned by getEnemyTroop, getFriendTroop and getAllPlayer lead into these
// containers, so none may be kept across this call.
void TroopManager::ClearCache() {
  m_dictEnemyTroop.clear();
  m_dictFriendTroop.clear();
  m_ListPlayer.clear();
}

void TroopManager::addTroop(Troop* troop) { m_listTroops.push_back(troop); }

Troop* TroopManager::getTroop(int troopId) const {
  for (Troop* t : m_listTroops)
    if (t->m_troopId == troopId) return t;
  return nullptr;
}

void TroopManager::addHalo(Halo* halo) { m_haloManager->addHalo(halo); }

void TroopManager::HaloNeedUpdate(Halo* halo) {
  if (!halo) return;
  const int buffId = halo->buffId();
  // Only listed halos are touched. If the given halo is not in the list, those sharing its buff id
  // are still reset, but it is not.
  for (Halo* h : m_haloManager->m_listHalos)
    if (h == halo || h->buffId() == buffId) {
      h->m_bNeedUpdate = true;
      h->ClearUnit();
    }
}

void TroopManager::ResetUnitHalo(BattleUnitObject* unit) {
  for (Halo* h : m_haloManager->m_listHalos) h->ResetUnit(unit);
}

void TroopManager::UpdatePlayerHeroSkin() {
  for (Troop* t : m_listTroops)
    for (Player* p : t->m_listPlayer) {
      BattleUnitObject* hero = p->heroUnit();
      if (hero && hero->m_viewController) hero->m_viewController->UpdateSkin();
      p->AddUnitToFogWar(hero);
    }
}

void TroopManager::InitView(SceneObjectHandle root) {
  BattleServices& services = BattleServices::Current();
  PlayerViewFactory* views = services.playerViews.get();
  if (!views) return;
  Scene& scene = Scene::Current();
  const char* names[] = {"LeftPlayerInfo", "RightPlayerInfo"};
  // A panel that is missing or cannot be made is skipped, so m_statusViews may hold fewer than
  // two. The replay binding below goes by position in that list, not by left or right.
  for (int i = 0; i < 2; ++i) {
    const SceneObjectHandle child = root ? scene.FindChild(root, names[i]) : SceneObjectHandle{};
    if (!child) continue;
    auto view = views->AddPlayerStatusView(child);
    if (!view) continue;
    view->SetLeft(i == 0);
    view->Init();
    m_statusViews.push_back(std::move(view));
  }
  if (GameData::g_bRplayMode) {
    std::size_t next = 0;
    for (Troop* t : m_listTroops)
      for (Player* p : t->m_listPlayer) {
        // This leaves only the inner loop, but next no longer grows, so the remaining troops stop
        // at their first player too.
        if (next >= m_statusViews.size()) break;
        m_statusViews[next]->SetPlayer(p);
        p->playerStatusView = m_statusViews[next].get();
        ++next;
      }
  }
  const RoomType room = GameData::g_GameType;
  if (room == Room3V3 || room == Room3V3Treasure || room == Room2V2) {
    if (TroopInfoView* info = views->TroopInfo()) {
      Troop* local = GetLocalTroop();
      info->SetLocalTroop(local);
      info->SetEnemyTroop(local ? GetEnemyTroop(local) : nullptr);
    }
  }
}

FogWar& TroopManager::GetFogWar() { return *BattleServices::Current().fogWar; }

Troop* TroopManager::GetLocalTroop() const {
  for (Troop* t : m_listTroops)
    if (t->m_bHasLocal) return t;
  return nullptr;
}

Troop* TroopManager::GetEnemyTroop(const Troop* troop) const {
  for (Troop* t : m_listTroops)
    if (t != troop && t->m_troopId != TreasureTroopId) return t;
  return nullptr;
}

Troop* TroopManager::GetEnemyTroop(const Player* player) const {
  // A null player gives a null troop, which excludes nobody: with troops 0, 1 and 2 the answer is
  // troop 1, since 0 is the treasure troop.
  return GetEnemyTroop(player ? player->m_troop : nullptr);
}

const std::vector<Troop*>& TroopManager::getEnemyTroop(Troop* troop) {
  // With troops 0, 1 and 2, asking for troop 1 gives {0, 2}. The returned reference leads into the
  // cache, and adding an entry for another troop may move the entries, so finish with one list
  // before asking for another troop's.
  if (const auto* cached = findCached(m_dictEnemyTroop, troop)) return *cached;
  std::vector<Troop*> enemies;
  for (Troop* t : m_listTroops)
    if (t != troop) enemies.push_back(t);
  m_dictEnemyTroop.emplace_back(troop, std::move(enemies));
  return m_dictEnemyTroop.back().second;
}

const std::vector<Troop*>& TroopManager::getFriendTroop(Troop* troop) {
  if (const auto* cached = findCached(m_dictFriendTroop, troop)) return *cached;
  m_dictFriendTroop.emplace_back(troop, std::vector<Troop*>{troop});
  return m_dictFriendTroop.back().second;
}

std::vector<Player*> TroopManager::getEnemyPlayer(const Troop* troop, bool hasTreasureTroop) const {
  std::vector<Player*> players;
  getEnemyPlayer(troop, hasTreasureTroop, players);
  return players;
}

void TroopManager::getEnemyPlayer(const Troop* troop, bool hasTreasureTroop, std::vector<Player*>& out) const {
  for (Troop* t : m_listTroops) {
    if (t == troop) continue;
    if (!hasTreasureTroop && t->m_troopId == TreasureTroopId) continue;
    out.insert(out.end(), t->m_listPlayer.begin(), t->m_listPlayer.end());
  }
}

const std::vector<Player*>& TroopManager::getFriendPlayer(const Troop* troop) const {
  return LockStep::deref(troop).m_listPlayer;
}

const std::vector<Player*>& TroopManager::getAllPlayer() {
  // An empty list counts as not built. Once filled it stays as it is, so a player who joins later
  // is missing until ClearCache runs.
  if (m_ListPlayer.empty())
    for (Troop* t : m_listTroops)
      m_ListPlayer.insert(m_ListPlayer.end(), t->m_listPlayer.begin(), t->m_listPlayer.end());
  return m_ListPlayer;
}

Player* TroopManager::getAIPlayer(bool aiOpen) const {
  for (Troop* t : m_listTroops)
    for (Player* p : t->m_listPlayer)
      if (p->m_nPlayerId > 0 && p->m_bAiOpen == aiOpen) return p;
  return nullptr;
}

bool TroopManager::CheckAllPlayerInitedSuccessed() const {
  for (const Troop* t : m_listTroops)
    if (!t->CheckAllPlayerInitedSuccessed()) return false;
  return true;
}

bool TroopManager::IsGameEnd() const {
  // One dead troop is enough, and the treasure troop is tested like the others. A troop without
  // players counts as dead, so its presence alone ends the game; with no troops at all the game
  // goes on.
  for (const Troop* t : m_listTroops)
    if (t->IsDie()) {
      LogTools::Log("game end++++++++++++++++++++++++++++++++++++++++++++++++");
      return true;
    }
  return false;
}

void TroopManager::OnMapInited() {
  for (Troop* t : m_listTroops)
    for (Player* p : t->m_listPlayer) p->OnMapInited();
}

void TroopManager::distributeOperations(const Packet::SingleFramePacket& packet) {
  // Which operations found their player: one that names nobody is ignored
  // (and logged) the same way on every client.
  std::vector<bool> used(static_cast<std::size_t>(packet.ops_size()), false);
  for (Troop* t : m_listTroops)
    for (Player* p : t->m_listPlayer) {
      // Every player gets both calls below each frame, with a null operation when the packet has
      // none for it. With players 5 and 6 and operations for 5, 5 and 9, player 5 gets the first,
      // player 6 gets null, and the other two are logged as ignored, 9 as unknown.
      const Packet::GameOpToClient* op = nullptr;
      for (int i = 0; i < packet.ops_size(); ++i)
        if (packet.ops(i).playerid() == p->m_nPlayerId) {
          op = &packet.ops(i);
          used[static_cast<std::size_t>(i)] = true;
          break;
        }
      p->OnSyncLastLogicFrame();
      p->SetLastLogicOpt(op);
    }
  for (int i = 0; i < packet.ops_size(); ++i)
    if (!used[static_cast<std::size_t>(i)]) {
      bool known = false;
      for (const Troop* t : m_listTroops)
        for (const Player* p : t->m_listPlayer) known = known || p->m_nPlayerId == packet.ops(i).playerid();
      // A second operation of a known player in one frame is not applied
      // either: only the first one counts.
      LogTools::Log("frame " + std::to_string(packet.frame()) + ": operation of " +
                    (known ? std::string("player ") : std::string("unknown player ")) +
                    std::to_string(packet.ops(i).playerid()) + " ignored");
    }
}

void TroopManager::updateLogic(Fix64 dt, const Packet::SingleFramePacket* packet) {
  // The grid runs for this update only, however it ends.
  m_unitGrid.Rebuild(m_listTroops);
  // The destructor also stops the grid when distributeOperations throws, which no handler in this
  // method catches.
  struct StopGrid {
    UnitGrid& grid;
    ~StopGrid() { grid.Stop(); }
  } stopGrid{m_unitGrid};
  // Step 1 (the operations, and with them placement and the unit factory)
  // lies outside the guard: a failure there reaches the frame loop's outer
  // guard, as every client places it.
  if (packet) distributeOperations(*packet);
  // Where a failure is caught changes what the rest of a frame does, so the
  // guard covers exactly the players' updates, the halos, the separation and
  // the end-of-step work.
  try {
    // Each stage finishes for all troops before the next begins, so halos see every player already
    // updated. If the second troop's update throws, the halos, AdjustPosition and LogicOnEnd are
    // skipped for both troops this frame, while the first troop's update stands.
    for (Troop* t : m_listTroops) t->updateLogic(dt);
    m_haloManager->updateLogic(dt);
    for (Troop* t : m_listTroops) t->AdjustPosition();
    for (Troop* t : m_listTroops) t->LogicOnEnd(dt);
  } catch (const std::exception& e) {
    LogTools::Log(std::string("TroopManager.updateLogic: ") + e.what());
  }
  // Outside the try block, so a frame that failed inside it also drops the list;
  // getMovableUnitList refills it when it finds it empty.
  m_listMoveableUnit.clear();
}

void TroopManager::updateRenderPosition(float interpolation) {
  for (Troop* t : m_listTroops) {
    t->updateRenderPosition(interpolation);
    for (Player* p : t->m_listPlayer)
      if (p->IsLocal())
        if (auto* local = dynamic_cast<PlayerLocal*>(p)) local->ShowCardList();
  }
}

void TroopManager::recordLastPos() {
  for (Troop* t : m_listTroops) t->recordLastPos();
}

// --- target queries ---

bool TroopManager::IsCandidate(const BattleUnitObject& unit) { return !unit.m_bKilled && unit.canBeAttacked(); }

bool TroopManager::IsInvisible(const BattleUnitObject& unit) { return unit.checkStatus(Status::Invisible); }

bool TroopManager::CheckArmorAndRace(const BattleUnitObject& unit, int armorMask, int race) {
  const int armor = unit.m_unitBase ? unit.m_unitBase->m_unitArmor : 0;
  // This also refuses a unit without a definition. collectInRange relies on that when it
  // dereferences m_unitBase after the filter.
  if (armor == 0) return false;
  // Every armour bit of the unit must be in the mask: armour 6 passes mask 7, but fails mask 2
  // because 6 & 2 is 2.
  if (armorMask != 0 && (armor & armorMask) != armor) return false;
  if (race != 0 && (unit.m_unitBase ? unit.m_unitBase->m_unitRace : 0) != race) return false;
  return true;
}

TargetObject TroopManager::getNearestTarget(Troop* troop, const FixVector3& position,
                                            const std::vector<BattleUnitObject*>* excludeList) {
  TargetObject best;
  // Without this flag the first candidate would have to beat the empty result's distance of 0, and
  // none could.
  bool found = false;
  for (Troop* t : getEnemyTroop(troop))
    for (Player* p : t->m_listPlayer)
      for (BattleUnitObject* u : p->m_listUnits) {
        if (IsInvisible(*u) || contains(excludeList, u) || !IsCandidate(*u)) continue;
        const Fix64 d = FixVector3::Distance(position, u->m_fixv3LogicPosition);
        if (!found || d < best.m_distance) {
          best = TargetObject(u, d);
          found = true;
        }
      }
  return best;
}

void TroopManager::collectInRange(const std::vector<Troop*>& troops, const FixVector3& origin, Fix64 distance,
                                  int armor, int race, bool skipInvisible,
                                  const std::vector<BattleUnitObject*>* excludeList,
                                  std::vector<TargetObject>& out) {
  // An edge distance is at least the centre distance less the width (a
  // reach beyond every map stands for any larger one).
  constexpr std::int64_t kFar = std::int64_t{1} << 40;
  // The visit goes by centre distance while the limit is an edge distance, so the widest unit is
  // added: a limit of 5 and a widest unit of 2 visit centres up to 7. Very large limits are capped
  // before the addition, which could otherwise overflow; the exact test below still uses the full
  // distance.
  const Fix64 reach = distance.m_rawValue >= kFar ? Fix64::FromRaw(kFar) : distance + m_unitGrid.WidestUnit();
  // The finds in walk order: appended with their place, then sorted.
  m_collected.clear();
  VisitUnits(troops, origin, reach, [&](BattleUnitObject* u, std::uint64_t order) {
    // The filters can raise nothing, so a unit surely out of range may be
    // passed over first (the filters refuse a unit without a definition).
    if (u->m_unitBase &&
        UnitWidthUtils::EdgeDistanceSurelyAbove(origin, u->m_fixv3LogicPosition, u->m_unitBase->m_unitWidth, distance))
      return;
    if (!IsCandidate(*u) || !CheckArmorAndRace(*u, armor, race)) return;
    if (contains(excludeList, u)) return;
    if (skipInvisible && IsInvisible(*u)) return;
    const UnitBase& base = *u->m_unitBase;
    const Fix64 d = UnitWidthUtils::EdgeDistance(origin, u->m_fixv3LogicPosition, base.m_unitWidth, base.m_unitType);
    if (d <= distance) m_collected.emplace_back(order, TargetObject(u, d));
  });
  // The grid visits units in its own order. Sorting by place restores the walk order, so finds at
  // places 9, 2 and 5 come out as 2, 5, 9, the same as without the grid.
  std::sort(m_collected.begin(), m_collected.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& c : m_collected) out.push_back(c.second);
}

// All gives the live troop list, with the asking troop and the treasure troop in it. Friend and
// Enemy give cached lists, and null for any other type leaves a range search empty.
const std::vector<Troop*>* TroopManager::getTargetTroops(Troop* troop, TargetType targetType) {
  switch (targetType) {
    case TargetType::All:
      return &m_listTroops;
    case TargetType::Friend:
      return &getFriendTroop(troop);
    case TargetType::Enemy:
      return &getEnemyTroop(troop);
    default:
      return nullptr;
  }
}

std::vector<TargetObject>& TroopManager::getTargetsInRange(BattleUnitObject* unit, Troop* troop,
                                                           const FixVector3& position, TargetType targetType,
                                                           Fix64 attackDistance, int armor, int race,
                                                           bool anti_stealth,
                                                           const std::vector<BattleUnitObject*>* excludeList) {
  // The result list is shared, so the next call overwrites what the previous caller still refers
  // to; copy it if it must last.
  ret.clear();
  if (targetType == TargetType::Self) {
    // Self skips every filter: range, armour, race, exclusion and even whether the unit is killed.
    ret.emplace_back(unit, Fix64::Zero);
    return ret;
  }
  if (const std::vector<Troop*>* troops = getTargetTroops(troop, targetType))
    collectInRange(*troops, position, attackDistance, armor, race, !anti_stealth, excludeList, ret);
  return ret;
}

TargetObject TroopManager::GetNearestBuilding(const FixVector3& pos) const {
  TargetObject best;
  bool found = false;
  for (Troop* t : m_listTroops)
    for (Player* p : t->m_listPlayer)
      for (BattleUnitObject* u : p->m_listUnits) {
        // Only killed units and those without a definition are passed over here, so an invisible
        // or unattackable building can still be the answer.
        if (u->m_bKilled || !u->m_unitBase) continue;
        const CardType type = u->m_unitBase->m_unitType;
        if (type != CardType::Building && type != CardType::ArsenalTower) continue;
        const Fix64 d = FixVector3::Distance(pos, u->m_fixv3LogicPosition);
        if (!found || d < best.m_distance) {
          best = TargetObject(u, d);
          found = true;
        }
      }
  return best;
}

const std::vector<BattleUnitObject*>& TroopManager::getMovableUnitList() {
  // Only soldiers are taken. A unit killed after the list was filled stays in it until the update
  // ends, and a frame without movable soldiers repeats the walk on each call, because empty means
  // not filled.
  if (m_listMoveableUnit.empty())
    for (Troop* t : m_listTroops)
      for (Player* p : t->m_listPlayer)
        for (BattleUnitObject* u : p->m_listUnits)
          if (!u->m_bKilled && u->CanMove() && u->m_type == CardType::Soldier) m_listMoveableUnit.push_back(u);
  return m_listMoveableUnit;
}

void TroopManager::VisitState(StateVisitor& visitor) const {
  // Order matters: the digest hashes values in the sequence visited, so moving, adding or dropping
  // one changes the result, while renaming a field does not. The caches, the status views and
  // LocalPlayer are not visited.
  visitor.BeginObject("troops", 0);
  visitor.Value("killTimes", m_nTotalKillTimes);
  visitor.Value("dieTimes", m_nTotalDieTimes);
  visitor.Value("killUnitEnergy", m_nTotalKillUnitEnergy);
  visitor.Value("destroyTowerTimes", m_nTotalDestroyTowerTimes);
  visitor.Count("count", m_listTroops.size());
  for (const Troop* t : m_listTroops) t->VisitState(visitor);
  m_haloManager->VisitState(visitor);
  visitor.EndObject();
}

}  // namespace HotFix_Common
