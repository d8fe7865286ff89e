// Scripted input pushed into SDL's queue comes back out of the backend's own
// mapping as the same input; what cannot be pushed says why; the window
// system's own mouse events are dropped once asked.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "view/platform/sdl/SdlEventPush.h"
#include "view/platform/sdl/SdlInput.h"

namespace view {
namespace {

constexpr WindowSize kWindow{1000, 500};

class SdlEventPush : public ::testing::Test {
 protected:
  // Starts each test from the same state: no event filter left by an earlier test, and none of the
  // events that starting SDL may itself have queued. Only the event subsystem is started, so no
  // window is needed.
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_SetEventFilter(nullptr, nullptr);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    SDL_SetEventFilter(nullptr, nullptr);
    SDL_Quit();
  }
  // What the backend makes of everything queued.
  std::vector<InputEvent> Drain() {
    std::vector<InputEvent> out;
    // A new SdlInput for each drain knows no fingers yet. A finger's press, move and release must
    // therefore be drained together, or the later ones would be dropped as coming from a finger
    // that never went down.
    SdlInput input;
    for (SDL_Event e; SDL_PollEvent(&e);)
      if (InputEvent mapped; input.Map(e, kWindow, mapped)) out.push_back(mapped);
    return out;
  }
};

InputEvent Event(InputKind kind, int pointer, float x, float y, const char* key = "") {
  InputEvent e;
  e.kind = kind;
  e.pointerId = pointer;
  e.x = x;
  e.y = y;
  // Cuts a name that is too long for the fixed buffer and still ends it with a zero.
  std::snprintf(e.key, sizeof e.key, "%s", key);
  return e;
}

TEST_F(SdlEventPush, WhatIsPushedIsWhatTheBackendReads) {
  // Pointer 0 is the mouse and pointer 1 the first finger, whose press has to come first to claim
  // the id. Finger positions travel as fractions of the window: (250, 125) in 1000 x 500 becomes
  // (0.25, 0.25) and must come back as the same pixels.
  const std::vector<InputEvent> script = {
      Event(InputKind::PointerDown, 0, 120, 340),  Event(InputKind::PointerMove, 0, 130, 350),
      Event(InputKind::PointerUp, 0, 140, 360),    Event(InputKind::PointerDown, 1, 250, 125),
      Event(InputKind::PointerMove, 1, 500, 250),  Event(InputKind::PointerUp, 1, 750, 375),
      Event(InputKind::Wheel, 0, 0, -2),           Event(InputKind::KeyDown, 0, 0, 0, "W"),
      Event(InputKind::KeyUp, 0, 0, 0, "Escape"),
  };
  for (const InputEvent& e : script) {
    std::string error;
    ASSERT_TRUE(PushSdlEvent(e, kWindow, &error)) << error;
  }
  const std::vector<InputEvent> read = Drain();
  ASSERT_EQ(read.size(), script.size());
  for (std::size_t i = 0; i < script.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i].kind, script[i].kind);
    EXPECT_EQ(read[i].pointerId, script[i].pointerId);
    EXPECT_FLOAT_EQ(read[i].x, script[i].x);
    EXPECT_FLOAT_EQ(read[i].y, script[i].y);
    EXPECT_STREQ(read[i].key, script[i].key);
  }
}

TEST_F(SdlEventPush, AClickIsThePressThenTheRelease) {
  // Takes no window size, unlike PushSdlEvent: a mouse position is already in pixels and needs no
  // scaling.
  ASSERT_TRUE(PushSdlClick(640, 360));
  const std::vector<InputEvent> read = Drain();
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].kind, InputKind::PointerDown);
  EXPECT_EQ(read[1].kind, InputKind::PointerUp);
  for (const InputEvent& e : read) {
    EXPECT_EQ(e.pointerId, 0);
    EXPECT_FLOAT_EQ(e.x, 640);
    EXPECT_FLOAT_EQ(e.y, 360);
  }
}

// Each case is pushed twice, with and without an error string, since that argument is optional.
// The queue is drained only at the end, so a single event left by any of the six refusals would
// show.
TEST_F(SdlEventPush, WhatCannotBePushedSaysWhyAndQueuesNothing) {
  struct Case {
    InputEvent event;
    const char* said;
  };
  const Case cases[] = {
      {Event(InputKind::KeyDown, 0, 0, 0, "NoSuchKey"), "SDL knows no key \"NoSuchKey\""},
      {Event(InputKind::Resize, 0, 800, 600), "not a window input event"},
      {Event(InputKind::Quit, 0, 0, 0), "not a window input event"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PushSdlEvent(c.event, kWindow, &error));
    EXPECT_EQ(error, c.said);
    EXPECT_FALSE(PushSdlEvent(c.event, kWindow)) << "no error string wanted";
  }
  EXPECT_TRUE(Drain().empty());
}

TEST_F(SdlEventPush, TheWindowsOwnMouseIsDroppedOncePushedInputRules) {
  // Returns SDL_PushEvent's own result, which tells the outcomes apart: 1 when the event is
  // queued, 0 when a filter drops it, negative on an error.
  auto windowMotion = [] {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = 1;  // the window system's events name the window
    e.motion.x = 5;
    return SDL_PushEvent(&e);
  };
  ASSERT_EQ(windowMotion(), 1);  // queued before the filter: dropped as well
  IgnoreWindowMouse();
  EXPECT_EQ(windowMotion(), 0);
  // This is mouse motion too, so the filter cannot go by event type alone; it has to let pushed
  // motion through while it drops the window's. Keys are not affected.
  ASSERT_TRUE(PushSdlEvent(Event(InputKind::PointerMove, 0, 7, 8), kWindow));
  ASSERT_TRUE(PushSdlEvent(Event(InputKind::KeyDown, 0, 0, 0, "A"), kWindow));
  const std::vector<InputEvent> read = Drain();
  ASSERT_EQ(read.size(), 2u);
  EXPECT_FLOAT_EQ(read[0].x, 7);
  EXPECT_EQ(read[1].kind, InputKind::KeyDown);
}

}  // namespace
}  // namespace view
