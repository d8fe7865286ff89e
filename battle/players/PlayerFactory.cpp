#include "battle/players/PlayerFactory.h"

#include <string>

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/players/Player.h"
#include "battle/players/PlayerCrystal.h"
#include "battle/players/PlayerLocal.h"
#include "battle/ports/ComputerPlayers.h"
#include "battle/ports/LogTools.h"

namespace HotFix_Common {

Player* PlayerFactory::create(const Packet::PlayerPacket* playerPacket, Troop* troop, int index) {
  BattleArena& arena = GameData::Arena();
  Player* player = nullptr;
  if (!playerPacket) {
    player = arena.make<PlayerCrystal>(PlayerCrystal::ID, index);
  } else if (playerPacket->aiopen() == 1) {
    player = ComputerPlayers::Make(ComputerSeat::FromPacket(*playerPacket, index), arena);
    if (!player) {
      LogTools::Log("no computer players: seat " + std::to_string(playerPacket->playerid()) +
                    " plays as a plain player");
      player = arena.make<Player>(playerPacket->playerid(), index);
    }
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
