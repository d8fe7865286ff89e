#pragma once
// What ostrelle-play can write about a battle a person played: the local
// player's operations (a frame script that plays the same battle again),
// every release of a card with the camera it was cast with, and the HUD's
// texts beside the simulation's values once per logic frame.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/wire/NetPacket.pb.h"
#include "view/battle/cards/CardBar.h"

namespace HotFix_View {
class BattleMediator;
}

namespace ostrelle_play {

class PlayTrace {
 public:
  // After each logic frame: the local player's operation of that frame.
  void OnLogicFrame(int frame);
  // After each rendered frame: the HUD and the simulation, when a logic
  // frame has run since the last line.
  void OnRenderedFrame(HotFix_View::BattleMediator& screen);
  void OnDrop(const view::battle::DropRecord& drop);

  // The operations as a frame script (the form --script reads).
  std::string OpsJson() const;
  const std::vector<nlohmann::json>& HudLines() const { return m_hud; }
  const std::vector<nlohmann::json>& DropLines() const { return m_drops; }

 private:
  std::vector<Packet::SingleFramePacket> m_ops;
  std::vector<nlohmann::json> m_hud, m_drops;
  // The person's units seen so far; those new since the last HUD line.
  std::set<const void*> m_units;
  nlohmann::json m_newUnits = nlohmann::json::array();
  int m_lastHudFrame = -1;
};

// One JSON value a line; false when the file cannot be written.
bool WriteLines(const std::filesystem::path& file, const std::vector<nlohmann::json>& lines);

}  // namespace ostrelle_play
