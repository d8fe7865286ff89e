#pragma once
// Chooses the class of the player of one seat, adds it to its troop and sets
// it up from the seat's packet.

#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

class Player;
class Troop;

class PlayerFactory {
 public:
  PlayerFactory() = delete;

  // No packet: a crystal player (PlayerCrystal::ID). aiOpen 1: a computer
  // player (PlayerAI), which needs the computer players' tables loaded
  // (BattleSetupError otherwise). The frame exchange's own player id: the
  // local player.
  // Otherwise a plain player. The player joins the troop before init, since
  // the hero's spawn point depends on the troop. The battle's arena owns it.
  static Player* create(const Packet::PlayerPacket* playerPacket, Troop* troop, int index);
};

}  // namespace HotFix_Common
