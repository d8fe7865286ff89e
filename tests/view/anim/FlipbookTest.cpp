// Flipbooks: the JSON format (good and wrong shapes), frames, skins, flip
// and time scale on the sprite, events at frames and track completion.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "view/anim/Flipbook.h"
#include "view/anim/SampleFlipbooks.h"
#include "view/scene/Scene.h"
#include "view/scene/SpriteRenderer.h"

namespace {

using view::Flipbook;
using view::FlipbookEvent;
using view::TrackEntry;

// 4 frames of 0.1 s on a 4 x 2 sheet; row 0 blue, row 1 red.
constexpr const char* kSoldier = R"({
  "flipbook": 1, "sheet": "soldier.png", "columns": 4, "rows": 2,
  "frameWidth": 64, "frameHeight": 32, "pixelsPerUnit": 64, "pivot": [0.5, 0], "fps": 10,
  "skins": {"blue": {"row": 0}, "red": {"row": 1, "tint": "#ff0000"}},
  "animations": {
    "stand": {"loop": true, "frames": [0, 1, 2, {"cell": 3, "offset": [0, 0.5], "scale": [2, 1], "colour": "#00ff0080"}],
              "events": [{"frame": 0, "int": 1}, {"frame": 3, "int": 2, "name": "loopEnd"}]},
    "attack": {"fps": 20, "frames": [0, {"cell": 1, "duration": 2}, 2], "events": [{"frame": 1, "int": 7}]},
    "die": {"frames": [{"cell": 0, "row": 1}]}
  }})";

// A scene with one node that carries a sprite and a flipbook playing kSoldier, with events and
// completions written to log as "track:animation:what". Members are initialised in the order they
// are declared, so the scene must come first and the node before the components added to it. The
// callbacks hold this, so a Soldier must stay where it was built; the sprite and book pointers are
// good only while the node lives.
struct Soldier {
  view::Scene scene;
  view::NodeHandle node = scene.Create("skeleton");
  view::SpriteRenderer* sprite = scene.Add<view::SpriteRenderer>(node);
  Flipbook* book = scene.Add<Flipbook>(node);
  std::vector<std::string> log;
  Soldier() {
    std::string error;
    auto data = view::ParseFlipbook(kSoldier, &error);
    EXPECT_TRUE(data) << error;
    book->SetData(std::make_shared<view::FlipbookData>(std::move(*data)), view::TextureId{9});
    book->onEvent = [this](int track, const TrackEntry& e, const FlipbookEvent& ev) {
      log.push_back(std::to_string(track) + ":" + e.animation + ":event" + std::to_string(ev.intValue));
    };
    book->onComplete = [this](int track, const TrackEntry& e) {
      log.push_back(std::to_string(track) + ":" + e.animation + ":complete");
    };
  }
  // The shown cell is read back from the texture coordinates: u0 is column / 4 and v0 is row / 2
  // on this sheet, so u0 = 0.75 gives 3.5 and truncates to 3. The added half absorbs float
  // rounding. A different sheet size in kSoldier needs different factors here and in Row.
  int Column() const { return static_cast<int>(sprite->sprite.uv.u0 * 4 + 0.5f); }
  int Row() const { return static_cast<int>(sprite->sprite.uv.v0 * 2 + 0.5f); }
};

