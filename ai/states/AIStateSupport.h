#pragma once
// Small helpers the behaviour states share: the hero of their player, the
// units builders scan (enemy players with the treasure side, or the map's
// treasure player), and the reach test of the avoidance builders.

#include <vector>

#include "battle/Common.h"

namespace HotFix_Common {

class BattleUnitObject;
class Player;
class PlayerAI;
class UnitHero;

namespace aistate {

// The player's hero; a null-reference error when it has none, as for any
// other missing object of the simulation.
UnitHero& heroOf(const Player* player);
// Every enemy player of the player's troop, the treasure side included, in
// troop and player order.
std::vector<Player*> enemyPlayersOf(const Player& player);
// The map's treasure player (owner of every treasure and neutral tower), or
// none.
Player* treasurePlayer();
// Centre distance from the hero to the unit, less the hero's width, at most
// `reach`.
bool inReach(const BattleUnitObject& hero, const BattleUnitObject& unit, Fix64 reach);
// Centre distance from the hero to the unit at most `distance`.
bool within(const BattleUnitObject& hero, const BattleUnitObject& unit, Fix64 distance);
// The unit has a definition with this id.
bool hasId(const BattleUnitObject& unit, int id);

}  // namespace aistate
}  // namespace HotFix_Common
