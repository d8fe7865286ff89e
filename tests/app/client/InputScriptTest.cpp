// The client's input script: the events each entry gives, at their frames
// and in their order, and the scripts refused with the line that says where.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/client/InputScript.h"

namespace app {
namespace {

using view::InputKind;

// Joins the kinds with single spaces, so one string comparison checks both which events a frame
// has and their order. No events give an empty string.
std::string kinds(std::span<const view::InputEvent> events) {
  std::string text;
  for (const auto& e : events) {
    if (!text.empty()) text += ' ';
    switch (e.kind) {
      case InputKind::PointerDown: text += "down"; break;
      case InputKind::PointerMove: text += "move"; break;
      case InputKind::PointerUp: text += "up"; break;
      case InputKind::Wheel: text += "wheel"; break;
      case InputKind::KeyDown: text += "keydown"; break;
      case InputKind::KeyUp: text += "keyup"; break;
      // A kind without a case above still leaves a word, so an unexpected event makes the
      // comparison fail instead of vanishing from it.
      default: text += "other"; break;
    }
  }
  return text;
}

TEST(InputScript, EachEntryGivesItsEventsBeforeItsFrameInTheScriptsOrder) {
  const InputScript script = InputScript::Parse(R"({"input": 1, "events": [
    {"frame": 3, "type": "click", "x": 640, "y": 460},
    {"frame": 3, "type": "key", "key": "Escape"},
    {"frame": 9, "type": "pointerDown", "x": 100.5, "y": 500, "pointer": 2},
    {"frame": 9, "type": "pointerMove", "x": 300, "y": 480, "pointer": 2},
    {"frame": 11, "type": "pointerUp", "x": 300, "y": 480, "pointer": 2},
    {"frame": 20, "type": "keyDown", "key": "Space"},
    {"frame": 21, "type": "keyUp", "key": "Space"},
    {"frame": 30, "type": "wheel", "y": -2}]})");
  // Events are counted, not entries: the click and the key give two each and the other six entries
  // one each, 2 + 2 + 6 = 10.
  EXPECT_EQ(script.Size(), 10u);
  EXPECT_EQ(script.LastFrame(), 30);
  // Two entries share frame 3. Each is expanded whole before the next, so the click's down and up
  // both come before the key's pair.
  EXPECT_EQ(kinds(script.At(3)), "down up keydown keyup");
  const auto click = script.At(3);
  // Indices follow the string above: 0 and 1 are the click's down and up, 2 is the key's press.
  EXPECT_EQ(click[0].pointerId, 0) << "the mouse unless a pointer is named";
  EXPECT_EQ(click[0].x, 640);
  EXPECT_EQ(click[1].y, 460);
  EXPECT_STREQ(click[2].key, "Escape");
  EXPECT_EQ(kinds(script.At(9)), "down move");
  EXPECT_EQ(script.At(9)[0].pointerId, 2);
  // 100.5 has an exact float value, so plain equality holds and shows that the fraction is kept.
  EXPECT_EQ(script.At(9)[0].x, 100.5f);
  EXPECT_EQ(kinds(script.At(11)), "up");
  EXPECT_EQ(kinds(script.At(21)), "keyup");
  EXPECT_EQ(script.At(30)[0].y, -2);
  // Frames before the first entry, between entries and past the last one give no events and no
  // error, so a caller may ask for any of these.
  for (int frame : {0, 1, 2, 4, 10, 12, 31, 100000}) EXPECT_TRUE(script.At(frame).empty()) << frame;
  // An empty list is a valid script. Its last frame is 0, below 1, the lowest frame an entry may
  // name.
  EXPECT_EQ(InputScript::Parse(R"({"input": 1, "events": []})").LastFrame(), 0);
}

