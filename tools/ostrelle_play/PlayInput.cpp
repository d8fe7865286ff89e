/*
 * Turns the JSON text of an input script into steps ordered by frame. ParseInputScript checks the
 * list and the shape of each step, then hands every event array to ParseEvent, which builds one
 * view::InputEvent from it. The first fault throws with the step's number, counted from 1, so a
 * caller gets the whole script or nothing.
 */
#include "tools/ostrelle_play/PlayInput.h"

#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

namespace ostrelle_play {
namespace {

view::InputEvent ParseEvent(const nlohmann::json& e, const std::string& where) {
  if (!e.is_array() || e.empty() || !e[0].is_string()) throw InputScriptError(where + ": an event is [KIND, ...]");
  const std::string kind = e[0].get<std::string>();
  view::InputEvent out;
  if (kind == "down" || kind == "move" || kind == "up") {
    // The count is exact: a missing or extra element is refused, and so is a coordinate such as
    // 1.5.
    if (e.size() != 3 || !e[1].is_number_integer() || !e[2].is_number_integer())
      throw InputScriptError(where + ": \"" + kind + "\" takes whole pixels x and y");
    out.kind = kind == "down" ? view::InputKind::PointerDown
               : kind == "up" ? view::InputKind::PointerUp
                              : view::InputKind::PointerMove;
    out.x = static_cast<float>(e[1].get<int>());
    out.y = static_cast<float>(e[2].get<int>());
    return out;
  }
  if (kind == "keydown" || kind == "keyup") {
    // The name must be shorter than out.key, because the copy below also writes the terminating
    // null (size() + 1 bytes).
    if (e.size() != 2 || !e[1].is_string() || e[1].get<std::string>().empty() ||
        e[1].get<std::string>().size() >= sizeof(out.key))
      throw InputScriptError(where + ": \"" + kind + "\" takes a key name");
    out.kind = kind == "keydown" ? view::InputKind::KeyDown : view::InputKind::KeyUp;
    const std::string key = e[1].get<std::string>();
    std::memcpy(out.key, key.c_str(), key.size() + 1);
    return out;
  }
  throw InputScriptError(where + ": unknown event \"" + kind.substr(0, 20) + "\"");
}

}  // namespace

std::vector<InputStep> ParseInputScript(std::string_view text) {
  // The false turns off the parser's own exceptions; bad JSON comes back as a discarded value and
  // is reported as InputScriptError like other faults.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) throw InputScriptError("not a JSON list of steps");
  std::vector<InputStep> steps;
  int last = 0;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const std::string where = "step " + std::to_string(i + 1);
    const nlohmann::json& s = doc[i];
    if (!s.is_object() || !s.contains("frame") || !s["frame"].is_number_integer() || !s.contains("events") ||
        !s["events"].is_array())
      throw InputScriptError(where + ": a step is {\"frame\": N, \"events\": [...]}");
    InputStep step;
    step.frame = s["frame"].get<int>();
    // Equal frames are allowed: 100, 100, 120 passes, while 100, 99 throws.
    if (step.frame < 1 || step.frame < last) throw InputScriptError(where + ": frames start at 1 and never go back");
    last = step.frame;
    for (const auto& e : s["events"]) step.events.push_back(ParseEvent(e, where));
    steps.push_back(std::move(step));
  }
  return steps;
}

}  // namespace ostrelle_play
