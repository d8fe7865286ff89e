// Floating texts on the battle screen's objects, on a fake clock: hit
// numbers fly 0.8 s and park at the invalid position, their pools grow only
// while every number is busy and stop at their cap; free texts go when
// their tween ends; one image tip at a time; Clear in mid-flight leaves
// nothing behind, and late tweens and loads find nothing to touch.

#include <gtest/gtest.h>

#include <string>

#include "view/anim/Tweens.h"
#include "view/assets/Assets.h"
#include "view/assets/AsyncLoads.h"
#include "view/battle/float/FloatBody.h"
#include "view/battle/float/FloatText.h"
#include "view/battle/float/FloatTexts.h"
#include "view/battle/screen/BattleOverlays.h"
#include "view/render/Textures.h"
#include "view/scene/Scene.h"
#include "view/ui/Text.h"
#include "view/ui/UiImage.h"

namespace {

using HotFix_Common::FloatText;
using view::NodeHandle;
using view::battle::FloatTexts;

class FloatTextsTest : public ::testing::Test {
 protected:
  FloatTextsTest() {
    canvas = scene.Create("Canvas");
    scene.SetLayer(canvas, 5);
  }

  // One rendered frame of `seconds`: loads, components, tweens, frees.
  void Frame(float seconds = 1.0f / 60) {
    loads.Update();
    scene.Update(seconds);
    tweens.Update(seconds);
    scene.EndFrame();
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) Frame();
  }
  FloatText* Number(NodeHandle n) { return scene.Get<FloatText>(n); }
  std::string TextOf(NodeHandle n) {
    const auto* text = scene.Get<view::Text>(scene.Find(n, "Canvas/Text"));
    return text ? text->GetText() : "?";
  }

  view::Scene scene;
  view::TextureRegistry textures;
  view::Assets assets{OSTRELLE_BUILD_DIR, textures};
  view::AsyncLoads loads{assets, scene};
  view::Tweens tweens{scene};
  NodeHandle canvas;
  FloatTexts texts{scene,
                   tweens,
                   loads,
                   {view::battle::BattleOverlays::kTemplates, "assets/battle"},
                   [this] { return canvas; },
                   [] { return 720; },
                   7};
};

TEST_F(FloatTextsTest, AHitNumberFliesForPointEightSecondsThenParks) {
  texts.Show("FloatTextDamage", -35, {1, 2, 3});
  Frame();  // the instance arrives and flies
  const auto pool = texts.Pool("FloatTextDamage");
  ASSERT_EQ(pool.size(), 1u);
  FloatText* number = Number(pool[0]);
  ASSERT_NE(number, nullptr);
  EXPECT_FALSE(number->Free());
  EXPECT_EQ(TextOf(pool[0]), "-35");
  EXPECT_NEAR(scene.LocalScale(pool[0]).x, 0.5f, 0.05f);
  Run(0.3f);
  // Pushed up (the push is at least 200 upward), not parked.
  EXPECT_GT(scene.WorldPosition(pool[0]).y, 2.0f);
  EXPECT_FALSE(number->Free());
  Run(0.45f);  // 0.77 s in
  EXPECT_FALSE(number->Free());
  Run(0.06f);  // past 0.8 s
  EXPECT_TRUE(number->Free());
  const view::Vec3 parked = scene.WorldPosition(pool[0]);
  EXPECT_FLOAT_EQ(parked.x, 1000);
  EXPECT_FLOAT_EQ(parked.y, -15);
  EXPECT_FLOAT_EQ(parked.z, 0);
  EXPECT_FLOAT_EQ(scene.LocalScale(pool[0]).x, 1);
  Run(0.5f);  // parked numbers stay put (kinematic again)
  EXPECT_FLOAT_EQ(scene.WorldPosition(pool[0]).y, -15);
}

TEST_F(FloatTextsTest, PoolsGrowWhileEveryNumberIsBusyAndStopAtTheirCap) {
  for (int i = 0; i < 3; ++i) texts.Show("FloatText1", i, {0, 0, 0});
  Frame();
  ASSERT_EQ(texts.Pool("FloatText1").size(), 3u) << "three in flight at once, three instances";
  Run(1);
  texts.Show("FloatText1", 12, {0, 0, 0});  // a free one is taken: no new instance
  Frame();
  const auto pool = texts.Pool("FloatText1");
  ASSERT_EQ(pool.size(), 3u);
  EXPECT_EQ(TextOf(pool[0]), "12");
  EXPECT_FALSE(Number(pool[0])->Free());
  EXPECT_TRUE(Number(pool[1])->Free());
  // Busy beyond the cap: the pool stops growing and the extra numbers are dropped.
  for (int i = 0; i < FloatTexts::kPoolCap + 10; ++i) texts.Show("FloatText0", i, {0, 0, 0});
  Frame();
  EXPECT_EQ(texts.Pool("FloatText0").size(), 0u) << "an unknown template makes its pool and shows nothing";
  for (int i = 0; i < FloatTexts::kPoolCap + 10; ++i) texts.Show("FloatTextDamage", i, {0, 0, 0});
  Frame();
  EXPECT_EQ(texts.Pool("FloatTextDamage").size(), static_cast<std::size_t>(FloatTexts::kPoolCap));
}

