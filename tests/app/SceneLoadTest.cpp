// Scenes on the real view scene: a single load replaces the loaded scenes
// and an additive one adds to them, both at the end of the frame; what is
// kept survives (the singletons' hosts, the routine host); objects made
// while a scene is active go with it; a scene that is missing or does not
// read changes nothing.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ViewSceneSupport.h"
#include "app/scene/GameUtility.h"
#include "app/scene/SingletonAutoMono.h"
#include "view/ui/Canvas.h"

namespace apptest {

// A screen's component, registered by name as the scene stubs will be.
struct Marker : view::Component {
  explicit Marker(std::string t) : tag(std::move(t)) {}
  void OnStart() override { ++started; }
  std::string tag;
  int started = 0;
};

// Gives the kept-object test a singleton that makes its own host object; the host is named after
// the qualified type, "apptest::Downloader".
class Downloader : public app::SingletonAutoMono<Downloader> {};

namespace {

using app::LoadSceneMode;
using app::ObjectHandle;
using app::SimpleLoader;

// Each test gets a fresh scene and resource folder with the same bundles. The files have
// lower-case names while the tests ask for "MainScene" and the like, so the loads also go through
// the lower-casing of paths.
class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration has two stages: the outer function reads the component's JSON, and the builder
    // it returns adds the component to a node. The tag is captured by value because the builder
    // outlives the outer call.
    s.assets.Components().Register("Marker", [](const view::JsonAt& at, view::TemplateResources&) {
      at.OnlyMembers({"type", "tag"});
      // A component given by its bare name, as "Marker" in the main scene, has no tag member and
      // ends up with "plain".
      std::string tag = at.String("tag", "plain");
      return view::ComponentBuilder([tag](view::TemplateBuild& b, view::NodeHandle n) { b.scene.Add<Marker>(n, tag); });
    });
    s.root.Write("res/prefab/panel.json", R"({"template": 1, "root": {"name": "Panel", "children": [{"name": "Title"}]}})");
    s.root.Write("scenes/mainscene.json", R"({"scene": 1, "roots": [
        {"prefab": "Prefab/Panel", "name": "MainUI", "components": ["Marker", {"type": "Canvas"}]},
        {"name": "Main Camera", "active": false}]})");
    // No name is given here, so the root keeps the template's own name, "Panel", whereas the main
    // scene renames it to "MainUI".
    s.root.Write("scenes/roomscene.json", R"({"scene": 1, "roots": [{"prefab": "Prefab/Panel",
        "components": [{"type": "Marker", "tag": "room"}]}]})");
    s.root.Write("scenes/alertscene.json", R"({"scene": 1, "roots": [{"name": "AlertUI"}]})");
    // This and the next three fail at different points: parsing the text, checking the members,
    // finding the template and finding the component type.
    s.root.Write("scenes/notjson.json", "{");
    s.root.Write("scenes/wrongshape.json", R"({"scene": 1, "roots": [{"prefab": "Prefab/Panel", "colour": 1}]})");
    s.root.Write("scenes/holes.json", R"({"scene": 1, "roots": [{"prefab": "Prefab/Nowhere"}]})");
    s.root.Write("scenes/strange.json", R"({"scene": 1, "roots": [{"name": "x", "components": ["Nobody"]}]})");
  }
  ObjectHandle Top(std::string_view name) const { return s.scene.Find(name); }
  // Loads through the loader as the screens do, and lets the frame end.
  void Load(const char* scene, LoadSceneMode mode) {
    SimpleLoader::LoadScene(scene, mode);
    s.Frame();
  }

  // Declared before s, so it is constructed first and destroyed last and is there for the whole
  // life of s.
  LogLines log;
  ShellScene s;
};