TEST(Flipbook, TheSamplesParseForAnyFrameCount) {
  for (int frames : {1, 4, 8}) {
    const auto samples = view::SampleFlipbooks(frames, 32);
    ASSERT_EQ(samples.size(), 4u);
    for (const auto& [file, json] : samples) {
      std::string error;
      const auto data = view::ParseFlipbook(json, &error);
      ASSERT_TRUE(data) << file << ": " << error;
      // The last five characters of the file name, ".json", give way to ".png".
      EXPECT_EQ(data->sheet, file.substr(0, file.size() - 5) + ".png");
      EXPECT_EQ(data->columns, frames);
      const auto* anim = data->Find("animation");
      ASSERT_NE(anim, nullptr) << file;
      EXPECT_EQ(anim->frames.size(), static_cast<std::size_t>(frames));
      ASSERT_EQ(anim->events.size(), 2u);
      EXPECT_EQ(anim->events[0].intValue, 1);
      EXPECT_EQ(anim->events[1].intValue, 2);
      for (const char* skin : {"blue", "red", "gold"}) EXPECT_NE(data->FindSkin(skin), nullptr) << skin;
      EXPECT_EQ(data->FindSkin("gold")->row, 2) << "one sheet row per skin";
    }
  }
  EXPECT_EQ(view::ParseFlipbook(view::SampleFlipbook("flash", 6))->columns, 6);
  EXPECT_FALSE(view::ParseFlipbook(view::SampleFlipbook("flash", 6))->Find("animation")->loop);
  // A name that is no sample yields an empty string instead of a document.
  EXPECT_TRUE(view::SampleFlipbook("wobble", 6).empty());
  // The bob is picked by position, so it has to stay first in the list that SampleFlipbooks
  // returns.
  const auto bob = view::ParseFlipbook(view::SampleFlipbooks(6)[0].second);
  for (const char* name : {"stand", "run", "attack", "die", "yun"}) EXPECT_NE(bob->Find(name), nullptr) << name;
  EXPECT_FALSE(bob->Find("die")->loop);
}

