#pragma once
// Makes computer seats possible: loads the computer players' tables, once
// per process.
//
// A battle with computer seats calls it while it is set up, so that a
// computer seat is never played by a player that does nothing; the player
// factory refuses a computer seat made while the tables are not loaded
// (BattleSetupError).

namespace HotFix_Common {

// Loads the tables when they are not loaded (AIManager::Init; TableError
// when they cannot be).
void LoadComputerPlayers();

}  // namespace HotFix_Common
