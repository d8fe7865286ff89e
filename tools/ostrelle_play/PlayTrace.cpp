/*
 * Gathers three records in memory while a battle runs, and leaves writing them out to the caller
 * once the frame loop is over. The logic-frame hook stores operations and also notes units seen
 * for the first time. Those units wait in a shared list until the rendered-frame hook moves them
 * into its next HUD line. Card drops arrive separately through the card bar's callback.
 */
#include "tools/ostrelle_play/PlayTrace.h"

#include <fstream>

#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "battle/players/PlayerLocal.h"
#include "battle/units/BattleUnitObject.h"
#include "maps/MapObject.h"
#include "net/wire/Json.h"
#include "view/battle/hud/BattleGameTimeUI.h"
#include "view/battle/hud/PlayerHud.h"
#include "view/battle/screen/BattleMediator.h"
#include "view/ui/Text.h"

namespace ostrelle_play {

using HotFix_Common::GameData;

namespace {

// Null while there is no troop manager or no local player yet, so both frame hooks test the result
// before using it.
HotFix_Common::Player* Local() {
  return GameData::g_troopManager ? GameData::g_troopManager->LocalPlayer : nullptr;
}

}  // namespace

void PlayTrace::OnLogicFrame(int frame) {
  const HotFix_Common::Player* local = Local();
  if (!local) return;
  // This runs before the operation check, so units are noted even on frames without an operation.
  // Positions are raw fixed-point integers, which keeps them exact in the JSON.
  for (const HotFix_Common::BattleUnitObject* unit : local->listUnits())
    if (m_units.insert(unit).second)
      m_newUnits.push_back({{"frame", frame},
                            {"unitId", unit->unitId()},
                            {"x", unit->m_fixv3LogicPosition.x.m_rawValue},
                            {"z", unit->m_fixv3LogicPosition.z.m_rawValue}});
  if (!local->m_lastOpt) return;
  Packet::SingleFramePacket packet;
  packet.set_frame(frame);
  Packet::GameOpToClient* op = packet.add_ops();
  *op = *local->m_lastOpt;
  // The number the exchange gave it is no part of what it does.
  op->set_packetid(0);
  m_ops.push_back(std::move(packet));
}

std::string PlayTrace::OpsJson() const {
  std::string out = "[";
  for (std::size_t i = 0; i < m_ops.size(); ++i) out += (i ? ",\n " : "") + Packet::ToJson(m_ops[i]);
  return out + "]\n";
}

// If logic frames 7 and 8 both run between two rendered frames, only 8 gets a line, and it carries
// the new units of both.
void PlayTrace::OnRenderedFrame(HotFix_View::BattleMediator& screen) {
  const int frame = static_cast<int>(GameData::g_uGameLogicFrame);
  const HotFix_Common::Player* local = Local();
  const view::battle::PlayerStatusPanel* status = screen.Hud().Status();
  if (frame == m_lastHudFrame || !local || !status || GameData::g_bBattleEnd) return;
  // Set only after the checks pass, so a frame skipped for want of a status panel can still be
  // recorded by a later rendered frame.
  m_lastHudFrame = frame;
  view::Scene& scene = screen.Hud().View();
  const auto* clock = scene.Get<view::Text>(scene.Find(screen.Root(), "gameTime/Text"));
  const bool soldiers = GameData::g_map && GameData::g_map->ShowSoldierAmount();
  nlohmann::json line;
  line["frame"] = frame;
  line["hud"] = {{"energy", status->EnergyText()},
                 {"deck", status->DeckText()},
                 {"changes", status->ChangesText()},
                 {"soldiers", status->SoldierText()},
                 {"clock", clock ? clock->GetText() : ""}};
  // Built as strings in the HUD's format so the two halves compare directly. The clock drops 12
  // fraction bits: raw 8191 gives 1 second, 8192 gives 2.
  line["sim"] = {{"energy", std::to_string(local->Energy())},
                 {"deck", std::to_string(local->getDecksCount())},
                 {"changes", std::to_string(local->MaxChangeCardTimes() - local->ChangeCardTimes())},
                 {"soldiers", soldiers ? std::to_string(local->getUnitAmount()) + "/5" : ""},
                 {"clock", HotFix_Common::BattleGameTimeUI::ToMinuteSeconds(
                               static_cast<int>(GameData::g_fixGameLogicTime.m_rawValue >> 12))}};
  line["heroAlive"] = local->HasLivingHero();
  line["newUnits"] = std::move(m_newUnits);
  // A moved-from JSON value is null; without this reset, a line with no new units would hold null
  // instead of an empty array.
  m_newUnits = nlohmann::json::array();
  m_hud.push_back(std::move(line));
}

void PlayTrace::OnDrop(const view::battle::DropRecord& drop) {
  nlohmann::json line;
  line["frame"] = drop.frame;
  line["screen"] = {drop.screen.x, drop.screen.y};
  line["viewProjection"] = std::vector<float>(drop.viewProjection.m, drop.viewProjection.m + 16);
  line["viewport"] = {drop.viewport.x, drop.viewport.y, drop.viewport.width, drop.viewport.height};
  line["cardId"] = drop.cardId;
  line["outcome"] = view::battle::DropOutcomeName(drop.result.outcome);
  // A drop without a point has no x, z or groundY keys. The ground is read on the strength of the
  // point alone, so a record with a point must carry both.
  if (drop.result.point) {
    line["x"] = drop.result.point->x.m_rawValue;
    line["z"] = drop.result.point->z.m_rawValue;
    line["groundY"] = drop.result.ground->y;
  }
  m_drops.push_back(std::move(line));
}

// An empty list still creates or truncates the file and returns true.
bool WriteLines(const std::filesystem::path& file, const std::vector<nlohmann::json>& lines) {
  std::ofstream out(file);
  for (const auto& line : lines) out << line.dump() << '\n';
  return static_cast<bool>(out);
}

}  // namespace ostrelle_play
