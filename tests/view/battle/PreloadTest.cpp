// The battle's preloader: completion reported at once, and the pool of
// parked magic objects (out of sight on the parked layer, silent, one per
// name).

#include <gtest/gtest.h>

#include "view/battle/preload/LoadPreloadRes.h"
#include "view/battle/preload/SoundSource.h"
#include "view/scene/Scene.h"

namespace {

using HotFix_Common::LoadPreloadRes;

TEST(Preload, ReportsCompletionWithinTheCall) {
  view::Scene scene;
  LoadPreloadRes& preload = LoadPreloadRes::Instance(scene);
  EXPECT_EQ(&LoadPreloadRes::Instance(scene), &preload) << "one instance per scene";
  std::vector<float> heard;
  preload.InitMagic([&](float v) { heard.push_back(v); });
  EXPECT_EQ(heard, std::vector<float>{1.0f});
  EXPECT_TRUE(scene.Find("CacheManager")) << "the holder is made";
  preload.LoadNext([&](float v) { heard.push_back(v); });
  EXPECT_EQ(heard, (std::vector<float>{1.0f, 1.0f}));
  preload.LoadNext({});  // no callback: nothing to tell
  preload.InitMagic({});
  EXPECT_EQ(scene.Roots().size(), 2u) << "a second start makes no second holder";
}

TEST(Preload, ParksAnObjectOutOfSightAndSilentUntilTaken) {
  view::Scene scene;
  LoadPreloadRes& preload = LoadPreloadRes::Instance(scene);
  preload.InitMagic({});
  const view::NodeHandle effect = scene.Create("fire");
  const view::NodeHandle child = scene.Create("sparks", effect);
  scene.SetLocalPosition(effect, {3, 0, 4});
  auto* crackle = scene.Add<view::battle::SoundSource>(child);

  preload.CacheMagic("fire_skin", effect);
  EXPECT_EQ(scene.Parent(effect), scene.Find("CacheManager"));
  EXPECT_EQ(scene.WorldPosition(effect), LoadPreloadRes::InvalidPosition);
  EXPECT_EQ(scene.Layer(effect), LoadPreloadRes::kParkedLayer);
  EXPECT_EQ(scene.Layer(child), LoadPreloadRes::kParkedLayer) << "with its children";
  EXPECT_TRUE(crackle->mute);

  // A second object under the same name is not taken: it stays where its
  // owner left it.
  const view::NodeHandle other = scene.Create("fire2");
  scene.SetLocalPosition(other, {1, 2, 3});
  preload.CacheMagic("fire_skin", other);
  EXPECT_FALSE(scene.Parent(other));
  EXPECT_EQ(scene.WorldPosition(other), (view::Vec3{1, 2, 3}));

  EXPECT_EQ(preload.GetCachedMagic("fire_skin"), effect);
  EXPECT_FALSE(preload.GetCachedMagic("fire_skin")) << "taken once";
  EXPECT_FALSE(preload.GetCachedMagic("ice_skin"));
  preload.CacheMagic("fire_skin", other);
  EXPECT_EQ(scene.Parent(other), scene.Find("CacheManager")) << "the name is free again";
}

TEST(Preload, NothingIsParkedWithoutAnObjectOrAHolder) {
  view::Scene scene;
  LoadPreloadRes& preload = LoadPreloadRes::Instance(scene);
  const view::NodeHandle effect = scene.Create("fire");
  preload.CacheMagic("fire_skin", effect);  // no holder before InitMagic
  EXPECT_FALSE(scene.Parent(effect));
  preload.InitMagic({});
  preload.CacheMagic("gone", view::NodeHandle{});
  EXPECT_TRUE(preload.CachedMagicList.empty());
  // A parked object destroyed by someone else leaves its name free.
  preload.CacheMagic("fire_skin", effect);
  scene.Destroy(effect);
  scene.EndFrame();
  EXPECT_FALSE(preload.GetCachedMagic("fire_skin"));
}

}  // namespace
