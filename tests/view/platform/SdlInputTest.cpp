// SDL events to InputEvents, without a window: pointer ids, coordinates,
// the events that are dropped.

#include <gtest/gtest.h>

#include <string>

#include "view/platform/sdl/SdlInput.h"

namespace view {
namespace {

// The sides differ so that a mix-up of width and height shows: a finger at (0.5, 0.25) must land
// on (500, 125).
constexpr WindowSize kWindow{1000, 500};

// SDL_Event is a union, so only the member that belongs to the type is filled; for motion the
// button argument is ignored. `which` names the mouse, and SDL_TOUCH_MOUSEID there marks an event
// SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = which;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
  }
  return e;
}

// Positions are fractions of the window, as SDL reports touches, not pixels as in Mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A nonzero repeat marks the key-downs sent while a key is held, which the mapping drops.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

TEST(SdlInput, MapsMouseFingersKeysAndWindowEvents) {
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // For a size change SDL puts the new width in data1 and the new height in data2; they come out
  // as x and y.
  resize.window.data1 = 640;
  resize.window.data2 = 360;
  SDL_Event quit{};
  quit.type = SDL_QUIT;

  const struct {
    const char* what;
    SDL_Event event;
    InputKind kind;
    int pointer;
    float x, y;
    const char* key;
  } cases[] = {
      {"left down", Mouse(SDL_MOUSEBUTTONDOWN, 12, 34), InputKind::PointerDown, 0, 12, 34, ""},
      {"motion", Mouse(SDL_MOUSEMOTION, 56, 78), InputKind::PointerMove, 0, 56, 78, ""},
      {"left up", Mouse(SDL_MOUSEBUTTONUP, 90, 11), InputKind::PointerUp, 0, 90, 11, ""},
      {"first finger", Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), InputKind::PointerDown, 1, 500, 125, ""},
      {"second finger", Finger(SDL_FINGERDOWN, 88, 0.1f, 0.2f), InputKind::PointerDown, 2, 100, 100, ""},
      {"first finger moves", Finger(SDL_FINGERMOTION, 77, 0.6f, 0.5f), InputKind::PointerMove, 1, 600, 250, ""},
      {"first finger lifts", Finger(SDL_FINGERUP, 77, 0.6f, 0.5f), InputKind::PointerUp, 1, 600, 250, ""},
      {"a new finger takes the free id", Finger(SDL_FINGERDOWN, 99, 0, 0), InputKind::PointerDown, 1, 0, 0, ""},
      {"key", Key(SDL_KEYDOWN, SDLK_ESCAPE), InputKind::KeyDown, 0, 0, 0, "Escape"},
      {"letter", Key(SDL_KEYUP, SDLK_a), InputKind::KeyUp, 0, 0, 0, "A"},
      {"resize", resize, InputKind::Resize, 0, 640, 360, ""},
      {"quit", quit, InputKind::Quit, 0, 0, 0, ""},
  };
  // One input serves all rows, so their order matters. Finger 77 takes id 1 and finger 88 id 2;
  // when 77 lifts, id 1 is free again, and finger 99 gets it while 88 still holds 2.
  SdlInput input;
  for (const auto& c : cases) {
    InputEvent out;
    ASSERT_TRUE(input.Map(c.event, kWindow, out)) << c.what;
    EXPECT_EQ(out.kind, c.kind) << c.what;
    EXPECT_EQ(out.pointerId, c.pointer) << c.what;
    EXPECT_FLOAT_EQ(out.x, c.x) << c.what;
    EXPECT_FLOAT_EQ(out.y, c.y) << c.what;
    // Compared as a std::string so that the characters count, not the addresses of the two
    // buffers.
    EXPECT_EQ(std::string(out.key), c.key) << c.what;
  }
}

TEST(SdlInput, DropsWhatIsNoPointerOfOurs) {
  SDL_Event hidden{};
  hidden.type = SDL_WINDOWEVENT;
  hidden.window.event = SDL_WINDOWEVENT_HIDDEN;
  const struct {
    const char* what;
    SDL_Event event;
  } cases[] = {
      {"right button", Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)},
      {"mouse made up from a touch", Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
      {"motion made up from a touch", Mouse(SDL_MOUSEMOTION, 1, 1, 0, SDL_TOUCH_MOUSEID)},
      {"key repeat", Key(SDL_KEYDOWN, SDLK_SPACE, 1)},
      {"a finger that never went down", Finger(SDL_FINGERMOTION, 5, 0, 0)},
      {"other window events", hidden},
  };
  // Shared by the rows, but none of them puts a finger down, so finger 5 is still unknown when its
  // motion arrives.
  SdlInput input;
  for (const auto& c : cases) {
    InputEvent out;
    EXPECT_FALSE(input.Map(c.event, kWindow, out)) << c.what;
  }
}

TEST(SdlInput, FingersBeyondTheLimitAreIgnoredUntilOneLifts) {
  SdlInput input;
  InputEvent out;
  // Fingers 0, 1, 2 and so on take ids 1, 2, 3 and so on until none is left, which is why finger
  // 100 is refused next.
  for (int f = 0; f < SdlInput::kMaxFingers; ++f) ASSERT_TRUE(input.Map(Finger(SDL_FINGERDOWN, f, 0, 0), kWindow, out));
  EXPECT_FALSE(input.Map(Finger(SDL_FINGERDOWN, 100, 0, 0), kWindow, out));
  // Finger 3 held id 4, the only one now free, so finger 100 gets 4 on its second try. The limit
  // has to be at least four for this finger to be down at all.
  ASSERT_TRUE(input.Map(Finger(SDL_FINGERUP, 3, 0, 0), kWindow, out));
  ASSERT_TRUE(input.Map(Finger(SDL_FINGERDOWN, 100, 0, 0), kWindow, out));
  EXPECT_EQ(out.pointerId, 4);
}

}  // namespace
}  // namespace view
