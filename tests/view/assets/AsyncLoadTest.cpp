// Loads that complete frames later: timing, failures, owners that go away,
// and a node destroyed while a load and a tween on it are in flight.

#include <gtest/gtest.h>

#include "tests/view/assets/AssetTestSupport.h"
#include "view/anim/Tweens.h"
#include "view/assets/AsyncLoads.h"
#include "view/scene/SpriteRenderer.h"

namespace {

using view::NodeHandle;
using view::SpriteFrame;

// Queues asynchronous loads against a small asset tree and steps them with explicit loads.Update()
// calls, so a test decides on which frame a callback may run. The fixture writes one image and one
// prefab that refers to it; assets reads them from root, and loads joins assets to scene. The
// tests count callbacks, pending loads, log lines and nodes to pin down when a load completes,
// what it hands over on failure, and that it ends without a callback once its owner or parent is
// destroyed.
class Loads : public viewtest::AssetRoot {
 protected:
  Loads() {
    // The width of 16 is read back from the instantiated sprite in the first test, which proves
    // that the prefab's sprite reference reached this image.
    WriteImage("images/battle/bt_tips_1.png", 16, 8);
    Write("prefab/battle/huixue-1.json",
          R"({"template": 1, "root": {"name": "huixue-1", "components": [{"type": "Sprite", "sprite": "images/battle:bt_tips_1"}]}})");
  }
  // Members are built in declaration order and destroyed in reverse: textures must come before
  // assets, and assets and scene before loads, because the later initialisers take the earlier
  // members.
  view::TextureRegistry textures;
  view::Assets assets{root, textures};
  view::Scene scene;
  view::AsyncLoads loads{assets, scene};
};

TEST_F(Loads, ARequestCompletesAtTheDrainDelayFramesAfterTheNext) {
  for (int delay : {0, 2}) {
    loads.delayFrames = delay;
    int done = 0;
    NodeHandle made;
    loads.InstantiateAsync("prefab/battle", "huixue-1", {}, [&](NodeHandle n) {
      ++done;
      made = n;
    });
    EXPECT_EQ(done, 0) << "never within the call";
    // Runs delay + 1 times and checks before every Update() that nothing has arrived: delay 0
    // completes in the first call, delay 2 in the third.
    for (int frame = 0; frame <= delay; ++frame) {
      EXPECT_EQ(done, 0) << "delay " << delay << " frame " << frame;
      loads.Update();
    }
    EXPECT_EQ(done, 1) << "delay " << delay;
    ASSERT_TRUE(made);
    EXPECT_EQ(scene.Name(made), "huixue-1");
    EXPECT_EQ(scene.Get<view::SpriteRenderer>(made)->sprite.width, 16);
  }
  EXPECT_EQ(loads.Pending(), 0u);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Loads, ALoadMadeByACompletionWaitsForTheNextDrain) {
  int first = 0, second = 0;
  loads.LoadTextAsync("prefab/battle", "huixue-1", {}, [&](std::optional<std::string> text) {
    // 1 means a result, -1 a callback with nothing and 0 no callback yet, so a failed load cannot
    // pass for one still waiting.
    first = text ? 1 : -1;
    // Requested while Update() is running this callback. second must still be 0 when that call
    // returns, so a chain of loads advances one step per frame.
    loads.LoadSpriteAsync("images/battle", "bt_tips_1", {}, [&](std::optional<SpriteFrame> s) { second = s ? 1 : -1; });
  });
  loads.Update();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  loads.Update();
  EXPECT_EQ(second, 1);
}

TEST_F(Loads, AFailedLoadCallsBackWithNothingAndLogsOneLine) {
  int calls = 0;
  bool emptyNode = false, noSprite = false, noText = false;
  loads.InstantiateAsync("prefab/battle", "missing", {}, [&](NodeHandle n) {
    ++calls;
    emptyNode = !n;
  });
  loads.LoadSpriteAsync("images/battle", "bt_tips_9", {}, [&](std::optional<SpriteFrame> s) {
    ++calls;
    noSprite = !s;
  });
  loads.LoadTextAsync("nowhere", "x", {}, [&](std::optional<std::string> t) {
    ++calls;
    noText = !t;
  });
  loads.Update();
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(emptyNode && noSprite && noText);
  // Comparing the whole list fixes both the order, which is that of the requests, and the count: a
  // failure that logged twice would fail here.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                        "assets: asset missing is missing from bundle prefab/battle",
                        "assets: image images/battle/bt_tips_9: asset bt_tips_9 is missing from bundle images/battle",
                        "assets: bundle nowhere is missing"}));
}

