#include "tools/battle_runner/RunnerSeats.h"

#include <set>
#include <string>

namespace HotFix_Common {
namespace {

// A computer seat of the bundled samples: behaviour type 1, the first
// difficulty group, the energy it keeps back at each stage ("0 2 4"), and
// it reloads its hand. The determinism check makes its computers alike.
void makeComputer(Packet::PlayerPacket& seat) {
  seat.set_aiopen(1);
  seat.set_aitime(2);
  seat.set_aitype(1);
  seat.set_aienergyremain("0 2 4");
  seat.set_aireload(1);
}

}  // namespace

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
    if (TeamsAmong(setUp) > 1 && kept.size() < 2)
      throw SeatCountError("--seats " + std::to_string(*changes.seats) + ": the first seats are all of one team");
    setUp.mutable_players()->DeleteSubrange(*changes.seats, have - *changes.seats);
  }
  if (changes.computers) {
    bool kept = !changes.keepFirstPerson;
    for (auto& seat : *setUp.mutable_players()) {
      if (seat.aiopen() == 1) continue;
      // The seat the local player takes: a person with a player id.
      if (!kept && seat.playerid() != 0) {
        kept = true;
        continue;
      }
      makeComputer(seat);
    }
  }
  if (changes.seed) setUp.set_randomseed(*changes.seed);
}

}  // namespace HotFix_Common
