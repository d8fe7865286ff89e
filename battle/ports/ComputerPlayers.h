#pragma once
// The hook through which a seat becomes a computer player.
//
// The computer players live in their own library, which the simulation does
// not include. At start-up that library registers how it makes one; the
// player factory then asks here for every seat whose packet has aiOpen 1.
// With nothing registered no computer player can be made, and the factory
// seats a plain player instead (it then never acts on its own).

#include <functional>
#include <string>

#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

class BattleArena;
class Player;

// What a computer seat is made with, from its PlayerPacket.
struct ComputerSeat {
  int playerId = 0;
  int index = 0;  // seat index in the battle
  int aiTime = 0;
  int aiType = 0;
  int race = 0;
  std::string aiEnergyRemain;  // the packet's bytes as UTF-8 text
  int aiAltarTime = 0;
  int aiRuleRelation = 0;

  static ComputerSeat FromPacket(const Packet::PlayerPacket& packet, int index);
};

class ComputerPlayers {
 public:
  // Makes the computer player of a seat in the battle's arena and returns it
  // (the arena owns it).
  using Maker = std::function<Player*(const ComputerSeat& seat, BattleArena& arena)>;

  // Once, by the computer players' library; a later call replaces the maker,
  // an empty one removes it.
  static void Register(Maker maker);
  static bool Available();
  // None when nothing is registered.
  static Player* Make(const ComputerSeat& seat, BattleArena& arena);
};

}  // namespace HotFix_Common
