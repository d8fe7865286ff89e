// Tweens on a fake clock: ease values at known times, sequences with
// callbacks and intervals, loops, Complete and Kill, and a target node that
// goes away under a running tween.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/anim/Tweens.h"
#include "view/scene/Scene.h"
#include "view/scene/SpriteRenderer.h"

namespace {

using view::Ease;
using view::LoopType;
using view::NodeHandle;
using view::Vec3;

// Sets up a scene, its tweens and one node with a sprite. The tests start tweens on it, move time
// on by hand with Run and read position, scale or colour back from the scene. The tweens are built
// from the scene, so the scene must be declared before them.
struct Clock {
  view::Scene scene;
  view::Tweens tweens{scene};
  NodeHandle node = scene.Create("node");
  view::SpriteRenderer* sprite = scene.Add<view::SpriteRenderer>(node);
  float X() const { return scene.LocalPosition(node).x; }
  // The time is split into equal updates: Run(2, 4) makes four of 0.5 s. The default gives the
  // whole span to one update, which may then reach far past the end of a tween.
  void Run(float seconds, int steps = 1) {
    for (int i = 0; i < steps; ++i) tweens.Update(seconds / static_cast<float>(steps));
  }
};

TEST(Tweens, EasesAtKnownTimes) {
  struct Case {
    Ease ease;
    float at, value;
  };
  // Each value is 100 times the eased fraction: OutQuad at 0.5 is 1 - 0.5 squared = 0.75, OutQuint
  // at 0.1 is 1 - 0.9 to the fifth = 0.40951, and InOutQuad at 0.25 is 2 x 0.25 squared = 0.125.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 25},     {Ease::Linear, 0.5f, 50},      {Ease::OutQuad, 0.5f, 75},
      {Ease::OutQuad, 0.25f, 43.75f}, {Ease::OutQuint, 0.5f, 96.875f}, {Ease::OutQuint, 0.1f, 40.951f},
      {Ease::InQuad, 0.5f, 25},      {Ease::OutCubic, 0.5f, 87.5f},  {Ease::InOutQuad, 0.25f, 12.5f},
      {Ease::OutQuad, 1.0f, 100},    {Ease::OutQuint, 3.0f, 100},   // held at the goal
  };
  for (const Case& k : cases) {
    Clock c;
    c.tweens.LocalMove(c.node, {100, 0, 0}, 1).SetEase(k.ease);
    c.Run(k.at);
    EXPECT_NEAR(c.X(), k.value, 1e-3) << "ease " << int(k.ease) << " at " << k.at;
  }
}

TEST(Tweens, EachKindDrivesItsProperty) {
  Clock c;
  c.scene.SetLocalPosition(c.node, {0, 4, 0});
  const NodeHandle parent = c.scene.Create("parent");
  c.scene.SetLocalPosition(parent, {10, 0, 0});
  const NodeHandle child = c.scene.Create("child", parent);
  // If the goal were taken as local, the child would be at 10 half way instead of 5.
  c.tweens.Move(child, {20, 0, 0}, 1).SetEase(Ease::Linear);  // world: local 0 -> 10
  c.tweens.MoveY(c.node, 24, 1).SetEase(Ease::Linear);
  c.tweens.Scale(c.node, {3, 3, 3}, 1).SetEase(Ease::Linear);
  c.sprite->colour = {1, 1, 1, 0};
  c.tweens.Fade(c.node, 1, 1).SetEase(Ease::Linear);
  c.Run(0.5f);
  EXPECT_NEAR(c.scene.LocalPosition(child).x, 5, 1e-4);
  EXPECT_NEAR(c.scene.WorldPosition(c.node).y, 14, 1e-4);
  EXPECT_NEAR(c.scene.LocalScale(c.node).x, 2, 1e-4);
  EXPECT_NEAR(c.sprite->colour.a, 0.5f, 1e-4);

  // The fade above still has 0.5 s to go and drives alpha during the same run, so red and blue are
  // the channels that show the work of Colour.
  c.tweens.Colour(c.node, {0, 0, 1, 1}, 1).SetEase(Ease::Linear);
  c.Run(0.5f);
  EXPECT_NEAR(c.sprite->colour.r, 0.5f, 1e-4);
  EXPECT_NEAR(c.sprite->colour.b, 1, 1e-4);
}

