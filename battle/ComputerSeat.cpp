/*
 * Writes the computer player's settings into a seat; aiopen 1 is what IsComputerSeat tests.
 */
#include "battle/ComputerSeat.h"

namespace HotFix_Common {

void MakeComputerSeat(Packet::PlayerPacket& seat) {
  seat.set_aiopen(1);
  seat.set_aitime(2);
  seat.set_aitype(1);
  seat.set_aienergyremain("0 2 4");
  seat.set_aireload(1);
}

}  // namespace HotFix_Common
