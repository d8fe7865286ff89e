/*
 * Turns a JSON script into two parallel lists, frames and events, and looks up the events of one
 * frame. Parse checks the document from the root down, and eventsOf expands each entry into one or
 * two events through the small readers above it. Errors in the JSON and in its shape both leave as
 * InputScriptError; Read puts the file's name in front. Because Parse refuses frames that go back,
 * the frame list is sorted, and At relies on that for its binary search.
 */
#include "app/client/InputScript.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "json/StrictJson.h"
#include "view/core/JsonFields.h"

namespace app {
namespace {

using view::InputKind;

constexpr int kMaxFrame = 100'000'000;
constexpr float kMaxCoordinate = 8192;
constexpr float kMaxWheel = 100;
constexpr int kMaxPointer = 10;

int wholeIn(const view::JsonAt& at, int low, int high) {
  const auto& v = at.Value();
  // Compared at 64 bits before the cast, so 5000000000 is refused instead of being cut down to
  // some other int. A number written 3.0 is not an integer to the JSON library and fails too.
  if (!v.is_number_integer() || v.get<std::int64_t>() < low || v.get<std::int64_t>() > high)
    at.Fail("expected a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  return static_cast<int>(v.get<std::int64_t>());
}

float numberIn(const view::JsonAt& at, float low, float high) {
  const float n = at.Number();
  // Written as a negated "in range" so that a NaN, for which both comparisons are false, is
  // refused as well.
  if (!(n >= low && n <= high))
    at.Fail("expected a number from " + std::to_string(static_cast<int>(low)) + " to " +
            std::to_string(static_cast<int>(high)));
  return n;
}

view::InputEvent pointer(const view::JsonAt& at, InputKind kind) {
  at.OnlyMembers({"frame", "type", "x", "y", "pointer"});
  view::InputEvent e;
  e.kind = kind;
  e.x = numberIn(at.Required("x"), 0, kMaxCoordinate);
  e.y = numberIn(at.Required("y"), 0, kMaxCoordinate);
  if (const auto id = at.Member("pointer")) e.pointerId = wholeIn(*id, 0, kMaxPointer);
  return e;
}

view::InputEvent key(const view::JsonAt& at, InputKind kind) {
  at.OnlyMembers({"frame", "type", "key"});
  const view::JsonAt name = at.Required("key");
  const std::string& text = name.String();
  view::InputEvent e;
  e.kind = kind;
  // The name must be shorter than the array, so the copy below never fills its last byte.
  if (text.empty() || text.size() >= sizeof e.key) name.Fail("expected a key name of 1 to 15 bytes");
  std::memcpy(e.key, text.data(), text.size());
  return e;
}

// One entry's events (two for "click" and "key").
std::vector<view::InputEvent> eventsOf(const view::JsonAt& at) {
  const view::JsonAt type = at.Required("type");
  const std::string& t = type.String();
  if (t == "pointerDown") return {pointer(at, InputKind::PointerDown)};
  if (t == "pointerMove") return {pointer(at, InputKind::PointerMove)};
  if (t == "pointerUp") return {pointer(at, InputKind::PointerUp)};
  if (t == "click") {
    // The declarators run in order: `down` is complete before `up` copies it, so both share one
    // position and pointer id, and only the kind differs.
    view::InputEvent down = pointer(at, InputKind::PointerDown), up = down;
    up.kind = InputKind::PointerUp;
    return {down, up};
  }
  if (t == "keyDown") return {key(at, InputKind::KeyDown)};
  if (t == "keyUp") return {key(at, InputKind::KeyUp)};
  if (t == "key") {
    view::InputEvent down = key(at, InputKind::KeyDown), up = down;
    up.kind = InputKind::KeyUp;
    return {down, up};
  }
  if (t == "wheel") {
    // A wheel entry takes no position: "x" or "pointer" here is an error, and "y" holds lines,
    // which may be negative.
    at.OnlyMembers({"frame", "type", "y"});
    view::InputEvent e;
    e.kind = InputKind::Wheel;
    e.y = numberIn(at.Required("y"), -kMaxWheel, kMaxWheel);
    return {e};
  }
  type.Fail("expected one of pointerDown, pointerMove, pointerUp, click, wheel, keyDown, keyUp, key");
}

}  // namespace

InputScript InputScript::Parse(std::string_view json) {
  nlohmann::json document;
  try {
    document = strictjson::Parse(json);
  } catch (const strictjson::Error& e) {
    throw InputScriptError(std::string("not JSON: ") + e.what());
  }
  InputScript script;
  try {
    const view::JsonAt root(document, "");
    root.Object();
    root.OnlyMembers({"input", "events"});
    // Compared as JSON values: the number 1 passes, the string "1" does not.
    if (const view::JsonAt version = root.Required("input"); version.Value() != 1) version.Fail("expected 1");
    const view::JsonAt events = root.Required("events");
    events.Array();
    // The limit counts entries, not events: 100000 clicks pass and give 200000 events.
    if (events.Size() > kMaxEvents) events.Fail("more than " + std::to_string(kMaxEvents) + " events");
    for (std::size_t i = 0; i < events.Size(); ++i) {
      const view::JsonAt entry = events.Element(i);
      entry.Object();
      const int frame = wholeIn(entry.Required("frame"), 1, kMaxFrame);
      // Equal frames are allowed, so 3, 3, 9 passes while 9, 3 fails at the second entry.
      if (!script.m_frames.empty() && frame < script.m_frames.back())
        entry.Required("frame").Fail("frame " + std::to_string(frame) + " comes before frame " +
                                     std::to_string(script.m_frames.back()));
      for (const view::InputEvent& e : eventsOf(entry)) {
        // The frame is stored once per event, not per entry, which keeps the lists the same
        // length: a click at frame 3 adds 3 twice.
        script.m_frames.push_back(frame);
        script.m_events.push_back(e);
      }
    }
  } catch (const view::JsonShapeError& e) {
    throw InputScriptError(e.what());
  }
  return script;
}

InputScript InputScript::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InputScriptError(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return Parse(text.str());
  } catch (const InputScriptError& e) {
    throw InputScriptError(file.string() + ": " + e.what());
  }
}

std::span<const view::InputEvent> InputScript::At(int frame) const {
  // With frames {3, 3, 9}, At(3) gives offset 0 and two events; At(5) finds both ends at index 2
  // and gives an empty span.
  const auto [first, last] = std::equal_range(m_frames.begin(), m_frames.end(), frame);
  const auto offset = static_cast<std::size_t>(first - m_frames.begin());
  // The span points into m_events, so it must not be used after the script is destroyed or
  // assigned to.
  return std::span<const view::InputEvent>(m_events).subspan(offset, static_cast<std::size_t>(last - first));
}

}  // namespace app
