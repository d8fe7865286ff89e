/*
 * Gives the behaviour states their common lookups and distance tests. They read the global map and
 * troop manager at each call and keep nothing themselves.
 */
#include "ai/states/AIStateSupport.h"

#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/units/UnitHero.h"
#include "fixedpoint/Errors.h"
#include "maps/MapObject.h"

namespace HotFix_Common::aistate {

// Both steps are checked, so a null player fails the same way as a player without a hero.
UnitHero& heroOf(const Player* player) { return LockStep::deref(LockStep::deref(player).m_hero); }

std::vector<Player*> enemyPlayersOf(const Player& player) {
  return LockStep::deref(GameData::g_troopManager).getEnemyPlayer(player.m_troop, true);
}

// Without a map the answer is null, not an error, so callers must test it before they scan the
// units.
Player* treasurePlayer() { return GameData::g_map ? GameData::g_map->m_player : nullptr; }

bool inReach(const BattleUnitObject& hero, const BattleUnitObject& unit, Fix64 reach) {
  // The width is the hero's, not the unit's. At distance 10 with width 2, a reach of 8 just
  // passes.
  const Fix64 width = LockStep::deref(hero.m_unitBase.get()).m_unitWidth;
  return FixVector3::Distance(hero.m_fixv3LogicPosition, unit.m_fixv3LogicPosition) - width <= reach;
}

bool within(const BattleUnitObject& hero, const BattleUnitObject& unit, Fix64 distance) {
  return FixVector3::Distance(hero.m_fixv3LogicPosition, unit.m_fixv3LogicPosition) <= distance;
}

bool hasId(const BattleUnitObject& unit, int id) { return unit.unitId() == id; }

}  // namespace HotFix_Common::aistate
