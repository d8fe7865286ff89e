#pragma once
// The computer seat of the bundled sample battles: behaviour type 1, the
// first difficulty group, the energy it keeps back at each stage ("0 2 4"),
// and it reloads its hand. The runner and the client's sample screens make
// their computer players with it, so a battle the client sets up from a
// bundled room is the runner's battle of the same room.

#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

void MakeComputerSeat(Packet::PlayerPacket& seat);

// The seat is a computer player's.
inline bool IsComputerSeat(const Packet::PlayerPacket& seat) { return seat.aiopen() == 1; }

}  // namespace HotFix_Common