TEST(Tweens, SequencesRunStepsInOrderWithCallbacksAndIntervals) {
  // The image tip: fade in, rise 20 with quad-out, fade out, then a callback.
  Clock c;
  std::vector<std::string> log;
  c.sprite->colour.a = 0;
  auto seq = c.tweens.Sequence();
  // The steps lie at 0 to 0.5 (fade in), 0.5 to 1.5 (rise), 1.5 to 1.75 (rest) and 1.75 to 2.25
  // (fade out). Join starts its move together with the fade out; the move is over at 2.0, but
  // "end" waits for the longer fade. Its goal has y = 20 so that it keeps the height already
  // reached.
  seq.AppendCallback([&] { log.push_back("start"); })
      .Append(c.tweens.Fade(c.node, 1, 0.5f).SetEase(Ease::Linear))
      .Append(c.tweens.MoveY(c.node, 20, 1).SetEase(Ease::OutQuad))
      .AppendInterval(0.25f)
      .AppendCallback([&] { log.push_back("rested"); })
      .Append(c.tweens.Fade(c.node, 0, 0.5f).SetEase(Ease::Linear))
      .Join(c.tweens.LocalMove(c.node, {7, 20, 0}, 0.25f).SetEase(Ease::Linear))
      .AppendCallback([&] { log.push_back("end"); })
      .OnComplete([&] { log.push_back("complete"); });

  struct Check {
    float until;  // total time run so far
    float alpha, y, x;
    std::size_t logged;
  };
  // Alpha 0.5 at 2.0 shows that a step takes its start value when its turn comes: alpha was 0 when
  // the sequence was built, and a fade out starting from that value would stay at 0. At 1.0 the
  // rise is half way, 0.75 x 20 = 15.
  const Check checks[] = {
      {0.25f, 0.5f, 0, 0, 1},   {0.5f, 1, 0, 0, 1},     {1.0f, 1, 15, 0, 1},
      {1.5f, 1, 20, 0, 1},      {1.75f, 1, 20, 0, 2},   // the interval, then the callback
      {2.0f, 0.5f, 20, 7, 2},   {2.25f, 0, 20, 7, 4},   {5.0f, 0, 20, 7, 4},
  };
  float ran = 0;
  for (const Check& k : checks) {
    c.Run(k.until - ran, 4);  // steps exact in binary: the end time is met exactly
    ran = k.until;
    EXPECT_NEAR(c.sprite->colour.a, k.alpha, 1e-4) << "at " << k.until;
    EXPECT_NEAR(c.scene.WorldPosition(c.node).y, k.y, 1e-4) << "at " << k.until;
    EXPECT_NEAR(c.X(), k.x, 1e-4) << "at " << k.until;
    EXPECT_EQ(log.size(), k.logged) << "at " << k.until;
  }
  EXPECT_EQ(log, (std::vector<std::string>{"start", "rested", "end", "complete"}));
  EXPECT_FALSE(seq.Active());
  EXPECT_EQ(c.tweens.ActiveCount(), 0u);
}

