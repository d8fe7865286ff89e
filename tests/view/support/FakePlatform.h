#pragma once
// A platform for tests of the frame loop: a clock that moves only when told,
// a queue of scripted events, and the last presented draw list kept.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "view/platform/Platform.h"

namespace viewtest {

class FakeAudio : public view::Audio {
 public:
  void Play(int, const std::string&, bool) override {}
  void Stop(int) override {}
  void SetVolume(int, float) override {}
};

class FakePlatform : public view::Platform {
 public:
  bool PollEvent(view::InputEvent& out) override {
    if (events.empty()) return false;
    out = events.front();
    events.pop_front();
    return true;
  }
  double Now() const override { return now; }
  view::WindowSize Size() const override { return size; }
  view::DrawStats Present(const view::DrawList& list, view::TextureRegistry&) override {
    last = list;
    ++frames;
    return {static_cast<int>(list.cameras.size()), static_cast<int>(list.items.size())};
  }
  std::optional<view::Image> ReadPixels() override { return std::nullopt; }
  view::Audio& Sound() override { return audio; }

  std::deque<view::InputEvent> events;
  double now = 0;
  view::WindowSize size{1280, 720};
  view::DrawList last;
  int frames = 0;
  FakeAudio audio;
};

}  // namespace viewtest
