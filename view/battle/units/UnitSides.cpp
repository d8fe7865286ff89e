/*
 * Reduces a unit's troop to a few plain facts and answers every side question from them. The `Of`
 * overloads read the global battle state; `Friend` and `Treasure` then interpret the facts, each
 * by a different test in a replay than live. The lookups choose by these two predicates alone, so
 * the pictures, skins and materials of one unit agree.
 */
#include "view/battle/units/UnitSides.h"

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"

namespace view::battle {

using HotFix_Common::TroopManager;

SideFacts SideFacts::Of(const HotFix_Common::Troop* troop) {
  SideFacts side;
  const TroopManager* troops = HotFix_Common::GameData::g_troopManager;
  // Settled before the null check, so a unit without a troop still knows the mode. Its other facts
  // keep their defaults, id 0 and both flags false, which makes it side 2 in either mode.
  side.replay = HotFix_Common::GameData::g_bRplayMode || !troops || !troops->LocalPlayer;
  if (!troop) return side;
  side.troopId = troop->troopId();
  side.treasure = troop->IsTreasure();
  side.hasLocal = troop->HasLocal();
  return side;
}

SideFacts SideFacts::Of(const HotFix_Common::BattleUnitObject& unit) {
  return Of(unit.m_player ? unit.m_player->troop() : nullptr);
}

namespace {

bool Friend(const SideFacts& s) { return s.replay ? s.troopId == 1 : !s.treasure && s.hasLocal; }
// In a replay the treasure side is known by its id; live by its flag.
bool Treasure(const SideFacts& s) { return s.replay ? s.troopId == TroopManager::TreasureTroopId : s.treasure; }

}  // namespace

int GetMaterialSide(const SideFacts& side) { return Friend(side) ? 1 : 2; }

std::string GetSkinSuffix(const SideFacts& side) { return std::to_string(GetMaterialSide(side)); }

const char* GetSkinMaterial(const SideFacts& side) {
  // Has to come before the friend test: a live treasure troop is never a friend and would
  // otherwise get the enemy material.
  if (Treasure(side)) return "TreasureMaterial";
  return Friend(side) ? "FriendMaterial" : "EnemyMaterial";
}

const char* SkeletonSkin(const SideFacts& side) { return Friend(side) ? "blue" : "red"; }

const char* HpBarSprite(const SideFacts& side) { return Friend(side) ? "bt_hp_bar1" : "bt_hp_bar2"; }

const char* HpBarMaterial(const SideFacts& side) {
  if (Treasure(side)) return "TreasureMaterial";
  if (!Friend(side)) return "EnemyMaterial";
  return side.replay ? "FriendMaterial" : "FriendMaterial.mat";
}

const char* HeroShadow(const SideFacts& side) {
  return Friend(side) ? "ProjectorHeroShadowBlue" : "ProjectorHeroShadowRed";
}

}  // namespace view::battle