TEST_F(Scenes, ASceneIsMadeAfterTheFrameFromItsTemplatesAndComponents) {
  // Hands over the scene's text directly, without the loader. True means only that the change was
  // accepted; the objects come with EndFrame.
  ASSERT_TRUE(s.objects->LoadScene("MainScene", FileText(s.root.path() / "scenes/mainscene.json"),
                                   LoadSceneMode::Single));
  EXPECT_FALSE(Top("MainUI")) << "nothing changes inside the call";
  EXPECT_EQ(s.objects->PendingSceneChanges(), 1u);
  s.objects->EndFrame();
  const ObjectHandle ui = Top("MainUI");
  ASSERT_TRUE(ui);
  EXPECT_TRUE(s.scene.Find(ui, "Title")) << "the template's tree";
  const auto* marker = s.scene.Get<Marker>(ui);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->tag, "plain");
  EXPECT_NE(s.scene.Get<view::Canvas>(ui), nullptr);
  EXPECT_FALSE(s.scene.ActiveSelf(Top("Main Camera")));
  s.scene.Update(0.016f);
  EXPECT_EQ(marker->started, 1);
  EXPECT_EQ(s.objects->Scenes().Names(), std::vector<std::string>{"MainScene"});
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(Scenes, SingleReplacesAdditiveAddsAndUnloadTakesOneAway) {
  Load("MainScene", LoadSceneMode::Single);
  const ObjectHandle main = Top("MainUI");
  Load("AlertScene", LoadSceneMode::Additive);
  const ObjectHandle alert = Top("AlertUI");
  ASSERT_TRUE(s.scene.Alive(main) && s.scene.Alive(alert));
  EXPECT_EQ(s.objects->Scenes().Names(), (std::vector<std::string>{"MainScene", "AlertScene"}));
  // An additive load leaves the active scene as it was.
  EXPECT_EQ(s.objects->Scenes().ActiveName(), "MainScene");

  // The scene was loaded as "AlertScene"; the lower-case name still finds it, so case does not
  // matter here.
  app::GameUtility::UnloadScene("alertscene");
  EXPECT_TRUE(s.scene.Alive(alert)) << "unloading waits for the end of the frame";
  s.Frame();
  EXPECT_FALSE(s.scene.Alive(alert));
  EXPECT_TRUE(s.scene.Alive(main));

  // Loaded again so that the single load that follows has two scenes to replace, not one.
  Load("AlertScene", LoadSceneMode::Additive);
  Load("RoomScene", LoadSceneMode::Single);
  EXPECT_FALSE(s.scene.Alive(main));
  EXPECT_FALSE(Top("AlertUI"));
  const ObjectHandle room = Top("Panel");
  ASSERT_TRUE(room);
  EXPECT_EQ(s.scene.Get<Marker>(room)->tag, "room");
  EXPECT_EQ(s.objects->Scenes().Names(), std::vector<std::string>{"RoomScene"});
  // The one root is the room's panel; the camera and both other scenes' roots are gone.
  EXPECT_EQ(s.scene.Roots().size(), 1u);
}

// Covers four ways to survive (the routine host, a singleton's host, creation with true,
// KeepAcrossLoads afterwards) and three kinds of object that do not: a child of a scene's root,
// one created with false, and one made on the scene itself.
TEST_F(Scenes, KeptObjectsSurviveASingleLoadAndTheRestGoes) {
  Load("MainScene", LoadSceneMode::Single);
  const ObjectHandle routineHost = app::RoutineManager::HostObject();
  Downloader::getInstance();
  const ObjectHandle singletonHost = Downloader::getObject();
  const ObjectHandle persistent = s.objects->CreateObject("SDKManager", true);
  const ObjectHandle keptLater = s.objects->CreateObject("Loom", false);
  EXPECT_TRUE(s.objects->KeepAcrossLoads(keptLater));
  const ObjectHandle child = s.scene.Create("Child", Top("MainUI"));
  EXPECT_FALSE(s.objects->KeepAcrossLoads(child)) << "only a top object can be kept";
  EXPECT_EQ(log.lines.size(), 1u);
  const ObjectHandle runtime = s.objects->CreateObject("Tips", false);
  const ObjectHandle bare = s.scene.Create("made on the scene directly");

  Load("RoomScene", LoadSceneMode::Single);
  for (ObjectHandle kept : {routineHost, singletonHost, persistent, keptLater})
    EXPECT_TRUE(s.scene.Alive(kept)) << s.scene.Name(kept);
  for (ObjectHandle gone : {child, runtime, bare}) EXPECT_FALSE(s.scene.Alive(gone));
  // Asking again must return the surviving host and not make a second one.
  EXPECT_EQ(app::RoutineManager::HostObject(), routineHost);
  EXPECT_EQ(s.scene.Name(routineHost), "RoutineManager");
  EXPECT_EQ(s.scene.Name(singletonHost), "apptest::Downloader");
}

// Never finishes by itself, so it counts one frame at its start and one for each later step until
// it is stopped.
app::Routine countFrames(int* frames) {
  while (true) {
    ++*frames;
    co_await app::NextFrame{};
  }
}

