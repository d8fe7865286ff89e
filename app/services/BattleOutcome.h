#pragma once
// What the result screens show of the last battle: the frame exchange's
// result record, the local player, the room type and the map's score. The
// shell keeps it when the battle screen routes to its result, because the
// battle and its exchange go with the battle scene while the result screen
// is being made. Main thread.

#include <optional>

#include "net/wire/NetPacket.pb.h"

namespace app {

struct BattleOutcome {
  std::optional<Packet::GameResultPacket> result;
  int localPlayerId = 0;
  int roomType = 0;
  int score = 0;

  // The running battle's, as the frame exchange holds it now.
  static BattleOutcome OfCurrentBattle();
  static void Keep(BattleOutcome outcome);
  // The last kept; empty before the first battle's result.
  static const BattleOutcome& Last();
};

}  // namespace app