TEST_F(FloatTextsTest, FreeTextsGoWhenTheirTweenEndsUpToTheirCap) {
  texts.ShowText("暴击", {0, 1, 0}, 1, 0.5f, 0, 1);
  Frame();
  ASSERT_EQ(texts.FreeTextCount(), 1u);
  Run(0.4f);
  EXPECT_EQ(texts.FreeTextCount(), 1u);
  Run(0.2f);
  EXPECT_EQ(texts.FreeTextCount(), 0u) << "destroyed when its 0.5 s tween ended";
  for (int i = 0; i < FloatTexts::kFreeTextCap + 5; ++i) texts.ShowText("x", {0, 0, 0}, 1, 1, 1, 1);
  Frame();
  EXPECT_EQ(texts.FreeTextCount(), static_cast<std::size_t>(FloatTexts::kFreeTextCap));
  Run(0.6f);
  EXPECT_EQ(texts.LiveObjects(), 0u);
}

TEST_F(FloatTextsTest, OneImageTipAtATimeAndASecondIsDropped) {
  texts.ShowImageTips("bt_tips_1");
  const NodeHandle tip = scene.Find(canvas, "Tips_bt_tips_1");
  ASSERT_TRUE(tip);
  EXPECT_TRUE(texts.TipsFlying());
  EXPECT_FLOAT_EQ(scene.LocalPosition(tip).y, 180);  // a quarter of 720
  EXPECT_FLOAT_EQ(scene.LocalScale(tip).x, 1.5f);
  Run(0.5f);
  EXPECT_EQ(texts.Tip("bt_tips_1"), tip) << "kept once its picture is in";
  EXPECT_TRUE(scene.Get<view::UiImage>(tip)->enabled);
  texts.ShowImageTips("bt_tips_5");
  EXPECT_FALSE(scene.Find(canvas, "Tips_bt_tips_5")) << "dropped, not queued";
  Run(1.0f);  // risen by 20 over its second
  EXPECT_NEAR(scene.LocalPosition(tip).y, 200, 0.01f);
  Run(0.55f);
  EXPECT_FALSE(texts.TipsFlying()) << "a tip lasts 2 s";
  texts.ShowImageTips("bt_tips_5");
  EXPECT_TRUE(scene.Find(canvas, "Tips_bt_tips_5"));
}

TEST_F(FloatTextsTest, ClearInMidFlightLeavesNothingBehind) {
  const std::size_t before = scene.NodeCount();
  texts.Show("FloatTextDamage", -7, {0, 0, 0});
  texts.ShowText("miss", {0, 0, 0}, 1, 1, 1, 1);
  Frame();
  texts.Show("FloatText1", 5, {0, 0, 0});  // still on its way at the Clear
  texts.ShowImageTips("bt_tips_2");
  Run(0.3f);
  texts.Show("FloatText1", 6, {0, 0, 0});
  ASSERT_GT(texts.LiveObjects(), 0u);
  texts.Clear();
  EXPECT_FALSE(texts.TipsFlying()) << "the flight of a tip whose scene went is over";
  EXPECT_EQ(texts.LiveObjects(), 0u);
  Run(3);  // late loads and tweens find nothing
  scene.EndFrame();
  EXPECT_EQ(scene.NodeCount(), before);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  // The next battle starts afresh.
  texts.ShowImageTips("bt_tips_2");
  EXPECT_TRUE(texts.TipsFlying());
}

TEST_F(FloatTextsTest, ANumberDestroyedInFlightIsForgotten) {
  texts.Show("FloatTextDamage", -1, {0, 0, 0});
  Frame();
  const NodeHandle number = texts.Pool("FloatTextDamage").at(0);
  Run(0.2f);
  scene.Destroy(number);
  Run(1);  // its sequence and its end do nothing
  EXPECT_TRUE(texts.Pool("FloatTextDamage").empty());
  texts.Show("FloatTextDamage", -2, {0, 0, 0});
  Frame();
  ASSERT_EQ(texts.Pool("FloatTextDamage").size(), 1u);
  EXPECT_EQ(TextOf(texts.Pool("FloatTextDamage")[0]), "-2");
}

}  // namespace
