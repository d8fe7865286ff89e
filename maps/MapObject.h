#pragma once
// The map of one battle and the rule book of its game mode. The game modes
// derive from it; what it does is every mode's default.
//
// Skeleton: the frame loop, the hand and the set-up need these members now;
// the game-mode work fills in the rest.

#include <string>
#include <vector>

#include "battle/Common.h"
#include "battle/defs/CardLevelEffect.h"

namespace HotFix_Common {

class Player;
class UnitTreasure;

// How a played card leaves the hand.
enum class PlayerCardRemoveType { DeleteFromList = 1, SetCardNull = 2 };

class MapObject {
 public:
  virtual ~MapObject() = default;

  // The map catalogue of the match.
  int Catalog = 0;
  PlayerCardRemoveType playerCardRemoveType = PlayerCardRemoveType::DeleteFromList;

  // Once the map scene is loaded (the game modes fill it in).
  void Init() {}
  // Once the troops and players exist, before the first logic step.
  virtual void OnBattleInited() {}
  // The per-step map rule, after every unit has acted.
  virtual void OnLogic() {}

  // --- what the players ask of the game mode ---
  // Effects the map adds to every player's hero (none here).
  CardLevelEffectPtr m_mapUnitEffects;
  // The draw-card control exists (the catalogue may switch it off).
  bool m_bShowDrawCard = true;
  // Base spots, in base number order (base id n is entry n - 1).
  std::vector<FixVector3> m_listBases;
  // The once-per-battle monthly-card energy is never offered: it would change
  // the battle outside the operation stream.
  bool ShowVipGetEnergy() const { return false; }
  // After a card placement.
  virtual void OnPlayerPlaceCardEnd(Player* /*player*/, int /*cardId*/, int /*level*/) {}
  // After a card change. Default until the game modes arrive: nothing (the
  // single room's counter-card refresh is theirs).
  virtual void OnPlayerChangedCard(Player* /*player*/) {}
  // A player took a treasure. Default until the game modes arrive: nothing
  // (the treasure records and their respawn times are theirs).
  virtual void OnPickTreasure(UnitTreasure* /*treasure*/, Player* /*player*/) {}
  // The base spot for baseId > 0, else a random walkable point.
  virtual FixVector3 GetHeroRespawnPosition(int baseId, int troopId, int index);
  virtual bool IsHeroEnableStrength() { return true; }
  // No fixed building life time.
  virtual Fix64 BuildingDuration() { return Fix64::Zero; }
  // Entry baseId - 1 of the bases; the zero vector outside them.
  FixVector3 getBasePosition(int baseId) const;
};

}  // namespace HotFix_Common
