// The headless platform: its clock, its input script, the frame it keeps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/view/support/LogCapture.h"
#include "view/platform/FixedStepPlatform.h"
#include "view/platform/NullPlatform.h"
#include "view/platform/Screenshot.h"

namespace view {
namespace {

InputEvent Pointer(InputKind kind, int id, float x, float y) {
  InputEvent e;
  e.kind = kind;
  e.pointerId = id;
  e.x = x;
  e.y = y;
  return e;
}

// Takes what is due now and no more: PollEvent returns false while the next event still waits for
// its time, and that event stays queued for a later call.
std::vector<InputEvent> Drain(Platform& p) {
  std::vector<InputEvent> out;
  InputEvent e;
  while (p.PollEvent(e)) out.push_back(e);
  return out;
}

TEST(FixedStepPlatform, ItsClockMovesOneStepPerPresentAndTheRestIsTheInnerPlatforms) {
  auto owned = std::make_unique<NullPlatform>(PlatformOptions{"t", {640, 360}, false});
  // Taken before the move below. Moving the unique_ptr hands over ownership but leaves the object
  // where it is, so this reference stays valid as long as `p` lives.
  NullPlatform& inner = *owned;
  FixedStepPlatform p(std::move(owned), 0.125);
  inner.Advance(7);  // the wrapped clock is not the one read
  EXPECT_EQ(p.Now(), 0.0);
  DrawList list;
  // One default camera and one default item are enough for a frame of one quad, which shows that
  // Present reaches the inner platform and hands back its stats.
  list.cameras.emplace_back();
  list.items.emplace_back();
  TextureRegistry textures;
  EXPECT_EQ(p.Present(list, textures).quads, 1);
  EXPECT_EQ(p.Now(), 0.125);
  p.Present(list, textures);
  EXPECT_EQ(p.Now(), 0.25);
  EXPECT_EQ(inner.Frames(), 2);
  EXPECT_EQ(p.Size().width, 640);
  inner.Push(Pointer(InputKind::PointerDown, 0, 5, 6));
  InputEvent e;
  ASSERT_TRUE(p.PollEvent(e));
  EXPECT_EQ(e.x, 5);
  EXPECT_FALSE(p.ReadPixels());
}

TEST(NullPlatform, ClockMovesOnlyWhenTold) {
  // The second argument is the length of one Step, so the clock goes 0, 0.25 after Step, then 1.75
  // after Advance(1.5); the negative advance adds nothing.
  NullPlatform p({}, 0.25);
  EXPECT_EQ(p.Now(), 0.0);
  DrawList empty;
  TextureRegistry textures;
  p.Present(empty, textures);
  EXPECT_EQ(p.Now(), 0.0) << "presenting is not a clock tick";
  p.Step();
  EXPECT_EQ(p.Now(), 0.25);
  p.Advance(1.5);
  p.Advance(-3);  // time never runs back
  EXPECT_EQ(p.Now(), 1.75);
  EXPECT_EQ(NullPlatform().Now(), 0.0);
}

TEST(NullPlatform, ScriptedEventsComeOutInOrderOnceTheirTimeHasCome) {
  NullPlatform p;
  p.Push(Pointer(InputKind::PointerDown, 0, 10, 20));
  p.PushAt(0.5, Pointer(InputKind::PointerMove, 0, 30, 40));
  // It has no time of its own, yet it must not overtake the move in front of it, or the script
  // would release the pointer before moving it. Both therefore count as pending after the first
  // drain.
  p.Push(Pointer(InputKind::PointerUp, 0, 30, 40));  // queued behind the timed move

  std::vector<InputEvent> first = Drain(p);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].kind, InputKind::PointerDown);
  EXPECT_EQ(first[0].x, 10);
  EXPECT_EQ(p.Pending(), 2u);

  p.Advance(0.4);
  EXPECT_TRUE(Drain(p).empty());
  // 0.4 + 0.1 brings the clock to exactly 0.5: an event is due when its time is reached, not only
  // once it has passed. The release behind it then comes out in the same drain.
  p.Advance(0.1);
  std::vector<InputEvent> rest = Drain(p);
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_EQ(rest[0].kind, InputKind::PointerMove);
  EXPECT_EQ(rest[0].y, 40);
  EXPECT_EQ(rest[1].kind, InputKind::PointerUp);
}

TEST(NullPlatform, AScriptedResizeChangesTheWindowSize) {
  NullPlatform p(PlatformOptions{"t", {800, 600}, false});
  EXPECT_EQ(p.Size().width, 800);
  // A resize carries the new width in x and the new height in y. The event is polled before the
  // size is read.
  p.Push(Pointer(InputKind::Resize, 0, 1024, 768));
  Drain(p);
  EXPECT_EQ(p.Size().width, 1024);
  EXPECT_EQ(p.Size().height, 768);
}