TEST(Flipbook, DocumentsOfTheWrongShapeAreRefusedWithWhere) {
  struct Case {
    std::string json;
    const char* error;
  };
  // The members a document needs besides its animations, without braces and with a trailing comma,
  // so that a case built on it adds just one mistake. The sheet is 2 x 1: cells 0 and 1 exist, and
  // cell 2 is the first one outside.
  const std::string head = R"("flipbook": 1, "sheet": "s.png", "columns": 2, "rows": 1, "frameWidth": 8, "frameHeight": 8, )";
  const Case cases[] = {
      {"{ nope", "not JSON"},
      {"[1, 2]", "(top): expected an object"},
      {R"({"flipbook": 2})", "(top): unknown flipbook version"},
      {R"({"flipbook": 1, "columns": 2})", "(top): missing \"sheet\""},
      {"{" + head + R"("animations": {"a": {"frames": [0, 2]}}})", "animations/a/frames/1: cell outside the sheet"},
      {"{" + head + R"("animations": {"a": {"frames": [0, "x"]}}})", "animations/a/frames/1: expected an integer"},
      {"{" + head + R"("animations": {"a": {"frames": []}}})", "animations/a/frames: expected a non-empty array of frames"},
      {"{" + head + R"("animations": {"a": {"frames": [0], "events": [{"frame": 1}]}}})",
       "animations/a/events/0: frame outside the animation"},
      {"{" + head + R"("animations": {"a": {"frames": [0], "lop": true}}})", "animations/a: unknown member \"lop\""},
      {"{" + head + R"("fps": 0, "animations": {"a": {"frames": [0]}}})", "(top): fps must be above 0"},
      {"{" + head + R"("skins": {"red": {"tint": "red"}}, "animations": {"a": {"frames": [0]}}})",
       "skins/red/tint: expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
      {"{" + head + R"("animations": {}})", "animations: no animations"},
  };
  for (const Case& k : cases) {
    std::string error;
    EXPECT_FALSE(view::ParseFlipbook(k.json, &error)) << k.json;
    // The whole message is compared, place included: member names and list indexes joined by
    // slashes, or (top) for the document itself.
    EXPECT_EQ(error, k.error) << k.json;
  }
}

TEST(Flipbook, ALoopShowsItsFramesAndFiresEventsAndCompletionsEveryPass) {
  Soldier s;
  // No loop argument is passed and the entry still loops, as the animation's own "loop": true
  // says.
  ASSERT_NE(s.book->SetAnimation(0, "stand"), nullptr);
  struct Step {
    float seconds;
    int column;
    std::size_t logged;
  };
  // The running totals are 0.05, 0.15, 0.35, 0.39, 0.41 and 4.35 s. Frame 3 starts at 0.3 and logs
  // event 2; the pass end at 0.4 logs the completion and then event 1 of the next pass, which
  // makes 4. The last step crosses the ends from 0.8 to 4.0, nine times three lines, and then
  // event 2 at 4.3: 4 + 27 + 1 = 32. One long Advance must not skip a pass.
  const Step steps[] = {{0.05f, 0, 1}, {0.1f, 1, 1}, {0.2f, 3, 2}, {0.04f, 3, 2},
                        {0.02f, 0, 4},   // the pass ends at 0.4 and the next begins
                        {3.94f, 3, 32}};  // to 4.35: nine more pass ends, each with its events
  for (const Step& k : steps) {
    s.book->Advance(k.seconds);
    EXPECT_EQ(s.Column(), k.column);
    EXPECT_EQ(s.log.size(), k.logged);
  }
  EXPECT_EQ(std::vector<std::string>(s.log.begin(), s.log.begin() + 4),
            (std::vector<std::string>{"0:stand:event1", "0:stand:event2", "0:stand:complete", "0:stand:event1"}));
  EXPECT_EQ(s.sprite->sprite.page.value, 9u);
  // The width is in sheet pixels: at 64 pixels per unit, a width in units would read 1.
  EXPECT_FLOAT_EQ(s.sprite->sprite.width, 64);
  EXPECT_FLOAT_EQ(s.sprite->sprite.pivotY, 0);
}

TEST(Flipbook, SkinsFlipTimeScaleAndFrameLooksReachTheSprite) {
  Soldier s;
  s.book->SetAnimation(0, "stand", true);
  s.book->Advance(0.35f);  // frame 3: offset, scale and a half-transparent green
  EXPECT_EQ(s.Row(), 0);
  EXPECT_EQ(s.sprite->offset, (view::Vec2{0, 0.5f}));
  EXPECT_EQ(s.sprite->frameScale, (view::Vec2{2, 1}));
  EXPECT_NEAR(s.sprite->tint.g, 1, 1e-6);
  EXPECT_NEAR(s.sprite->tint.a, 128 / 255.0f, 1e-6);

  // SetSkin reaches the sprite at once: the row changes with no Advance in between. An unknown
  // skin returns false and leaves the one set before.
  EXPECT_TRUE(s.book->SetSkin("red"));
  EXPECT_FALSE(s.book->SetSkin("green"));
  EXPECT_EQ(s.book->Skin(), "red");
  EXPECT_EQ(s.Row(), 1);
  EXPECT_NEAR(s.sprite->tint.g, 0, 1e-6) << "red tint times green frame";

  // The sign of scaleX becomes flipX and its size multiplies the frame's own scale: 2 x 1.5 = 3.
  s.book->scaleX = -1.5f;
  s.book->timeScale = 0.5f;
  s.book->Advance(0.06f);  // 0.03 s of animation: still frame 3 of the pass
  EXPECT_TRUE(s.sprite->flipX);
  EXPECT_FLOAT_EQ(s.sprite->frameScale.x, 3);
  EXPECT_EQ(s.Column(), 3);
  // Another 0.05 s of animation: 0.35 + 0.03 + 0.05 = 0.43, which is 0.03 into the next pass.
  s.book->Advance(0.1f);
  EXPECT_EQ(s.Column(), 0);

  // A fixed row in the frame wins over the skin's.
  s.book->SetAnimation(0, "die");
  // Blue has row 0. Under red the skin and the frame would both give row 1, and the check would
  // not tell them apart.
  s.book->SetSkin("blue");
  EXPECT_EQ(s.Row(), 1);
}

TEST(Flipbook, AOnceEntryCompletesOnceAndHandsOverToTheQueue) {
  Soldier s;
  int own = 0;
  TrackEntry* attack = s.book->SetAnimation(0, "attack", false);
  // The entry's own complete runs besides the book's onComplete: own counts one and the log still
  // gets its line.
  attack->complete = [&](const TrackEntry&) { ++own; };
  s.book->AddAnimation(0, "stand", true);
  EXPECT_FLOAT_EQ(s.book->Duration("attack"), 0.2f);  // 1 + 2 + 1 frames at 20 fps

  // A frame lasts 0.05 s at 20 fps, so cell 1 with its duration of 2 shows from 0.05 to 0.15.
  s.book->Advance(0.06f);
  EXPECT_EQ(s.Column(), 1);
  s.book->Advance(0.16f);  // past the end by 0.02: stand plays from 0.02
  EXPECT_EQ(own, 1);
  ASSERT_NE(s.book->Current(0), nullptr);
  EXPECT_EQ(s.book->Current(0)->animation, "stand");
  EXPECT_NEAR(s.book->Current(0)->trackTime, 0.02f, 1e-5);
  // Time order holds inside a single Advance: the old entry completes before the new one fires the
  // event of its frame 0.
  EXPECT_EQ(s.log, (std::vector<std::string>{"0:attack:event7", "0:attack:complete", "0:stand:event1"}));

  // Without a queue a once entry holds its last frame and completes once.
  s.book->SetAnimation(0, "attack", false);
  s.log.clear();
  s.book->Advance(1);
  s.book->Advance(1);
  EXPECT_EQ(s.Column(), 2);
  EXPECT_EQ(s.log, (std::vector<std::string>{"0:attack:event7", "0:attack:complete"}));
}

TEST(Flipbook, APlayedSliceTheHigherTrackAndCallbacksThatChangeTheTrack) {
  Soldier s;
  // "play once from the loop time to the end time": a slice of the animation.
  TrackEntry* tail = s.book->SetAnimation(0, "stand", false);
  // Track time counts from the start of the slice: 0.01 shows the animation at 0.21, which is cell
  // 2. The slice is 0.2 s long, so the next step, to 0.21, passes both frame 3 and the end. The
  // false given to SetAnimation wins over the animation's "loop": true.
  tail->animationStart = 0.2f;
  s.book->Advance(0.01f);
  EXPECT_EQ(s.Column(), 2);
  EXPECT_EQ(s.log, (std::vector<std::string>{}));  // the event of frame 0 lies before the slice
  s.book->Advance(0.2f);
  EXPECT_EQ(s.log, (std::vector<std::string>{"0:stand:event2", "0:stand:complete"}));

  // Track 1 shows over track 0 while it plays.
  s.book->SetAnimation(0, "stand", true);
  s.book->SetAnimation(1, "die", false);
  // The frame of die fixes row 1 while stand draws from row 0 here, so the row tells which track
  // is on the sprite. Setting and clearing a track both show without an Advance.
  EXPECT_EQ(s.Row(), 1);
  s.book->ClearTrack(1);
  EXPECT_EQ(s.Row(), 0);

  // A completion that starts another animation, and one that destroys the node.
  s.log.clear();
  // The callback's own state outlives the entry it replaced (the sanitizer
  // build checks it).
  std::string next = "stand";
  std::string played;
  // The callback owns its copy of next and itself belongs to the attack entry. SetAnimation
  // replaces that entry while the callback is still running, and next is read again afterwards, so
  // the book has to keep the callback alive until it returns.
  s.book->SetAnimation(0, "attack", false)->complete = [&s, &played, next](const TrackEntry&) {
    s.book->SetAnimation(0, next, true);
    played = next;
  };
  s.book->Advance(0.25f);
  EXPECT_EQ(played, "stand");
  EXPECT_EQ(s.book->Current(0)->animation, "stand");
  // The entry's complete comes before the book's onComplete: once it has replaced the entry, no
  // completion line for attack is logged. Event 1 of stand does not fire in this Advance either.
  EXPECT_EQ(s.log, (std::vector<std::string>{"0:attack:event7"})) << "the track was handed over in the callback";
  s.book->SetAnimation(0, "attack", false)->complete = [&](const TrackEntry&) { s.scene.Destroy(s.node); };
  // Going through the scene's Update means the node is destroyed while the book is inside its own
  // update. After this, s.book and s.sprite must not be used.
  s.scene.Update(0.25f);
  s.scene.EndFrame();
  EXPECT_FALSE(s.scene.Alive(s.node));
}

}  // namespace
