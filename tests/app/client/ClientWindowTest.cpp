// The client in a real window (Xvfb under CI): the program's thirty frames
// with the start screen on its screenshot, the start canvas fitted to the
// real window's size, a real click on the start screen's button opening
// the main screen, and the whole flow through a battle and back with the
// input script's clicks as the window's own SDL events, and the autoplay's
// flow, its battle's cards dragged, with the guided battle to its win canvas. The cases of the client
// itself start the script runtime in this process: CTest runs every case in
// a process of its own.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Autoplay.h"
#include "ClientFolders.h"
#include "WholeFlow.h"
#include "app/client/Client.h"
#include "tests/view/support/Pixels.h"
#include "tests/view/support/Programs.h"
#include "tests/view/support/SdlEvents.h"
#include "tests/view/support/Windowed.h"
#include "view/render/ImageCodec.h"
#include "view/ui/Canvas.h"

namespace app {
namespace {

using namespace clienttest;
using view::testing::CountNear;
using view::testing::NearColour;
using view::testing::PixelAt;
using view::testing::Rgba;

// The start screen's colours (data/res/prefab/startappcanvas.json).
constexpr Rgba kBackground{0x1b, 0x2a, 0x44};
constexpr Rgba kTitle{0xf2, 0xe6, 0xc8};
// The main screen's (data/res/prefab/maincanvas.json).
constexpr Rgba kMainBackground{0x23, 0x40, 0x2e};
// The win canvas' (BattleWinSceneCanvas.json).
constexpr Rgba kWinBackground{0x1d, 0x23, 0x29};
// The guided battle's dialogue and pointers, as drawn.
constexpr Rgba kGuideBox{30, 38, 42}, kGuideFigure{0xc9, 0xa2, 0x4a}, kArrow{60, 127, 163},
    kIndicator{255, 209, 64}, kFinger{255, 115, 217};

TEST(ClientWindow, TheProgramShowsTheStartScreenAndStepsItsFacadeEveryFrame) {
  OSTRELLE_REQUIRE_DISPLAY();
  ClientFolders folders;
  const fs::path shot = folders.root() / "start.png";
  const auto run = view::testing::RunCommand(std::string("'") + OSTRELLE_CLIENT + "' --data-dir '" +
                                             folders.data().string() + "' --resources '" +
                                             folders.packaged().string() + "' --frames 30 --screenshot '" +
                                             shot.string() + "' >/dev/null");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folders.LogLines("I StartAppFacade constructed").size(), 1u) << folders.Log();
  EXPECT_EQ(folders.LogLines("I StartAppFacade.OnUpdate ").size(), 30u) << folders.Log();
  EXPECT_EQ(folders.LogLines("E ").size(), 0u) << folders.Log();

  const auto image = view::DecodeImage(view::testing::ReadFile(shot));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 1280);
  ASSERT_EQ(image->height, 720);
  for (const auto& [x, y] : {std::pair{4, 4}, std::pair{1275, 4}, std::pair{4, 715}, std::pair{1275, 715}})
    EXPECT_TRUE(NearColour(*image, x, y, kBackground)) << x << "," << y;
  // The title's glyphs, in their box above the centre.
  int titlePixels = 0;
  for (int y = 250; y < 350; ++y)
    for (int x = 440; x < 840; ++x) titlePixels += NearColour(*image, x, y, kTitle, 24) ? 1 : 0;
  EXPECT_GT(titlePixels, 500) << "no title on the start screen";
}

TEST(ClientWindow, TheStartCanvasFitsTheRealWindowsSize) {
  OSTRELLE_REQUIRE_DISPLAY();
  const struct {
    int width, height;
    float weight;  // 1: by height, 0: by width
  } cases[] = {{2340, 1080, 1}, {1920, 1080, 1}, {1775, 1000, 0}, {1024, 768, 0}};
  ClientFolders folders;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const auto platform = view::MakeSdlPlatform({"ostrelle", {c.width, c.height}, false});
    ASSERT_TRUE(platform);
    ASSERT_EQ(platform->Size().width, c.width);
    ASSERT_EQ(platform->Size().height, c.height);
    ClientSetup setup;
    setup.dataFolder = folders.data();
    setup.resources = folders.packaged();
    Client client(*platform, std::move(setup));
    ASSERT_TRUE(client.Frame());
    EXPECT_EQ(client.StartFailure(), std::nullopt) << folders.Log();
    view::Scene& scene = client.Stage().GetScene();
    const auto* scaler = scene.Get<view::CanvasScaler>(scene.Find("UIRoot"));
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->matchWidthOrHeight, c.weight);
  }
}

