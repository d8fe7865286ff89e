#pragma once
// Which side a unit's view shows, and what follows from it: the bar
// picture, the mini-map box's material, the skeleton's skin, the hero's
// shadow. Live, the side holding this device's player is side 1 and every
// other side (the neutral treasure side included) side 2; in a replay troop
// 1 is side 1. A battle without a player of this device (every seat a
// computer, as the runner and ostrelle-play set one up) is watched as a
// replay is: otherwise every side would show as the enemy.

#include <string>

namespace HotFix_Common {
class BattleUnitObject;
class Troop;
}  // namespace HotFix_Common

namespace view::battle {

// What the tables read of a unit's troop.
struct SideFacts {
  int troopId = 0;
  bool treasure = false;  // the neutral treasure side
  bool hasLocal = false;  // holds this device's player
  bool replay = false;    // a replay, or a battle with no player of this device

  static SideFacts Of(const HotFix_Common::Troop* troop);
  static SideFacts Of(const HotFix_Common::BattleUnitObject& unit);
};

// 1 or 2.
int GetMaterialSide(const SideFacts& side);
// "1" or "2".
std::string GetSkinSuffix(const SideFacts& side);
// The mini-map material: "FriendMaterial", "EnemyMaterial" or "TreasureMaterial".
const char* GetSkinMaterial(const SideFacts& side);
// "blue" or "red".
const char* SkeletonSkin(const SideFacts& side);
// "bt_hp_bar1" or "bt_hp_bar2".
const char* HpBarSprite(const SideFacts& side);
// The soldiers' and heroes' friendly material is asked for with its
// extension live ("FriendMaterial.mat"); the asset layer finds both names.
const char* HpBarMaterial(const SideFacts& side);
// "ProjectorHeroShadowBlue" or "ProjectorHeroShadowRed".
const char* HeroShadow(const SideFacts& side);

}  // namespace view::battle
