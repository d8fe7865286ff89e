#pragma once
// The runner's changes to a set-up before the battle: computer players in
// the person seats, fewer seats, another seed.

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

// A seat count the set-up cannot give.
class SeatCountError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SeatChanges {
  bool computers = false;
  std::optional<int> seats;
  std::optional<std::int64_t> seed;
  // With computers: the first person seat (the local player's) stays a person.
  bool keepFirstPerson = false;
};

// Keeps the first `seats` seats (SeatCountError when the set-up has fewer,
// or when they would leave a battle of two sides with one; the set-up is
// then left as it was), then turns every person seat into a computer player
// with the bundled computer settings (seats that are computers keep theirs),
// then sets the seed.
void ApplySeatChanges(Packet::GameInitPacket& setUp, const SeatChanges& changes);

// The number of distinct teams of the set-up's seats.
int TeamsAmong(const Packet::GameInitPacket& setUp);

}  // namespace HotFix_Common
