#pragma once
// What the runner shows of a battle: the units alive per side while it runs,
// and at the end the result as a table of the players.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

struct SideAlive {
  int troopId = 0;
  int alive = 0;  // units not killed, hero and buildings included
};

// The sides of the battle in troop order, the treasure side left out; empty
// when no battle is set up.
std::vector<SideAlive> UnitsAlivePerSide();

// "side 1: 12  side 2: 9"
std::string SidesText(const std::vector<SideAlive>& sides);

// The winner line and one row per player of every side (the treasure side
// and the crystal owner left out): side, kills, deaths, towers destroyed,
// and the result's score and win of the player. `result` is what the map's
// end reported; without one the battle had not ended, unless it is the
// guided battle at its win canvas, which gives none: its winner is the one
// side still standing.
void WriteResultTable(std::ostream& out, const std::optional<Packet::GameResultPacket>& result);

}  // namespace HotFix_Common
