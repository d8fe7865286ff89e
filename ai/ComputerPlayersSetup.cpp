#include "ai/ComputerPlayersSetup.h"

#include "ai/AIManager.h"
#include "ai/PlayerAI.h"
#include "battle/BattleArena.h"
#include "battle/BattleSetupError.h"
#include "battle/ports/ComputerPlayers.h"

namespace HotFix_Common {

void LoadComputerPlayers() {
  if (!AIManager::Instance().Inited()) AIManager::Instance().Init();
  ComputerPlayers::Register([](const ComputerSeat& seat, BattleArena& arena) -> Player* {
    if (!AIManager::Instance().Inited())
      throw BattleSetupError("computer seat " + std::to_string(seat.playerId) +
                             ": the computer players' tables are not loaded");
    return arena.make<PlayerAI>(seat.playerId, seat.index, seat.aiTime, seat.aiType, static_cast<RaceType>(seat.race),
                                seat.aiEnergyRemain, seat.aiAltarTime, seat.aiRuleRelation);
  });
}

}  // namespace HotFix_Common
