#include "battle/players/PlayerFactory.h"

#include <string>

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/players/Player.h"
#include "battle/players/PlayerCrystal.h"
#include "battle/players/PlayerLocal.h"
#include "ai/AIManager.h"
#include "ai/PlayerAI.h"
#include "battle/BattleSetupError.h"

namespace HotFix_Common {

Player* PlayerFactory::create(const Packet::PlayerPacket* playerPacket, Troop* troop, int index) {
  BattleArena& arena = GameData::Arena();
  Player* player = nullptr;
  if (!playerPacket) {
    player = arena.make<PlayerCrystal>(PlayerCrystal::ID, index);
  } else if (playerPacket->aiopen() == 1) {
    // A computer seat plays by the computer players' tables; without them it
    // would stand idle, so the battle is refused instead.
    if (!AIManager::Instance().Inited())
      throw BattleSetupError("computer seat " + std::to_string(playerPacket->playerid()) +
                             ": the computer players' tables are not loaded");
    const Packet::PlayerPacket& p = *playerPacket;
    player = arena.make<PlayerAI>(p.playerid(), index, p.aitime(), p.aitype(), static_cast<RaceType>(p.race()),
                                  p.aienergyremain(), p.aialtartime(), p.airulerelation());
  } else {
    // In a replay the own id is 0, and a seat with id 0 must not become local.
    const int own = FrameExchange::Current().PlayerId();
    if (own != 0 && playerPacket->playerid() == own)
      player = arena.make<PlayerLocal>(playerPacket->playerid(), index);
    else
      player = arena.make<Player>(playerPacket->playerid(), index);
  }
  // The hero's spawn point depends on the troop: join it first.
  LockStep::deref(troop).addPlayer(player);
  player->init(playerPacket);
  return player;
}

}  // namespace HotFix_Common
