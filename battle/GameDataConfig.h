#pragma once
// The part of the server-delivered configuration that GameData takes before
// each battle, read and checked whole before any field is written.
//
// The configuration comes from outside. A bad entry must refuse the battle
// with a message naming it, and must not leave the fields half overwritten:
// so ReadGameConfig only reads (and throws GameConfigError), and
// ApplyGameConfig only writes what was read.

#include <array>
#include <optional>
#include <vector>

#include "battle/AIHeroHurt.h"
#include "battle/RoomType.h"

namespace HotFix_Common {

class ConfigDataUtils;

struct GameConfigValues {
  // Values of "game_battle_config", present only when that key holds a list.
  struct BattleConfig {
    std::array<bool, 14> aiPlaceCardInArsenalTower{};
    std::array<bool, 14> aiAttackArsenalTower{};
    int aiHeroHurtInFrame = 0;
    std::vector<AIHeroHurt> aiHeroHurt2;
    std::vector<int> aiLongestLimit;
    std::vector<AIHeroHurt> aiHeroHurt3;
    std::optional<int> aiPickTreasureLevel;  // entry 6 only counts when it is a list
    int placeCardSpace = 0;
    int maxTreasureLiveTimeToPickBox = 0;
    int maxAgainstLiveTimeToPickBox = 0;
    int pickPurifyBotThreshold = 0;
  };

  std::optional<int> energyRecovery;  // "game_energy_recovery", when a list
  std::optional<int> initEnergy;      // "game_energy_inited", when a list
  std::optional<BattleConfig> battle;
};

// The damage windows of every hero are rings of this many frames: at least
// one slot, and at most ten minutes of frames, so that a bad value cannot
// make every hero allocate gigabytes.
inline constexpr int kMinAIHeroHurtInFrame = 1;
inline constexpr int kMaxAIHeroHurtInFrame = 9000;

// Reads the three keys for a battle of the given room type. Throws
// GameConfigError at the first entry that cannot be used.
GameConfigValues ReadGameConfig(const ConfigDataUtils& store, RoomType roomType);

// Moves what ReadGameConfig returned into GameData; cannot fail.
void ApplyGameConfig(GameConfigValues&& values) noexcept;

}  // namespace HotFix_Common
