#pragma once
// Why a battle could not be set up.
//
// A battle that cannot start from its data (an unknown room type, a bad
// server configuration, a broken set-up file) is refused before its first
// frame with one of these, and the process goes on: nothing of the refused
// battle is left behind, and the next set-up starts clean.

#include <stdexcept>
#include <string>

namespace HotFix_Common {

class BattleSetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The server-delivered configuration ("game_energy_recovery",
// "game_energy_inited", "game_battle_config") holds a value the battle cannot
// use. The message names the key, the entry and what is wrong with it.
class GameConfigError : public BattleSetupError {
 public:
  explicit GameConfigError(const std::string& problem)
      : BattleSetupError("bad server configuration: " + problem) {}
};

// The match's map description (MapInfo) names what the battle cannot play
// (a wave of a unit without a row). The message names the list and the
// entry; whoever read the description names its file.
class MapInfoError : public BattleSetupError {
 public:
  using BattleSetupError::BattleSetupError;
};

// A definition table of the resources cannot be read or is refused; the
// message names the table's file, row and cell.
class BattleDataError : public BattleSetupError {
 public:
  using BattleSetupError::BattleSetupError;
};

}  // namespace HotFix_Common