TEST(InputScript, AScriptItCannotUseIsRefusedWithWhereItWentWrong) {
  // Several rows sit just outside a limit: frame 0 with 1 the lowest, pointer 11 with 10 the
  // highest, a key of 16 bytes with 15 the longest.
  const struct {
    const char* json;
    // Only the start of the message, so the JSON parser's own words after "not JSON: " are left
    // open. Entries count from 0: "events/1/frame" is the second entry's frame.
    const char* error;
  } cases[] = {
      {"[", "not JSON: "},
      {R"({"input": 1, "events": [], "events": []})", "not JSON: "},
      {R"({"events": []})", "(top): missing \"input\""},
      {R"({"input": 2, "events": []})", "input: expected 1"},
      {R"({"input": 1, "events": {}})", "events: expected an array"},
      {R"({"input": 1, "events": [], "speed": 2})", "(top): unknown member \"speed\""},
      {R"({"input": 1, "events": [{"type": "click", "x": 1, "y": 1}]})", "events/0: missing \"frame\""},
      {R"({"input": 1, "events": [{"frame": 0, "type": "click", "x": 1, "y": 1}]})",
       "events/0/frame: expected a whole number from 1 to 100000000"},
      {R"({"input": 1, "events": [{"frame": 2.5, "type": "click", "x": 1, "y": 1}]})",
       "events/0/frame: expected a whole number from 1 to 100000000"},
      {R"({"input": 1, "events": [{"frame": 5, "type": "key", "key": "A"}, {"frame": 4, "type": "key", "key": "A"}]})",
       "events/1/frame: frame 4 comes before frame 5"},
      {R"({"input": 1, "events": [{"frame": 1, "type": "tap", "x": 1, "y": 1}]})",
       "events/0/type: expected one of pointerDown, pointerMove, pointerUp, click, wheel, keyDown, keyUp, key"},
      {R"({"input": 1, "events": [{"frame": 1, "type": "click", "x": 1}]})", "events/0: missing \"y\""},
      {R"({"input": 1, "events": [{"frame": 1, "type": "click", "x": -1, "y": 1}]})",
       "events/0/x: expected a number from 0 to 8192"},
      {R"({"input": 1, "events": [{"frame": 1, "type": "click", "x": 1, "y": 1, "pointer": 11}]})",
       "events/0/pointer: expected a whole number from 0 to 10"},
      {R"({"input": 1, "events": [{"frame": 1, "type": "click", "x": 1, "y": 1, "key": "A"}]})",
       "events/0: unknown member \"key\""},
      {R"({"input": 1, "events": [{"frame": 1, "type": "key", "key": ""}]})",
       "events/0/key: expected a key name of 1 to 15 bytes"},
      {R"({"input": 1, "events": [{"frame": 1, "type": "key", "key": "SixteenLettersAB"}]})",
       "events/0/key: expected a key name of 1 to 15 bytes"},
      {R"({"input": 1, "events": [{"frame": 1, "type": "wheel", "y": 1000}]})",
       "events/0/y: expected a number from -100 to 100"},
      {R"({"input": 1, "events": ["click"]})", "events/0: expected an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      (void)InputScript::Parse(c.json);
      // Reached only when Parse did not throw. The failure is not fatal, so the remaining rows
      // still run.
      ADD_FAILURE() << "accepted";
    } catch (const InputScriptError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with(c.error)) << e.what();
      // The message has to stay on one line, the parser's part included.
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
    }
  }
}

TEST(InputScript, AFileIsNamedInItsError) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const auto dir = std::filesystem::temp_directory_path() / ("input_script_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The unnamed stream is closed at the end of this statement, so the text is on disk before Read
  // opens the file. The frame is the string "3", which is refused like a fraction.
  std::ofstream(dir / "bad.json") << R"({"input": 1, "events": [{"frame": "3"}]})";
  try {
    (void)InputScript::Read(dir / "bad.json");
    ADD_FAILURE() << "accepted";
  } catch (const InputScriptError& e) {
    // The whole message is compared here: the path, a colon, then the error with its place in the
    // script.
    EXPECT_EQ(std::string(e.what()), (dir / "bad.json").string() + ": events/0/frame: expected a whole number from 1 to "
                                                                    "100000000");
  }
  try {
    (void)InputScript::Read(dir / "missing.json");
    ADD_FAILURE() << "accepted";
  } catch (const InputScriptError& e) {
    // A file that can't be opened throws the same type as a bad script, so one catch serves both.
    EXPECT_EQ(std::string(e.what()), (dir / "missing.json").string() + ": cannot be read");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
