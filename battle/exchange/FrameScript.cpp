/*
 * Reads scripted operations from JSON and stores them by frame number. FromJson checks each entry
 * and passes it to Add, and OpsFor looks the result up; the first bad entry throws, so no partial
 * script is returned.
 */
#include "battle/exchange/FrameScript.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "json/StrictJson.h"
#include "net/wire/Json.h"

namespace HotFix_Common {

FrameScript FrameScript::FromJson(std::string_view text) {
  nlohmann::json list;
  try {
    list = strictjson::Parse(text);
  } catch (const strictjson::Error& e) {
    throw FrameScriptError(std::string("not JSON: ") + e.what());
  }
  if (!list.is_array()) throw FrameScriptError("expected a JSON list of frames");
  // Each entry is read from its own text, so that its numbers reach the wire
  // reader as written.
  const std::vector<std::string_view> entries = strictjson::ArrayElements(text);
  FrameScript script;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = "entry " + std::to_string(i);
    if (!list[i].is_object()) throw FrameScriptError(where + ": expected a frame object");
    // The index pairs the parsed list with the raw text slices, so both must hold the same entries
    // in the same order.
    auto frame = Packet::FromJson<Packet::SingleFramePacket>(entries.at(i));
    if (!frame) throw FrameScriptError(where + ": " + frame.error().message);
    const auto& f = frame.value();
    if (f.frame() < 1) throw FrameScriptError(where + ": frame must be 1 or more");
    if (f.players_size() > 0) throw FrameScriptError(where + ": a script carries operations only, not players");
    script.Add(f);
  }
  return script;
}

void FrameScript::Add(const Packet::SingleFramePacket& frame) {
  // The entry is created even for a frame without operations, which then counts in FrameCount and
  // gets an empty list from OpsFor, not null. A second entry for frame 60 appends to the first.
  auto& ops = m_ops[frame.frame()];
  for (const auto& op : frame.ops()) ops.push_back(op);
}

// The pointer leads into the map: adding other frames leaves it valid, but adding to the same
// frame changes the list behind it.
const std::vector<Packet::GameOpToClient>* FrameScript::OpsFor(int frame) const {
  auto it = m_ops.find(frame);
  return it == m_ops.end() ? nullptr : &it->second;
}

}  // namespace HotFix_Common