TEST(Tweens, LoopsRestartGoBackAndForthOrRunForever) {
  struct Case {
    int loops;
    LoopType type;
    float at, x;
    bool active;
  };
  // With Yoyo every second pass runs backwards: at 11.25 eleven passes are over and the twelfth is
  // a quarter of the way back, at 75. An even number of passes therefore ends at the start, 0, and
  // an odd number at the goal, 100.
  const Case cases[] = {
      {2, LoopType::Restart, 1.5f, 50, true},  {2, LoopType::Restart, 2.5f, 100, false},
      {2, LoopType::Yoyo, 1.25f, 75, true},    {2, LoopType::Yoyo, 2.5f, 0, false},
      {3, LoopType::Yoyo, 3.0f, 100, false},   {-1, LoopType::Restart, 10.25f, 25, true},
      {-1, LoopType::Yoyo, 11.25f, 75, true},
  };
  for (const Case& k : cases) {
    Clock c;
    auto t = c.tweens.LocalMove(c.node, {100, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(k.loops, k.type);
    // Eight updates make the longest cases step by more than a whole pass (11.25 / 8 is about 1.4
    // s), so time left over at a pass end must carry into the next.
    c.Run(k.at, 8);
    EXPECT_NEAR(c.X(), k.x, 1e-3) << k.loops << " loops at " << k.at;
    EXPECT_EQ(t.Active(), k.active) << k.loops << " loops at " << k.at;
  }

  // A looping sequence runs its callbacks on every pass.
  Clock c;
  int passes = 0;
  c.tweens.Sequence()
      .Append(c.tweens.LocalMove(c.node, {10, 0, 0}, 0.5f))
      .AppendCallback([&] { ++passes; })
      .SetLoops(3);
  // Three passes of 0.5 s end at 1.5; the remaining time must not add a fourth.
  c.Run(2, 20);
  EXPECT_EQ(passes, 3);
}

TEST(Tweens, CompleteJumpsToTheEndAndKillStopsWhereItIs) {
  Clock c;
  int done = 0;
  auto move = c.tweens.LocalMove(c.node, {100, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  c.Run(0.25f);
  move.Complete();
  EXPECT_FLOAT_EQ(c.X(), 100);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(move.Active());
  move.Complete();
  EXPECT_EQ(done, 1) << "a finished tween completes once";

  // The floating number: every tween on the node completed without callbacks.
  int callbacks = 0;
  // The sequence is given no node of its own; CompleteAll finds it through the step that targets
  // the node. It counts as one along with the fade, hence 2, and the false holds back step
  // callbacks as well as OnComplete.
  c.tweens.Sequence()
      .Append(c.tweens.Scale(c.node, {1, 1, 1}, 0.8f))
      .AppendCallback([&] { ++callbacks; })
      .OnComplete([&] { ++callbacks; });
  c.tweens.Fade(c.node, 0, 1).OnComplete([&] { ++callbacks; });
  c.Run(0.1f);
  EXPECT_EQ(c.tweens.CompleteAll(c.node, false), 2);
  EXPECT_FLOAT_EQ(c.scene.LocalScale(c.node).x, 1);
  EXPECT_FLOAT_EQ(c.sprite->colour.a, 0);
  EXPECT_EQ(callbacks, 0);

  // The move starts from 100, so half way is 50. Kill leaves the node there and does not call
  // OnComplete: done keeps its 1.
  auto kill = c.tweens.LocalMove(c.node, {0, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  c.Run(0.5f);
  kill.Kill();
  c.Run(1);
  EXPECT_FLOAT_EQ(c.X(), 50);
  EXPECT_EQ(done, 1);

  // Completing an endless tween ends it at its goal.
  auto endless = c.tweens.LocalMove(c.node, {30, 0, 0}, 1).SetLoops(-1);
  c.Run(3.5f);
  endless.Complete();
  EXPECT_FLOAT_EQ(c.X(), 30);
  EXPECT_EQ(c.tweens.ActiveCount(), 0u);
}

TEST(Tweens, ATweenDiesWithItsNodeAndItsCallbacksNeverRun) {
  Clock c;
  const NodeHandle other = c.scene.Create("other");
  int calls = 0;
  auto move = c.tweens.LocalMove(c.node, {100, 0, 0}, 1).OnComplete([&] { ++calls; });
  auto seq = c.tweens.Sequence();
  seq.Append(c.tweens.Scale(c.node, {2, 2, 2}, 0.5f)).AppendCallback([&] { ++calls; }).OnComplete([&] { ++calls; });
  // A sequence on another node keeps running; its step on the dead node does nothing.
  auto survivor = c.tweens.Sequence();
  // The counts are kept apart by size: this callback adds 100 and the others 1 each, so a total of
  // 100 means that it ran once and none of them did.
  survivor.Append(c.tweens.LocalMove(other, {1, 0, 0}, 0.5f))
      .Join(c.tweens.Fade(c.node, 0, 0.5f))
      .AppendCallback([&] { calls += 100; });
  c.Run(0.2f);
  c.scene.Destroy(c.node);
  c.scene.EndFrame();
  const NodeHandle reused = c.scene.Create("reused");  // takes the freed slot
  // Without the same slot the checks below would prove nothing: a tween that knew its node by
  // index alone would now move the new one.
  ASSERT_EQ(reused.index, c.node.index);
  c.Run(2, 4);
  EXPECT_FALSE(move.Active());
  EXPECT_FALSE(seq.Active());
  EXPECT_EQ(calls, 100);
  EXPECT_EQ(c.scene.LocalPosition(reused).x, 0) << "the slot's new node is not moved";
  EXPECT_EQ(c.tweens.ActiveCount(), 0u);
}

TEST(Tweens, CallbacksMayStartAndKillTweensDuringTheUpdate) {
  Clock c;
  // The callback captures seq by reference to kill it from inside, so the variable has to outlive
  // the update that runs the callback.
  view::Tween seq = c.tweens.Sequence();
  int after = 0;
  seq.AppendCallback([&] {
        // Many new tweens (moving the records) and the sequence killing itself.
        for (int i = 0; i < 50; ++i) c.tweens.LocalMove(c.node, {1, 0, 0}, 1);
        seq.Kill();
      })
      .AppendCallback([&] { ++after; });
  c.Run(0.1f);
  EXPECT_FALSE(seq.Active());
  // Both callbacks are due at time 0. Killing the sequence in the first must stop the second
  // within the same update, while the 50 moves of 1 s stay active after 0.1 s.
  EXPECT_EQ(after, 0);
  EXPECT_EQ(c.tweens.ActiveCount(), 50u);
}

}  // namespace