TEST(ClientWindow, AClickOnTheStartScreensButtonOpensTheMainScreen) {
  OSTRELLE_REQUIRE_DISPLAY();
  ClientFolders folders;
  const auto platform = view::MakeSdlPlatform({"ostrelle", {1280, 720}, false});
  ASSERT_TRUE(platform);
  ClientSetup setup;
  setup.dataFolder = folders.data();
  setup.resources = folders.packaged();
  Client client(*platform, std::move(setup));
  view::testing::OnlyPushedMouse onlyPushed;
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(client.Frame());
  // "进入游戏", centred 100 pixels below the middle of the window.
  view::testing::PushMouse(SDL_MOUSEMOTION, 640, 460);
  view::testing::PushMouse(SDL_MOUSEBUTTONDOWN, 640, 460);
  view::testing::PushMouse(SDL_MOUSEBUTTONUP, 640, 460);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(client.Frame());
  EXPECT_EQ(folders.LogLines("I MainFacade constructed").size(), 1u) << folders.Log();
  EXPECT_FALSE(client.Stage().GetScene().Find("UIRoot"));
  const auto frame = platform->ReadPixels();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(NearColour(*frame, 4, 4, kMainBackground)) << "the main screen is drawn";
}

TEST(ClientWindow, TheWholeFlowPlaysTheRunnersBattleWithTheScriptsClicksAsWindowEvents) {
  OSTRELLE_REQUIRE_DISPLAY();
  ClientFolders folders;
  const fs::path shot = folders.root() / "end.png";
  CheckWholeFlow(folders, "", &shot);
  // The last frame is the main screen again, drawn in the window.
  const auto image = view::DecodeImage(view::testing::ReadFile(shot));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 640);
  EXPECT_TRUE(NearColour(*image, 4, 4, kMainBackground));
  EXPECT_TRUE(NearColour(*image, 635, 355, kMainBackground));
}

// The whole flow with the mouse in the person's seat: the 3v3's cards
// dragged as window events (their recording's replay gives every digest),
// the guided battle to its win canvas, a screenshot of each step.
TEST(ClientWindow, TheAutoplayDragsTheBattlesCardsClicksThroughTheFlowAndWritesAScreenshotOfEachStep) {
  OSTRELLE_REQUIRE_DISPLAY();
  ClientFolders folders;
  const AutoplayRun run = CheckAutoplay(folders, "", Seat::Mouse);
  // Start, main screen, the battle twice, the result, the main screen again;
  // the guided battle's first prompt, its route, its win canvas, the main
  // screen.
  const struct {
    const char* file;
    std::optional<Rgba> corner;  // the screen's background, where it has a plain one
  } shots[] = {{"1-start.png", kBackground},
               {"2-main.png", kMainBackground},
               {"3-battle.png", {}},
               {"4-battle.png", {}},
               {"5-result.png", {}},
               {"6-main.png", kMainBackground},
               {"7-tutorial-prompt.png", {}},
               {"8-tutorial-route.png", {}},
               {"9-win.png", kWinBackground},
               {"10-main.png", kMainBackground}};
  for (const auto& shot : shots) {
    const auto image = view::DecodeImage(view::testing::ReadFile(run.out / shot.file));
    ASSERT_TRUE(image) << shot.file;
    EXPECT_EQ(image->width, 640) << shot.file;
    EXPECT_EQ(image->height, 360) << shot.file;
    if (shot.corner) {
      EXPECT_TRUE(NearColour(*image, 4, 4, *shot.corner)) << shot.file;
    }
  }
  // The battle's frames differ: the battle moved between them.
  EXPECT_NE(view::testing::ReadFile(run.out / "3-battle.png"), view::testing::ReadFile(run.out / "4-battle.png"));
  // The script assembly's dialogue with the guide's first line at the
  // bottom; on the way to the crystal the route arrow, the ground marker
  // and the finger (data/res/prefab/navhelpcanvas.json, the pointers' views).
  const auto prompt = view::DecodeImage(view::testing::ReadFile(run.out / "7-tutorial-prompt.png"));
  const auto route = view::DecodeImage(view::testing::ReadFile(run.out / "8-tutorial-route.png"));
  ASSERT_TRUE(prompt && route);
  EXPECT_GT(CountNear(*prompt, 50, 250, 590, 350, kGuideBox, 12), 1000) << "the guide's box";
  EXPECT_GT(CountNear(*prompt, 60, 262, 138, 338, kGuideFigure, 12), 1000) << "the guide's figure";
  EXPECT_GT(CountNear(*route, 0, 0, 640, 360, kArrow, 40), 5) << "the route arrow";
  EXPECT_GT(CountNear(*route, 0, 0, 640, 360, kIndicator, 40), 5) << "the ground marker";
  EXPECT_GT(CountNear(*route, 0, 0, 640, 360, kFinger, 40), 5) << "the finger over the crystal";
}

}  // namespace
}  // namespace app
