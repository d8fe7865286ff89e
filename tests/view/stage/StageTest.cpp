// The frame loop on a scripted platform: a demo scene of a sprite, the text
// "确定", a tweened quad and a button; the presented draw list, a click, a
// tap on the world, a notification posted from another thread, quit, and a
// node that destroys itself while its picture loads and its tweens run.

#include <gtest/gtest.h>

#include <thread>

#include "tests/view/assets/AssetTestSupport.h"
#include "tests/view/support/FakeFont.h"
#include "tests/view/support/Input.h"
#include "view/platform/NullPlatform.h"
#include "view/scene/Camera.h"
#include "view/scene/SpriteRenderer.h"
#include "view/stage/Stage.h"
#include "view/ui/Button.h"
#include "view/ui/Canvas.h"
#include "view/ui/RectTransform.h"
#include "view/ui/Text.h"
#include "view/ui/UiImage.h"

namespace {

using view::InputKind;
using view::NodeHandle;
using viewtest::Pointer;

struct Watcher : view::Mediator {
  Watcher() : Mediator("Watcher") {}
  std::vector<std::string> ListNotificationInterests() const override { return {"GAME_START"}; }
  void HandleNotification(const view::Notification&) override {
    ++seen;
    thread = std::this_thread::get_id();
  }
  int seen = 0;
  std::thread::id thread;
};

struct Demo {
  view::NullPlatform platform{{}, 1.0 / 64};  // a step exact in binary
  view::NotificationBus bus;
  view::TextureRegistry textures;
  view::Assets assets{".", textures};
  viewtest::FakeFont font;
  view::Stage stage{platform, bus, assets, &font};
  view::Scene& scene = stage.GetScene();
  NodeHandle quad, button;
  int clicks = 0;

