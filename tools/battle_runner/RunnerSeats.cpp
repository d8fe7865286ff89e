/*
 * Edits a set-up packet in place, in a fixed order: seats are cut first, then persons become
 * computer players, then the seed is set. Because of that order, the person to keep is looked for
 * only among the seats that remain.
 */
#include "tools/battle_runner/RunnerSeats.h"

#include <set>
#include <string>

#include "battle/ComputerSeat.h"

namespace HotFix_Common {

int TeamsAmong(const Packet::GameInitPacket& setUp) {
  std::set<int> teams;
  for (const auto& seat : setUp.players()) teams.insert(seat.team());
  return static_cast<int>(teams.size());
}

void ApplySeatChanges(Packet::GameInitPacket& setUp, const SeatChanges& changes) {
  if (changes.seats) {
    const int have = setUp.players_size();
    if (*changes.seats > have)
      throw SeatCountError("--seats " + std::to_string(*changes.seats) + ": the set-up has " + std::to_string(have) +
                           (have == 1 ? " seat" : " seats"));
    // A battle whose sides are all on one team ends before it starts.
    std::set<int> kept;
    for (int i = 0; i < *changes.seats; ++i) kept.insert(setUp.players(i).team());
    // Teams 1, 1, 2, 2 cut to two seats leave only team 1 and are refused, while three seats pass.
    // A set-up that had one team from the start is let through.
    if (TeamsAmong(setUp) > 1 && kept.size() < 2)
      throw SeatCountError("--seats " + std::to_string(*changes.seats) + ": the first seats are all of one team");
    setUp.mutable_players()->DeleteSubrange(*changes.seats, have - *changes.seats);
  }
  if (changes.computers) {
    // Starting as true means no person is spared. Otherwise the first person seat with a nonzero
    // id flips it, and later ones are converted.
    bool kept = !changes.keepFirstPerson;
    for (auto& seat : *setUp.mutable_players()) {
      if (IsComputerSeat(seat)) continue;
      // The seat the local player takes: a person with a player id.
      if (!kept && seat.playerid() != 0) {
        kept = true;
        continue;
      }
      MakeComputerSeat(seat);
    }
  }
  if (changes.seed) setUp.set_randomseed(*changes.seed);
}

}  // namespace HotFix_Common
