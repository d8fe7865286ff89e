#pragma once
// Makes computer seats possible: loads the computer players' tables (once
// per process) and registers the computer player with the simulation's
// computer-seat hook (battle/ports/ComputerPlayers.h).
//
// A battle with computer seats calls it while it is set up, so that a
// computer seat is never played by a plain player that does nothing.

namespace HotFix_Common {

// Loads the tables when they are not loaded (AIManager::Init; TableError
// when they cannot be) and registers the maker. A seat made while the
// tables are not loaded refuses the battle (BattleSetupError).
void LoadComputerPlayers();

}  // namespace HotFix_Common
