/*
 * Runs a battle in which two sides receive units and cards from timed schedules. The constructor
 * copies and checks the schedules, OnBattleInit reads the respawn points and builds the lanes, and
 * OnBattleInited finds or creates each side's player and gives it a crystal. OnLogic then takes
 * what is due from the front of each schedule and rotates it to the back. The two crystals also
 * decide the placement band and, when no winner is passed in, the result.
 */
#include "maps/MapFace2Face.h"

#include <string>

#include "ai/ComputerPlayersSetup.h"
#include "battle/BattleSetupError.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/UnitCreateParams.h"
#include "battle/defs/TableError.h"
#include "battle/defs/UnitBase.h"
#include "battle/players/Player.h"
#include "battle/players/PlayerCrystal.h"
#include "battle/players/PlayerFactory.h"
#include "battle/ports/BattleServices.h"
#include "battle/scene/Scene.h"
#include "battle/units/BattleUnitObject.h"
#include "fixedpoint/Errors.h"
#include "maps/MapRespawnPoint.h"
#include "maps/MapSceneError.h"

namespace HotFix_Common {
namespace {

// A schedule entry that came: due its own gap after the last entry, moved
// to the end.
template <class Entry>
void rotate(std::vector<Entry>& list) {
  // The list must not be empty, which both callers test first. Entries due at 10 and 25 with gaps
  // of 10 and 15 become entries due at 25 and 35, since the first returns at 25 + 10.
  Entry first = std::move(list.front());
  first.time = list.back().time + first.incTime;
  list.erase(list.begin());
  list.push_back(std::move(first));
}

}  // namespace

MapFace2Face::MapFace2Face(const MapInfo& mapInfo)
    : MapObject(mapInfo),
      m_respawnList1(mapInfo.RespawnList1),
      m_respawnList2(mapInfo.RespawnList2),
      m_cardList1(mapInfo.CardList1),
      m_cardList2(mapInfo.CardList2) {
  // The base constructor has already built these names from the map's skin. This mode replaces
  // them with fixed ones, so MapSkin has no effect on them here.
  m_strMapPath = "MapLevel4";
  m_strAbName = BattleServices::Current().assets->BundleName(AssetBundle::BattleMapAdv);
  m_strAStarPath = "AStarMap4";
  m_strPositionPath = "PositionsFace2Face";
  m_strDataPath = "Level/Map4/map4.bytes";
  m_crystalSkin = "Magic_Shrine";
  m_bShowDrawCard = false;
  // Checked while the copies are still in schedule order, so the entry number in an error matches
  // the match's own list.
  MapInfo::CheckUnitWaves(m_respawnList1, "RespawnList1");
  MapInfo::CheckUnitWaves(m_respawnList2, "RespawnList2");
  MapInfo::CheckCardWaves(m_cardList1, "CardList1");
  MapInfo::CheckCardWaves(m_cardList2, "CardList2");
}

// The base version is not called, so the poison ring's switch and radius are not set here. Without
// a RespawnList object both point lists stay empty, which passes the size check and leaves the
// sides without wave units.
void MapFace2Face::OnBattleInit() {
  Scene& scene = Scene::Current();
  if (const SceneObjectHandle list = scene.Find("RespawnList")) {
    for (const SceneObjectHandle child : scene.Children(list)) {
      const auto point = MapRespawnPoint::Of(scene, child);
      if (!point)
        throw MapSceneError("scene object \"RespawnList/" + scene.GetName(child) + "\"",
                            "a respawn point needs a MapRespawnPoint component");
      (point->TroopId == 1 ? m_respawnPointList1 : m_respawnPointList2)
          .emplace_back(scene.GetLocalPosition(child));
    }
  }
  // Each lane pairs point i of one side with point i of the other.
  if (m_respawnPointList1.size() != m_respawnPointList2.size())
    throw MapSceneError("scene object \"RespawnList\"",
                        "both sides need as many respawn points (troop 1 has " +
                            std::to_string(m_respawnPointList1.size()) + ", the other " +
                            std::to_string(m_respawnPointList2.size()) + ")");
  // Both lanes of a pair use the same two points in opposite order, so units from point i of one
  // side head for point i of the other.
  for (std::size_t i = 0; i < m_respawnPointList1.size(); ++i) {
    m_soliderPath1.emplace_back(std::vector<FixVector3>{m_respawnPointList1[i], m_respawnPointList2[i]});
    m_soliderPath2.emplace_back(std::vector<FixVector3>{m_respawnPointList2[i], m_respawnPointList1[i]});
  }
}

void MapFace2Face::OnBattleInited() {
  MapObject::OnBattleInited();
  TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  // Yields null when no unit was made; GetPlaceRect and GetResult both allow for a missing
  // crystal.
  auto crystal = [](Player* owner, const FixVector3& position) -> BattleUnitObject* {
    UnitCreateParams ucp(kCrystalId, CardType::Building);
    ucp.position = position;
    const auto made = owner->createUnit(ucp, 1, nullptr, false);
    return made.empty() ? nullptr : made.front();
  };

  // Only team 1 must have a player already. An empty team 2 is filled below.
  const Troop* side1 = troops.getTroop(1);
  if (!side1 || side1->m_listPlayer.empty()) throw BattleSetupError("face to face needs a player in team 1");
  player1 = side1->m_listPlayer.front();
  m_Crystal1 = crystal(player1, getBasePosition(1));
  GameData::g_v3CameraMoveTo = getBasePosition(1).ToVector3();

  Troop* side2 = troops.getTroop(2);
  if (!side2) {
    // The troop belongs to the battle's arena. It must also be added to the manager, because
    // GetResult walks the manager's list to write the scores.
    side2 = GameData::Arena().make<Troop>(2);
    troops.addTroop(side2);
  }
  if (!side2->m_listPlayer.empty()) {
    player2 = side2->m_listPlayer.front();
  } else {
    // The set-up seated nobody here, so it did not load the computer
    // players' tables for this seat.
    try {
      LoadComputerPlayers();
    } catch (const TableError& e) {
      // Rethrown as a battle data error with the table error's text kept, so the message still
      // tells which table failed.
      throw BattleDataError(e.what());
    }
    Packet::PlayerPacket computer;
    computer.set_aiopen(1);
    player2 = PlayerFactory::create(&computer, side2, 0);
  }
  m_Crystal2 = crystal(player2, getBasePosition(2));
}

void MapFace2Face::spawnWave(std::vector<MapRespawnList>& waves, Player* owner, const std::vector<FixVector3>& points,
                             const std::vector<MapPath>& lanes, int rowStep) {
  // An entry whose time equals the logic time is already due. One call takes at most one wave, so
  // two waves due together come in successive steps.
  if (waves.empty() || GameData::g_fixGameLogicTime < waves.front().time) return;
  // Rotated before its units are made (nothing below reads the schedule), so
  // a wave that fails half-way is not tried again at every step.
  const MapRespawnList wave = waves.front();
  rotate(waves);
  const std::size_t n = points.size();
  // A side without points makes no units; its schedule still moves on.
  for (std::size_t i = 0; n > 0 && i < wave.List.size(); ++i) {
    const MapRespawnUnit& u = wave.List[i];
    // Units fill the points in turn, then start a new row. With 3 points, unit 4 goes to point 1
    // in row 1 and unit 6 to point 0 in row 2; a rowStep of -3 puts that last one 6 below its
    // point's x.
    const std::size_t k = i % n;
    const int row = static_cast<int>(i / n);
    UnitCreateParams ucp(u.UnitId, CardType::Building);
    // Later rows of a wave stand behind the first, 3 apart along x.
    ucp.position = points[k] + FixVector3(Fix64(rowStep * row), Fix64::Zero, Fix64::Zero);
    // Each unit gets its own clone of the lane, so units do not share one path object. The index k
    // suits lanes as well as points because OnBattleInit builds one lane per point.
    ucp.mapPath = std::make_shared<const MapPath>(lanes[k].Clone());
    LockStep::deref(owner).createUnit(ucp, 1, u.LevelEffect(), false);
  }
}

void MapFace2Face::dealCards(std::vector<MapCardList>& cards, Player* owner) {
  if (cards.empty() || GameData::g_fixGameLogicTime < cards.front().time) return;
  // A copy, not a reference: rotate erases the front element, and the cards are read after that.
  const MapCardList due = cards.front();
  rotate(cards);
  for (const MapCard& card : due.List) LockStep::deref(owner).addCardToDecks(card.CardId, 1, 0, card.Level, false);
}

// Replaces the base rule without calling it, so the victory test has to be called here. It comes
// last and sees the units and cards added in this step. The opposite row steps make side 1's later
// rows extend towards lower x and side 2's towards higher x.
void MapFace2Face::OnLogic() {
  spawnWave(m_respawnList1, player1, m_respawnPointList1, m_soliderPath1, -3);
  spawnWave(m_respawnList2, player2, m_respawnPointList2, m_soliderPath2, 3);
  dealCards(m_cardList1, player1);
  dealCards(m_cardList2, player2);
  CheckGameVictory();
}

// The first component comes from m_Crystal1 and the second from m_Crystal2, whoever asks; the
// player only decides the sign of the width. With crystals at -20 and 20 and a width of 2, the
// local player gets (-22, 18) and any other, or null, gets (-18, 22).
FixVector2 MapFace2Face::GetPlaceRect(Player* player) {
  const bool local = player && player->IsLocal();
  auto end = [local](const BattleUnitObject* crystal) {
    if (!crystal) return Fix64::Zero;
    const Fix64 width = crystal->m_unitBase ? crystal->m_unitBase->m_unitBodyWidth : Fix64::Zero;
    return local ? crystal->m_fixv3LogicPosition.x - width : crystal->m_fixv3LogicPosition.x + width;
  };
  return FixVector2(end(m_Crystal1), end(m_Crystal2));
}

void MapFace2Face::OnHeroDie(UnitHero* /*hero*/) {}

// For a value other than 0 or 1 only m_Crystal1 is looked at: killed means troop 2 wins, while
// standing or missing means troop 1 wins.
MapObject::Scores MapFace2Face::GetResult(int value) {
  int winner = 1;
  if (value == 0)
    winner = 2;
  else if (value == 1)
    winner = 1;
  else
    winner = m_Crystal1 && m_Crystal1->m_bKilled ? 2 : 1;
  Scores result;
  for (const Troop* troop : LockStep::deref(GameData::g_troopManager).listTroops()) {
    if (troop->IsTreasure()) continue;
    for (const Player* p : troop->m_listPlayer) {
      // Crystal players are no participants and get no score entry, just as the treasure side is
      // skipped above.
      if (p->m_nPlayerId == PlayerCrystal::ID) continue;
      auto& entry = result.emplace_back();
      entry.set_playerid(p->m_nPlayerId);
      entry.set_win(troop->m_troopId == winner ? 1 : 0);
    }
  }
  return result;
}

// The bands are drawn in the editor only; headless there is nothing to draw.
void MapFace2Face::OnDrawGizmos() {}

}  // namespace HotFix_Common