TEST(NullPlatform, KeepsTheLastFrameItsStatsAndTheUploads) {
  NullPlatform p;
  TextureRegistry textures;
  // Both images hold the same pixels but get separate ids, and both are uploaded: textures are
  // told apart by id, not by content.
  const TextureId a = textures.Add("a", Image{1, 1, {1, 2, 3, 4}});
  const TextureId b = textures.Add("b", Image{1, 1, {1, 2, 3, 4}});
  DrawList list;
  list.cameras.resize(1);
  // Items 0 to 2 use `a` and 3 to 5 use `b`, with rising sort orders, so the texture changes once
  // along the list: two draw calls for six quads.
  for (int i = 0; i < 6; ++i) {
    DrawItem item;
    item.texture = i < 3 ? a : b;
    item.sortOrder = i;
    list.items.push_back(item);
  }
  const DrawStats stats = p.Present(list, textures);
  EXPECT_EQ(stats.drawCalls, 2);
  EXPECT_EQ(stats.quads, 6);
  EXPECT_EQ(p.LastUploads(), (std::vector<TextureId>{a, b}));

  list.items.clear();  // the caller reuses its list; the kept frame stays
  ASSERT_EQ(p.LastList().items.size(), 6u);
  EXPECT_EQ(p.LastList().items[4].texture, b);
  EXPECT_EQ(p.LastStats().drawCalls, 2);
  EXPECT_EQ(p.Frames(), 1);

  // Marks `b` alone as changed. The list presented next is empty, so the upload depends on the
  // edit and not on whether an item draws the texture.
  textures.Edit(b);
  p.Present(list, textures);
  EXPECT_EQ(p.LastUploads(), (std::vector<TextureId>{b})) << "only what changed is uploaded again";
  EXPECT_TRUE(p.LastList().items.empty());
  EXPECT_EQ(p.LastStats().drawCalls, 0);
}

TEST(NullPlatform, RecordsSoundRequests) {
  NullPlatform p;
  p.Sound().Play(0, "main.wav", true);
  p.Sound().SetVolume(1, 0.5f);
  p.Sound().Stop(0);
  const auto& calls = p.AudioRecorder().Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].file, "main.wav");
  EXPECT_TRUE(calls[0].loop);
  EXPECT_EQ(calls[1].volume, 0.5f);
  EXPECT_EQ(calls[2].kind, NullAudio::Call::Stop);
}

TEST(Screenshot, AskingTheNullPlatformLogsOneLineAndFails) {
  testing::LogCapture log;
  NullPlatform p;
  // There are no pixels to read back from this platform, so the call must report failure instead
  // of writing a file, and log once rather than once per step that fails.
  EXPECT_FALSE(WriteScreenshot(p, "/tmp/never-written.png"));
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(Screenshot, ArgumentForms) {
  // Three outcomes are told apart: no flag gives neither file nor error, a flag with a value gives
  // the file, and a flag with a missing or empty value gives an error. "--screenshots" must not
  // match as a prefix of the flag.
  const struct {
    std::vector<std::string> args;
    const char* file;  // nullptr: none
    bool error;
  } cases[] = {
      {{"prog"}, nullptr, false},
      {{"prog", "--screenshot", "out.png"}, "out.png", false},
      {{"prog", "--frames", "3", "--screenshot=shot.png"}, "shot.png", false},
      {{"prog", "--screenshot"}, nullptr, true},
      {{"prog", "--screenshot="}, nullptr, true},
      {{"prog", "--screenshots", "x"}, nullptr, false},
  };
  for (const auto& c : cases) {
    std::vector<char*> argv;
    // The arguments are wanted as writable char pointers, while the table is const. This copy owns
    // the characters, so it must outlive the call and must not change once `argv` points into it.
    std::vector<std::string> storage = c.args;
    for (std::string& s : storage) argv.push_back(s.data());
    std::string error;
    const auto file = ScreenshotArgument(argv, &error);
    EXPECT_EQ(file.has_value(), c.file != nullptr) << storage.back();
    // A case may fail the check above in either direction, so both sides are tested before the
    // optional is dereferenced or the null name compared.
    if (file && c.file) {
      EXPECT_EQ(file->string(), c.file);
    }
    EXPECT_EQ(!error.empty(), c.error) << storage.back();
  }
}

}  // namespace
}  // namespace view
