#pragma once
// Input played into the window by logic frame: a JSON list of steps, each
// pushed as real window-system events once the battle reaches its frame
// (one step per rendered frame, in order), for example
//   [{"frame": 100, "events": [["down", 1100, 620], ["move", 900, 400]]},
//    {"frame": 100, "events": [["up", 640, 360]]},
//    {"frame": 120, "events": [["keydown", "W"]]}]
// Mouse positions are window pixels (origin top-left) of the left button.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "view/platform/InputEvent.h"
#include "view/platform/Platform.h"

namespace ostrelle_play {

class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct InputStep {
  int frame = 0;
  std::vector<view::InputEvent> events;
};

// Throws InputScriptError naming the step that is wrong.
std::vector<InputStep> ParseInputScript(std::string_view text);

// The window backend's seam (SdlPush.cpp, or NoWindow.cpp in a build
// without it). Pushes an event into the window system's queue, as the
// window would deliver it; false with the reason in `error` (a key the
// window system does not know; no window backend).
bool PushWindowEvent(const view::InputEvent& event, view::WindowSize window, std::string& error);
// While input is pushed, the window system's own pointer events are
// dropped (other windows opening over the pointer would move it mid-drag);
// pushed ones name no window and pass.
void KeepOnlyPushedPointer();

}  // namespace ostrelle_play