TEST_F(Scenes, RoutinesGoOnAcrossSceneChanges) {
  Load("MainScene", LoadSceneMode::Single);
  int frames = 0;
  const auto routine = app::RoutineManager::DoRoutine(countFrames(&frames));
  Load("RoomScene", LoadSceneMode::Single);
  Load("MainScene", LoadSceneMode::Single);
  EXPECT_TRUE(app::RoutineManager::IsRunning(routine));
  // One from the first step inside DoRoutine and one from the frame of each of the two loads: 1 +
  // 1 + 1 = 3.
  EXPECT_EQ(frames, 3);
  EXPECT_TRUE(s.scene.Alive(app::RoutineManager::HostObject()));
}

TEST_F(Scenes, ObjectsMadeWhileASceneIsActiveGoWithIt) {
  Load("MainScene", LoadSceneMode::Single);
  Load("AlertScene", LoadSceneMode::Additive);
  const ObjectHandle tips = s.objects->CreateObject("Tips", false);
  const ObjectHandle moved = s.objects->CreateObject("Moved", false);
  // Belonging follows the tree: under AlertUI the object is no longer part of the main scene, in
  // which it was created.
  s.scene.SetParent(moved, Top("AlertUI"));
  app::GameUtility::UnloadScene("MainScene");
  s.Frame();
  EXPECT_FALSE(s.scene.Alive(tips)) << "it belonged to the active scene";
  EXPECT_TRUE(s.scene.Alive(moved)) << "it went with the alert's tree";
  EXPECT_TRUE(Top("AlertUI"));
  // With the active scene unloaded, the remaining one takes over as active.
  EXPECT_EQ(s.objects->Scenes().ActiveName(), "AlertScene");
}

TEST_F(Scenes, ASceneThatIsMissingOrDoesNotReadChangesNothing) {
  Load("MainScene", LoadSceneMode::Single);
  const ObjectHandle main = Top("MainUI");
  const struct {
    const char* scene;
    const char* line;  // in the last line logged
    std::size_t lines;
  } cases[] = {
      {"BattleScene", "battlescene", 1},  // no bundle: the route's line
      {"NotJson", "not JSON", 1},
      {"WrongShape", "roots/0: unknown member \"colour\"", 1},
      {"Holes", "roots/0: no template \"Prefab/Nowhere\"", 2},  // the bundle's line, then the scene's
      {"Strange", "roots/0/components/0: unknown component type \"Nobody\"", 1},
  };
  for (const auto& c : cases) {
    log.lines.clear();
    // Empty until the callback runs, so the comparison with true below also fails if the callback
    // was not called by the end of the frame.
    std::optional<bool> started;
    SimpleLoader::LoadSceneAsync(c.scene, [&](bool ok) { started = ok; }, LoadSceneMode::Single);
    s.Frame();
    EXPECT_EQ(started, true) << c.scene << ": the load was started all the same";
    ASSERT_EQ(log.lines.size(), c.lines) << c.scene;
    EXPECT_NE(log.lines.back().find(c.line), std::string::npos) << log.lines.back();
    EXPECT_TRUE(s.scene.Alive(main)) << c.scene;
    // Even a single load must leave the old scene in place here, so the new one has to be found
    // and read completely before anything is removed.
    EXPECT_EQ(s.objects->Scenes().Names(), std::vector<std::string>{"MainScene"}) << c.scene;
  }
  log.lines.clear();
  app::GameUtility::UnloadScene("RoomScene");
  s.Frame();
  EXPECT_EQ(log.lines.size(), 1u) << "an unknown scene to unload is one line";
  EXPECT_TRUE(s.scene.Alive(main));
}

TEST_F(Scenes, WhatAChangeAsksForWaitsForTheNextFrame) {
  // A component of the new scene asks for another scene while it is made.
  s.assets.Components().Register("OpensRoom", [](const view::JsonAt&, view::TemplateResources&) {
    return view::ComponentBuilder([](view::TemplateBuild&, view::NodeHandle) {
      // Runs while EndFrame is making the opener scene, so the request arrives in the middle of a
      // change.
      app::Objects()->LoadScene("RoomScene", R"({"scene": 1, "roots": [{"name": "Room"}]})", LoadSceneMode::Additive);
    });
  });
  s.root.Write("scenes/opener.json", R"({"scene": 1, "roots": [{"name": "Opener", "components": ["OpensRoom"]}]})");
  Load("Opener", LoadSceneMode::Single);
  EXPECT_TRUE(Top("Opener"));
  EXPECT_FALSE(Top("Room"));
  // The request is still queued after the frame that made it. Were it handled in the same pass,
  // scenes that open each other could keep one frame from ending.
  EXPECT_EQ(s.objects->PendingSceneChanges(), 1u);
  s.objects->EndFrame();
  EXPECT_TRUE(Top("Room"));
}

}  // namespace
}  // namespace apptest
