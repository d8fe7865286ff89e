#pragma once
// Face to face (adventure catalogue 6): two crystals facing each other across
// a field. Each side's units come in scheduled waves from its respawn points
// and walk straight at the point facing theirs; scheduled cards join each
// side's deck. Both schedules repeat for the whole battle. A player places
// cards only inside its side's band between the crystals; the match's timed
// conditions or a crystal's fall end the battle.

#include <vector>

#include "maps/MapCardList.h"
#include "maps/MapObject.h"
#include "maps/MapPath.h"
#include "maps/MapRespawnList.h"

namespace HotFix_Common {

class MapFace2Face : public MapObject {
 public:
  static constexpr int kCrystalId = 2001;

  explicit MapFace2Face(const MapInfo& mapInfo = MapInfo());

  // --- fields ---
  std::vector<FixVector3> m_respawnPointList1;
  std::vector<FixVector3> m_respawnPointList2;
  // This battle's copies of the match's schedules; they rotate as they come.
  std::vector<MapRespawnList> m_respawnList1;
  std::vector<MapRespawnList> m_respawnList2;
  // Lane i of a side runs from its point i to the other side's point i.
  std::vector<MapPath> m_soliderPath1;
  std::vector<MapPath> m_soliderPath2;
  std::vector<MapCardList> m_cardList1;
  std::vector<MapCardList> m_cardList2;
  Player* player1 = nullptr;
  Player* player2 = nullptr;

  // --- overrides ---
  // The respawn points of both sides and the lanes between them; the two
  // sides must have as many points (each lane pairs a point of each).
  void OnBattleInit() override;
  void OnLogic() override;
  // The base start, then the crystals; troop 2 gets a computer player when
  // nobody sits there.
  void OnBattleInited() override;
  // The x band of the player's side: from its crystal's x less (the local
  // player) or plus (any other) the crystal's body width to the other
  // crystal's; 0 for a missing crystal.
  FixVector2 GetPlaceRect(Player* player) override;
  // Nothing: a fallen hero decides nothing here.
  void OnHeroDie(UnitHero* hero) override;
  // 0: troop 2 wins; 1: troop 1; else the side whose crystal stands.
  Scores GetResult(int value) override;
  void OnDrawGizmos() override;

 private:
  void spawnWave(std::vector<MapRespawnList>& waves, Player* owner, const std::vector<FixVector3>& points,
                 const std::vector<MapPath>& lanes, int rowStep);
  void dealCards(std::vector<MapCardList>& cards, Player* owner);
};

}  // namespace HotFix_Common
