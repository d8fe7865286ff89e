// The shell's scenes in a real window (Xvfb in CI): the start scene, read
// from its bundle with a red panel, is on screen; a real mouse click on its
// button asks for the next scene, single; a few frames later the blue panel
// of that scene fills the window, the start scene is gone and the routine
// host and a self-making singleton's host are still there.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "ViewSceneSupport.h"
#include "app/ShellServices.h"
#include "app/scene/GameUtility.h"
#include "app/scene/SingletonAutoMono.h"
#include "tests/view/support/Pixels.h"
#include "tests/view/support/Windowed.h"
#include "view/bus/NotificationBus.h"
#include "view/platform/Platform.h"
#include "view/stage/Stage.h"
#include "view/ui/Button.h"

namespace apptest {

class Downloads : public app::SingletonAutoMono<Downloads> {};

namespace {

using view::testing::NearColour;
using view::testing::Rgba;

// What a scene stub will be: registered by name, put on a root by the scene
// file; this one opens the next scene when its panel is clicked.
struct OpensNextScene : view::Component {
  explicit OpensNextScene(std::string next) : scene(std::move(next)) {}
  void OnStart() override {
    if (auto* button = app::GameUtility::GetComponentInChildren<view::Button>(GetScene(), Node()))
      button->AddListener([next = scene] { app::SimpleLoader::LoadScene(next, app::LoadSceneMode::Single); });
  }
  std::string scene;
};

std::string Panel(const char* colour) {
  return std::string(R"({"template": 1, "root": {"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
        "components": [{"type": "Image", "sprite": "res/ui/)") + colour + ".png:" + colour +
         R"("}, {"type": "Button"}]}]}})";
}

void Click(int x, int y) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
}

TEST(SceneWindow, AClickOnTheStartScenesButtonOpensTheNextSceneInItsPlace) {
  OSTRELLE_REQUIRE_DISPLAY();
  auto platform = view::MakeSdlPlatform(view::PlatformOptions{"scene window", {640, 360}, false});
  ASSERT_TRUE(platform) << "a display is set but no window opens";

  battletest::TempDir data, resources;
  view::TextureRegistry textures;
  view::Assets assets(resources.path(), textures);
  assets.Components().Register("OpensNextScene", [](const view::JsonAt& at, view::TemplateResources&) {
    at.OnlyMembers({"type", "next"});
    std::string next = at.Required("next").String();
    return view::ComponentBuilder(
        [next](view::TemplateBuild& b, view::NodeHandle n) { b.scene.Add<OpensNextScene>(n, next); });
  });
  WritePicture(resources.path() / "res/ui/red.png", 8, 8, 220, 30, 30);
  WritePicture(resources.path() / "res/ui/blue.png", 8, 8, 30, 40, 220);
  resources.Write("res/prefab/redpanel.json", Panel("red"));
  resources.Write("res/prefab/bluepanel.json", Panel("blue"));
  resources.Write("scenes/startscene.json", R"({"scene": 1, "roots": [{"prefab": "Prefab/RedPanel",
      "name": "StartUI", "components": [{"type": "OpensNextScene", "next": "MainScene"}]}]})");
  resources.Write("scenes/mainscene.json", R"({"scene": 1, "roots": [{"prefab": "Prefab/BluePanel", "name": "MainUI"}]})");

  view::NotificationBus bus;
  view::Stage stage(*platform, bus, assets, nullptr);
  app::ShellOptions options{data.path(), resources.path(), nullptr};
  options.scene = &stage.GetScene();
  options.assets = &assets;
  app::ShellServices shell(options);
  Downloads::getInstance();
  const app::ObjectHandle singletonHost = Downloads::getObject();
  const app::ObjectHandle routineHost = app::RoutineManager::HostObject();

  // The application's loop: the stage's frame, then routines and scene changes.
  auto frame = [&] {
    EXPECT_TRUE(stage.Frame());
    app::RoutineManager::Step(stage.DeltaTime());
    shell.SceneObjects()->EndFrame();
  };
  app::SimpleLoader::LoadScene("StartScene", app::LoadSceneMode::Single);
  for (int i = 0; i < 4; ++i) frame();
  const app::ObjectHandle start = stage.GetScene().Find("StartUI");
  ASSERT_TRUE(start);
  const view::WindowSize size = platform->Size();
  auto shot = platform->ReadPixels();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(NearColour(*shot, size.width / 2, size.height / 2, Rgba{220, 30, 30}));

  Click(size.width / 2, size.height / 2);
  for (int i = 0; i < 4; ++i) frame();
  shot = platform->ReadPixels();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(NearColour(*shot, size.width / 2, size.height / 2, Rgba{30, 40, 220}));
  EXPECT_TRUE(NearColour(*shot, 5, 5, Rgba{30, 40, 220})) << "the panel fills the window";
  EXPECT_FALSE(stage.GetScene().Alive(start));
  EXPECT_TRUE(stage.GetScene().Find("MainUI"));
  EXPECT_TRUE(stage.GetScene().Alive(routineHost));
  EXPECT_TRUE(stage.GetScene().Alive(singletonHost));
  EXPECT_EQ(shell.SceneObjects()->Scenes().Names(), std::vector<std::string>{"MainScene"});
  app::RoutineManager::StopRoutineAll();
}

}  // namespace
}  // namespace apptest
