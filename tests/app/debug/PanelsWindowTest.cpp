// The panels' tools in a real window (Xvfb in CI), worked with mouse input
// pushed into SDL's own queue: a drag along the field-of-view slider moves
// the camera and its label says so; a click on the poison ring's box flips
// the flag; the tools' box is drawn with its label's glyphs.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/debug/DebugOverlay.h"
#include "battle/GameData.h"
#include "tests/view/support/Pixels.h"
#include "tests/view/support/SdlEvents.h"
#include "tests/view/support/Windowed.h"
#include "view/bus/NotificationBus.h"
#include "view/platform/Platform.h"
#include "view/scene/Camera.h"
#include "view/scene/FollowCamera.h"
#include "view/stage/Stage.h"
#include "view/text/TextLayout.h"

namespace {

using HotFix_Common::GameData;
using view::testing::PushMouse;

TEST(PanelsWindow, TheToolsAnswerRealMouseInputInAWindow) {
  OSTRELLE_REQUIRE_DISPLAY();
  auto platform = view::MakeSdlPlatform(view::PlatformOptions{"debug panels", {1280, 720}, false});
  ASSERT_TRUE(platform) << "a display is set but no window opens";
  view::testing::OnlyPushedMouse onlyPushed;
  view::TextureRegistry textures;
  view::Assets assets(".", textures);
  std::unique_ptr<view::Font> font = view::Font::Load(view::Font::DefaultPath(), textures);
  ASSERT_TRUE(font) << view::Font::DefaultPath();
  view::NotificationBus bus;
  view::Stage stage(*platform, bus, assets, font.get());
  view::Scene& scene = stage.GetScene();
  const view::NodeHandle camera = scene.Create("Main Camera");
  scene.Add<view::Camera>(camera)->fieldOfView = 40;
  scene.Add<view::FollowCamera>(camera)->offset = {0, 21, -16};
  GameData::g_bPoisonRingShow = false;

  app::DebugOverlayOptions options;
  options.battleCamera = camera;
  app::DebugOverlay overlay(scene, std::move(options));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(stage.Frame());
  ASSERT_EQ(overlay.Snapshot()["DebugCameraFieldOfView"], "视野：40");

  // A tool's rectangle in window pixels (y down): left, right and middle height.
  struct Span {
    int left, right, y;
  };
  auto span = [&](const char* tool) {
    const view::NodeHandle n = scene.Find(overlay.Root(), std::string("Screen/DebugTools/") + tool);
    EXPECT_TRUE(n) << tool;
    const view::Vec3 p = scene.WorldPosition(n);
    const view::UiRect* rect = scene.GetUiRect(n);
    if (!rect) return Span{0, 0, 0};
    const float left = p.x - rect->pivot.x * rect->size.x;
    const float y = 720 - p.y + (rect->pivot.y - 0.5f) * rect->size.y;
    return Span{static_cast<int>(left), static_cast<int>(left + rect->size.x), static_cast<int>(y)};
  };
  auto frames = [&] {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(stage.Frame());
  };

  // 10..90 along the slider: three quarters is 70.
  const Span fov = span("DebugCameraFieldOfView");
  PushMouse(SDL_MOUSEBUTTONDOWN, fov.left + 2, fov.y);
  PushMouse(SDL_MOUSEMOTION, fov.left + (fov.right - fov.left) * 3 / 4, fov.y);
  PushMouse(SDL_MOUSEBUTTONUP, fov.left + (fov.right - fov.left) * 3 / 4, fov.y);
  frames();
  const float moved = scene.Get<view::Camera>(camera)->fieldOfView;
  EXPECT_NEAR(moved, 70, 1.5);
  EXPECT_EQ(overlay.Snapshot()["DebugCameraFieldOfView"].get<std::string>().rfind("视野：", 0), 0u);
  EXPECT_NE(overlay.Snapshot()["DebugCameraFieldOfView"], "视野：40");

  const Span toggle = span("DebugPoisonRingToggle");
  PushMouse(SDL_MOUSEBUTTONDOWN, (toggle.left + toggle.right) / 2, toggle.y);
  PushMouse(SDL_MOUSEBUTTONUP, (toggle.left + toggle.right) / 2, toggle.y);
  frames();
  EXPECT_TRUE(GameData::g_bPoisonRingShow);
  EXPECT_EQ(overlay.Snapshot()["DebugPoisonRingToggle"], "[x] g_bPoisonRingShow");

  // The field-of-view label's row: the light box, dark glyphs on it.
  const auto shot = platform->ReadPixels();
  ASSERT_TRUE(shot);
  int light = 0, dark = 0;
  for (int y = fov.y - 7; y <= fov.y + 7; ++y)
    for (int x = fov.left - 150; x < fov.left - 10; ++x) {
      const view::testing::Rgba p = view::testing::PixelAt(*shot, x, y);
      light += p.r > 200 && p.g > 200 && p.b > 190;
      dark += p.r < 90 && p.g < 90 && p.b < 90;
    }
  EXPECT_GT(light, 800) << "the tools' box";
  EXPECT_GT(dark, 15) << "the label's glyphs";
  GameData::g_bPoisonRingShow = false;
}

}  // namespace
