// The shell's loader on the real view scene: templates instantiated as node
// trees, sprites cut from decoded pictures on the registry's pages (shared
// with the templates' own), the manager route's cache holding nodes, and
// what is refused.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ViewSceneSupport.h"
#include "view/ui/UiImage.h"

namespace {

using app::ObjectHandle;
using app::SimpleLoader;

// Runs SimpleLoader against a real view::Scene through app::ViewObjects, so returned handles can
// be looked up as nodes with names, parents, layers and components. The ShellScene member owns the
// folder, textures, assets and scene and installs the loader and objects in its constructor, which
// leaves SetUp with just the files to write. Synchronous loads answer in the call; asynchronous
// ones arrive in s.Frame(), which steps the routines and then ends the frame for the objects and
// the scene. The log is watched as well, so that a success can be shown to be silent and a failure
// to give one line.
class RealObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    // Four wide and two high, so a swap of width and height would show; 200 is the red value later
    // read back from the page.
    s.WritePicture("res/ui/icon/card_101.png", 4, 2, 200, 40, 40);
    s.root.Write("res/prefab/joystick.json", R"({"template": 1, "root": {"name": "Joystick",
        "components": [{"type": "Image", "sprite": "res/ui/icon/card_101.png:card_101"}],
        "children": [{"name": "knob", "layer": 5}, {"name": "ring"}]}})");
    // Well-formed JSON with a member the template format does not know, so the failure comes from
    // the template's rules and not from parsing.
    s.root.Write("res/prefab/broken.json", R"({"template": 1, "root": {"name": "x", "colour": 3}})");
    s.root.Write("res/ui/icon/fake.png", "not a picture");
    s.root.Write("battleobject/card.json", R"({"template": 1, "root": {"name": "card"}})");
  }
  apptest::LogLines log;
  apptest::ShellScene s;
};

TEST_F(RealObjects, InstantiateGameObjectMakesTheTemplatesTreeAtTheTop) {
  const auto source = SimpleLoader::LoadPrefab("Prefab/Joystick");
  ASSERT_TRUE(source);
  EXPECT_EQ(SimpleLoader::LoadPrefab("prefab/joystick"), source) << "the same bytes are the same template";
  const ObjectHandle a = SimpleLoader::InstantiateGameObject("Prefab/Joystick");
  const ObjectHandle b = SimpleLoader::InstantiateGameObject("Prefab/Joystick");
  ASSERT_TRUE(s.scene.Alive(a) && s.scene.Alive(b));
  EXPECT_NE(a, b);
  EXPECT_EQ(s.scene.Name(a), "Joystick(Clone)");
  // The loader gives the instance no parent, so it stands among the scene's roots.
  EXPECT_FALSE(s.scene.Parent(a));
  EXPECT_EQ(s.scene.Layer(s.scene.Find(a, "knob")), 5);
  EXPECT_TRUE(s.scene.Find(a, "ring"));

  // The template's own sprite and the loader's are one page of the registry.
  const auto* image = s.scene.Get<view::UiImage>(a);
  ASSERT_NE(image, nullptr);
  const auto sprite = SimpleLoader::LoadSprite("UI/Icon/Card_101");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(s.objects->Sprite(*sprite)->page, image->sprite.page);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(RealObjects, ASpriteIsTheWholeDecodedPictureCutAsAsked) {
  const auto plain = SimpleLoader::LoadSprite("UI/Icon/Card_101");
  const auto again = SimpleLoader::LoadSprite("UI/Icon/Card_101");
  // Same picture, another cut: a new sprite handle, while the page check below shows that the
  // decoded pixels are shared.
  const auto other = SimpleLoader::LoadSprite("UI/Icon/Card_101", 32, 0, 0, view::Vec4{1, 2, 3, 4});
  ASSERT_TRUE(plain && again && other);
  EXPECT_EQ(plain, again) << "the same cut of the same picture is one sprite";
  EXPECT_NE(plain, other);
  const auto frame = s.objects->Sprite(*plain);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width, 4.0f);
  EXPECT_EQ(frame->height, 2.0f);
  EXPECT_EQ(frame->pivotX, 0.5f);
  EXPECT_EQ(frame->pivotY, 0.5f);
  EXPECT_EQ(frame->pixelsPerUnit, 100.0f);
  // The border is read back through SpriteCut, as part of the cut that was asked for; 44 on each
  // side is what a call without a cut gets.
  EXPECT_EQ(s.objects->SpriteCut(*plain)->border, (view::Vec4{44, 44, 44, 44}));
  EXPECT_EQ(s.objects->Sprite(*other)->pixelsPerUnit, 32.0f);
  EXPECT_EQ(s.objects->Sprite(*other)->page, frame->page);
  const view::Image* page = s.textures.Get(frame->page);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->rgba[0], 200) << "the picture's own pixels";
  // An empty handle gives no frame, so callers can test the result instead of checking the handle
  // first.
  EXPECT_EQ(s.objects->Sprite(app::SpriteHandle{}), std::nullopt);
}

