// The frame loop on a scripted platform: a demo scene of a sprite, the text
// "确定", a tweened quad and a button; the presented draw list, a click, a
// tap on the world, a notification posted from another thread, and quit.

#include <gtest/gtest.h>

#include <thread>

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

}  // namespace
