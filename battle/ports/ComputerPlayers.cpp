/*
 * Keeps one process-wide function that makes computer players, and turns a packet into the seat
 * handed to it. Until a function is registered, Available is false and Make returns null.
 */
#include "battle/ports/ComputerPlayers.h"

#include <utility>

namespace HotFix_Common {
namespace {

ComputerPlayers::Maker& maker() {
  static ComputerPlayers::Maker m;
  return m;
}

}  // namespace

ComputerSeat ComputerSeat::FromPacket(const Packet::PlayerPacket& packet, int index) {
  ComputerSeat seat;
  seat.playerId = packet.playerid();
  // The packet does not supply the index; the caller must pass the seat's place in the battle.
  seat.index = index;
  seat.aiTime = packet.aitime();
  seat.aiType = packet.aitype();
  seat.race = packet.race();
  seat.aiEnergyRemain = packet.aienergyremain();
  seat.aiAltarTime = packet.aialtartime();
  seat.aiRuleRelation = packet.airulerelation();
  return seat;
}

void ComputerPlayers::Register(Maker m) { maker() = std::move(m); }

bool ComputerPlayers::Available() { return static_cast<bool>(maker()); }

Player* ComputerPlayers::Make(const ComputerSeat& seat, BattleArena& arena) {
  return maker() ? maker()(seat, arena) : nullptr;
}

}  // namespace HotFix_Common