TEST_F(RealObjects, TheCacheAnswersWithTheSameNodeUntilItIsDestroyed) {
  const ObjectHandle canvas = s.objects->CreateObject("Canvas", false);
  ObjectHandle first, second, third;
  SimpleLoader::LoadAsync("battleobject", "card", canvas, [&](ObjectHandle h) { first = h; });
  s.Frame();
  ASSERT_TRUE(s.scene.Alive(first));
  SimpleLoader::LoadAsync("battleobject", "card", canvas, [&](ObjectHandle h) { second = h; });
  EXPECT_EQ(second, first) << "at once, from the cache";

  // Destroyed directly in the scene, so the loader is not told; it has to notice the dead handle
  // itself at the next request.
  s.scene.Destroy(first);
  s.Frame();  // freed: the slot may be taken by the next node
  SimpleLoader::LoadAsync("battleobject", "card", canvas, [&](ObjectHandle h) { third = h; });
  EXPECT_FALSE(third) << "the destroyed instance is not handed out";
  s.Frame();
  ASSERT_TRUE(s.scene.Alive(third));
  // Must differ even if the new node took the freed slot, or an old handle would come to life
  // again as somebody else's node.
  EXPECT_NE(third, first);
  EXPECT_EQ(s.scene.Name(third), "card(Clone)");
}

TEST_F(RealObjects, TheAsynchronousFormsMakeRealNodesAndSprites) {
  // Three by five, so the height of 5 checked below cannot come from the 4 x 2 card picture.
  s.WritePicture("icons/hero.png", 3, 5, 10, 200, 10);
  const ObjectHandle canvas = s.objects->CreateObject("Canvas", false);
  std::vector<app::SpriteHandle> sprites;
  ObjectHandle copy;
  SimpleLoader::LoadSpriteAsync("icons", "hero", canvas, [&](app::SpriteHandle h) { sprites.push_back(h); });
  SimpleLoader::InstantiateGameObjectAsync("battleobject", "card", [&](ObjectHandle h) { copy = h; });
  SimpleLoader::InstantiateGameObjectAtPositionAndDestoryDelayAsync("battleobject", "card", {1, 2, 3}, 0.5f);
  s.Frame();
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(s.objects->Sprite(sprites[0])->height, 5.0f);
  ASSERT_TRUE(s.scene.Alive(copy));
  // The delayed request returns no handle, so its node is found as a root named card(Clone) other
  // than the copy held by the test. The roots are read anew on each call, which lets the same
  // check see the node disappear.
  const auto cards = [&] {
    std::vector<ObjectHandle> found;
    for (ObjectHandle root : s.scene.Roots())
      if (s.scene.Name(root) == "card(Clone)" && root != copy) found.push_back(root);
    return found;
  };
  ASSERT_EQ(cards().size(), 1u);
  EXPECT_EQ(s.scene.LocalPosition(cards()[0]), (view::Vec3{1, 2, 3}));
  s.Frame(0.3);
  EXPECT_EQ(cards().size(), 1u);
  // The second 0.3 s brings the total past the delay of 0.5 s. Frame ends the scene's frame after
  // the routines, so the node is gone by the time it returns.
  s.Frame(0.3);
  EXPECT_TRUE(cards().empty()) << "gone after its delay";
  EXPECT_TRUE(s.scene.Alive(copy));
}

TEST_F(RealObjects, ALoadWithoutParentMakesNoNode) {
  // Compared with the count before the call and not with zero, so nodes the scene already holds do
  // not matter.
  const std::size_t before = s.scene.NodeCount();
  int called = 0;
  SimpleLoader::LoadAsync("battleobject", "card", {}, [&](ObjectHandle) { ++called; });
  s.Frame();
  EXPECT_EQ(called, 0);
  EXPECT_EQ(s.scene.NodeCount(), before);
  EXPECT_EQ(SimpleLoader::CachedCount(), 0u);
}

TEST_F(RealObjects, WhatDoesNotReadIsOneLineAndNothingIsMade) {
  const std::size_t before = s.scene.NodeCount();
  // The loads run while this table is being built, in the order of its rows, so line i of the log
  // belongs to row i.
  const struct {
    const char* what;
    bool made;
    const char* line;
  } cases[] = {
      {"broken template", bool(SimpleLoader::InstantiateGameObject("Prefab/Broken")), "is no object template"},
      {"a file that is no picture", bool(SimpleLoader::LoadSprite("UI/Icon/Fake")), "is no image"},
  };
  // This must stop the test on a mismatch, because the loop below indexes the log by row.
  ASSERT_EQ(log.lines.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_FALSE(cases[i].made) << cases[i].what;
    EXPECT_NE(log.lines[i].find(cases[i].line), std::string::npos) << log.lines[i];
  }
  EXPECT_NE(log.lines[0].find("root: unknown member \"colour\""), std::string::npos) << "says where: " << log.lines[0];
  EXPECT_EQ(s.scene.NodeCount(), before);
}

}  // namespace