  Demo() {
    const NodeHandle camera = scene.Create("Main Camera");
    scene.Add<view::Camera>(camera)->clearColour = true;
    scene.SetLocalPosition(camera, {0, 10, -10});
    scene.SetLocalEulerAngles(camera, {45, 0, 0});
    const NodeHandle sprite = scene.Create("sprite");
    auto* s = scene.Add<view::SpriteRenderer>(sprite);
    s->sprite.page = view::TextureId{3};
    s->sprite.width = s->sprite.height = 100;
    quad = scene.Create("quad");
    scene.SetLocalPosition(quad, {-3, 0, 0});
    auto* q = scene.Add<view::SpriteRenderer>(quad);
    q->size = {1, 1};
    q->colour = {1, 0, 0, 1};
    stage.GetTweens().LocalMove(quad, {3, 0, 0}, 1).SetEase(view::Ease::Linear);

    const NodeHandle canvas = scene.Create("Canvas");
    scene.Add<view::Canvas>(canvas);
    button = scene.Create("btnOk", canvas);
    auto* rt = scene.Add<view::RectTransform>(button);
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->sizeDelta = {200, 60};
    scene.SetLocalPosition(button, {540, -600, 0});
    scene.Add<view::UiImage>(button)->sprite.page = view::TextureId{4};
    scene.Add<view::Button>(button)->AddListener([this] { ++clicks; });
    const NodeHandle label = scene.Create("Text", button);
    auto* lrt = scene.Add<view::RectTransform>(label);
    lrt->anchorMin = {0, 0};
    lrt->anchorMax = {1, 1};
    lrt->sizeDelta = {0, 0};
    auto* text = scene.Add<view::Text>(label, "确定");
    text->style.size = 20;
    text->style.align = view::TextAlign::MiddleCenter;
  }
  bool Frame() {
    platform.Step();
    return stage.Frame();
  }
};

TEST(Stage, ADemoSceneIsPresentedAsItsDrawList) {
  Demo d;
  ASSERT_TRUE(d.Frame());  // the first frame has no time step
  for (int i = 0; i < 32; ++i) ASSERT_TRUE(d.Frame());
  EXPECT_FLOAT_EQ(d.stage.DeltaTime(), 1.0f / 64);
  EXPECT_EQ(d.platform.Frames(), 33);

  const view::DrawList& list = d.platform.LastList();
  ASSERT_EQ(list.cameras.size(), 2u);
  struct Row {
    int camera;
    std::uint32_t texture;
    float x0, x1;  // the first and second corners' x
  };
  const Row rows[] = {
      {0, 3, -0.5f, 0.5f},     // the sprite, 1 x 1 at the origin
      {0, 0, -0.5f, 0.5f},     // the quad, half way from -3 to 3
      {1, 4, 540, 740},        // the button
      {1, 7, 630, 640},        // "确": 10 pixels wide, the pair centred on 640
      {1, 7, 640, 650},        // "定"
  };
  ASSERT_EQ(list.items.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(list.items[i].camera, rows[i].camera) << i;
    EXPECT_EQ(list.items[i].texture.value, rows[i].texture) << i;
    EXPECT_NEAR(list.items[i].quad.corner[0].x, rows[i].x0, 1e-3) << i;
    EXPECT_NEAR(list.items[i].quad.corner[1].x, rows[i].x1, 1e-3) << i;
  }
  EXPECT_EQ(list.items[1].colour, (view::Color{1, 0, 0, 1}));
  EXPECT_EQ(d.stage.LastStats().quads, 5);
  EXPECT_EQ(d.stage.LastStats().drawCalls, 4) << "the two glyphs share their page";
}

TEST(Stage, InputReachesTheUiFirstAndTheWorldWithWhetherTheUiTookIt) {
  Demo d;
  std::vector<std::pair<InputKind, bool>> world;
  d.stage.onInput = [&](const view::InputEvent& e, bool overUi) { world.emplace_back(e.kind, overUi); };
  d.Frame();
  for (const auto& e : {Pointer(InputKind::PointerDown, 0, 600, 620), Pointer(InputKind::PointerUp, 0, 601, 621),
                        Pointer(InputKind::PointerDown, 1, 100, 100), Pointer(InputKind::PointerUp, 1, 100, 100)})
    d.platform.Push(e);
  d.Frame();
  EXPECT_EQ(d.clicks, 1);
  EXPECT_EQ(world, (std::vector<std::pair<InputKind, bool>>{{InputKind::PointerDown, true},
                                                            {InputKind::PointerUp, true},
                                                            {InputKind::PointerDown, false},
                                                            {InputKind::PointerUp, false}}));
}

TEST(Stage, ANotificationFromAnotherThreadArrivesInTheNextFrameAndQuitEndsTheLoop) {
  Demo d;
  auto watcher = std::make_shared<Watcher>();
  d.bus.RegisterMediator(watcher);
  std::thread([&] { d.bus.SendNotification("GAME_START"); }).join();
  EXPECT_EQ(watcher->seen, 0);
  ASSERT_TRUE(d.Frame());
  EXPECT_EQ(watcher->seen, 1);
  EXPECT_EQ(watcher->thread, std::this_thread::get_id());

  const int presented = d.platform.Frames();
  view::InputEvent quit;
  quit.kind = InputKind::Quit;
  d.platform.Push(quit);
  EXPECT_FALSE(d.Frame());
  EXPECT_EQ(d.platform.Frames(), presented) << "nothing drawn after quit";
}

// Destroys its node in its first update, in the middle of the stage's frame.
struct SelfDestruct : view::Component {
  void OnUpdate(float) override { GetScene().Destroy(Node()); }
};

class StageLoads : public viewtest::AssetRoot {
 protected:
  StageLoads() {
    WriteImage("images/battle/bt_tips_1.png", 16, 8);
    Write("prefab/battle/tips.json", R"({"template": 1, "root": {"name": "tips"}})");
  }
  view::NullPlatform platform;
  view::NotificationBus bus;
  view::TextureRegistry textures;
  view::Assets assets{root, textures};
  view::Stage stage{platform, bus, assets, nullptr};
  bool Frame() {
    platform.Step();
    return stage.Frame();
  }
};

// The floating tip of a unit: its picture and a child load, it fades in and
// rises; the unit goes in the frame after they were asked for. Nothing
// arrives late, not even at a new node in the freed slot (the sanitizer
// build runs this too).
TEST_F(StageLoads, ANodeDestroyedWhileItsLoadsAndTweensAreInFlightEndsThemSilently) {
  view::Scene& scene = stage.GetScene();
  const NodeHandle tip = scene.Create("Tips_bt_tips_1");
  scene.Add<view::SpriteRenderer>(tip)->colour.a = 0;
  int arrived = 0, tweened = 0;
  stage.Loads().delayFrames = 2;
  stage.Loads().LoadSpriteAsync("images/battle", "bt_tips_1", tip, [&](std::optional<view::SpriteFrame> s) {
    ++arrived;
    scene.Get<view::SpriteRenderer>(tip)->sprite = *s;
  });
  stage.Loads().InstantiateAsync("prefab/battle", "tips", tip, [&](NodeHandle) { ++arrived; });
  auto& tweens = stage.GetTweens();
  tweens.Sequence()
      .Append(tweens.Fade(tip, 1, 0.1f))
      .Append(tweens.MoveY(tip, 2, 0.5f))
      .AppendCallback([&] { ++tweened; })
      .OnComplete([&] { ++tweened; });
  tweens.Scale(tip, {2, 2, 2}, 0.3f).OnComplete([&] { ++tweened; });
  ASSERT_TRUE(Frame());
  scene.Add<SelfDestruct>(tip);
  ASSERT_TRUE(Frame());
  EXPECT_FALSE(scene.Alive(tip));

  const NodeHandle next = scene.Create("next");
  ASSERT_EQ(next.index, tip.index) << "the freed slot is taken again";
  scene.Add<view::SpriteRenderer>(next)->colour.a = 0.25f;
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(Frame());
  EXPECT_EQ(arrived, 0);
  EXPECT_EQ(tweened, 0);
  EXPECT_EQ(stage.Loads().Pending(), 0u);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  EXPECT_FLOAT_EQ(scene.Get<view::SpriteRenderer>(next)->colour.a, 0.25f);
  EXPECT_EQ(scene.LocalPosition(next), (view::Vec3{0, 0, 0}));
  EXPECT_EQ(scene.NodeCount(), 1u);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