TEST_F(Loads, ALoadWhoseOwnerOrParentIsGoneEndsSilently) {
  const NodeHandle owner = scene.Create("Tips_bt_tips_1");
  const NodeHandle parent = scene.Create("unit");
  int calls = 0;
  loads.LoadSpriteAsync("images/battle", "bt_tips_1", owner, [&](std::optional<SpriteFrame>) { ++calls; });
  loads.InstantiateAsync("prefab/battle", "huixue-1", parent, [&](NodeHandle) { ++calls; });
  // This load could only fail, and it has no parent; the trailing owner argument alone ties it to
  // a node.
  loads.InstantiateAsync("prefab/battle", "missing", {}, [&](NodeHandle) { ++calls; }, owner);
  scene.Destroy(owner);
  scene.Destroy(parent);
  // Counted after Destroy() but before EndFrame(), when the two doomed nodes are still included.
  // They go at the end of the frame, hence before - 2; one prefab node made by mistake would give
  // before - 1.
  const std::size_t before = scene.NodeCount();
  loads.Update();
  scene.EndFrame();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Lines().empty()) << "not even the failure is logged: nobody waits for it";
  EXPECT_EQ(scene.NodeCount(), before - 2) << "nothing instantiated";
  EXPECT_FALSE(textures.Find("images/battle/bt_tips_1")) << "nothing loaded";
}

// The floating tip: its picture loads while it fades in; the unit it stands
// for is destroyed before either ends. Both end silently (run this in the
// sanitizer build too: no callback may touch the freed node).
TEST_F(Loads, ANodeDestroyedWhileALoadAndATweenAreInFlight) {
  view::Tweens tweens(scene);
  const NodeHandle tip = scene.Create("Tips_bt_tips_1");
  auto* sprite = scene.Add<view::SpriteRenderer>(tip);
  sprite->colour.a = 0;
  int arrived = 0, faded = 0;
  // With a delay of 1 the load would complete in the second Update(), at frame 1. The node is
  // destroyed just before that call, so the load is still pending when its owner goes.
  loads.delayFrames = 1;
  loads.LoadSpriteAsync("images/battle", "bt_tips_1", tip, [&](std::optional<SpriteFrame> s) {
    ++arrived;
    scene.Get<view::SpriteRenderer>(tip)->sprite = *s;
  });
  tweens.Sequence()
      .Append(tweens.Fade(tip, 1, 0.5f))
      .Append(tweens.MoveY(tip, 20, 1))
      .AppendCallback([&] { ++faded; })
      .OnComplete([&] { ++faded; });

  // 60 steps of 1/30 s make 2 s, longer than the 0.5 s fade and the 1 s move together, so a
  // sequence that outlived its node would have had time to reach both callbacks.
  for (int frame = 0; frame < 60; ++frame) {
    if (frame == 1) scene.Destroy(tip);
    loads.Update();
    scene.Update(1.0f / 30);
    tweens.Update(1.0f / 30);
    scene.EndFrame();
  }
  // The slot is reused by a new node: neither late arrival may reach it.
  const NodeHandle next = scene.Create("next");
  scene.Add<view::SpriteRenderer>(next);
  for (int frame = 0; frame < 5; ++frame) {
    loads.Update();
    tweens.Update(1.0f / 30);
  }
  EXPECT_EQ(arrived, 0);
  EXPECT_EQ(faded, 0);
  EXPECT_EQ(loads.Pending(), 0u);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  EXPECT_FLOAT_EQ(scene.Get<view::SpriteRenderer>(next)->colour.a, 1);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
