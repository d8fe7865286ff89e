#pragma once
// The records the result widgets and the scripts share: a battle's scores,
// one row per player.

#include <string>
#include <vector>

namespace app {

struct PlayerInfo {
  int PlayerId = 0;
  std::string NickName;
  std::string Avatar;  // head image name
  int Frame = 0;       // head frame number
  int ArenaLadder = 0;
  int ArenaLevel = 0;
  int Adventure = 0;
  int Win = 0;
  int KillTimes = 0;
  int DieTimes = 0;
  int DestroyTowerTimes = 0;
};

struct GameResult {
  std::vector<PlayerInfo> Scores;
};

}  // namespace app
