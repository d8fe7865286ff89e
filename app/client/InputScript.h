#pragma once
// Timed input for the client: pointer and key events handed to the platform
// at given frames, standing in for a person (tests, demonstrations). A
// script is JSON:
//
//   {"input": 1, "events": [
//     {"frame": 3, "type": "click", "x": 640, "y": 460},
//     {"frame": 9, "type": "pointerDown", "x": 100, "y": 500, "pointer": 1},
//     {"frame": 10, "type": "pointerMove", "x": 300, "y": 480, "pointer": 1},
//     {"frame": 11, "type": "pointerUp", "x": 300, "y": 480, "pointer": 1},
//     {"frame": 20, "type": "key", "key": "Escape"},
//     {"frame": 30, "type": "wheel", "y": -1}]}
//
// "frame" counts the client's frames from 1 (Client::FrameCount): an event
// is handed over just before that frame runs, so that frame's input sees
// it. Events of one frame keep the script's order, and frames never go
// back. Types: "pointerDown", "pointerMove", "pointerUp", "click" (down
// then up at one point), "wheel" (y: lines, up positive), "keyDown",
// "keyUp", "key" (down then up); "x" and "y" are window pixels from the top
// left, "pointer" 0 the mouse (the default) or a finger from 1, "key" a key's
// name as SDL spells it ("Escape", "Space", "A", "Left").

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "view/platform/InputEvent.h"

namespace app {

// A script that cannot be used: one line that says where.
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InputScript {
 public:
  static constexpr int kMaxEvents = 100'000;

  static InputScript Parse(std::string_view json);
  // The file's script; the error names the file.
  static InputScript Read(const std::filesystem::path& file);

  // The events handed over before that frame, in order.
  std::span<const view::InputEvent> At(int frame) const;
  std::size_t Size() const { return m_events.size(); }
  // The frame of the last event; 0 for an empty script.
  int LastFrame() const { return m_frames.empty() ? 0 : m_frames.back(); }

 private:
  // Parallel, in frame order.
  std::vector<int> m_frames;
  std::vector<view::InputEvent> m_events;
};

}  // namespace app
