// The shell's services installed into the simulation's ports: the
// simulation's text loads come from the asset bundles, its configuration
// store is the shell's, its errors reach the client log; the preferences and
// the server settings live in the settings file. Removing the services puts
// the built-in ones back.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/ShellServices.h"
#include "app/loader/SimpleLoader.h"
#include "app/log/LogTools.h"
#include "app/routine/RoutineManager.h"
#include "app/screens/LoadingManager.h"
#include "app/screens/NetErrorViewRequest.h"
#include "app/loader/BattleAssetLoader.h"
#include "battle/ports/ConfigDataUtils.h"
#include "battle/ports/GameConfig.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/SimpleLoader.h"
#include "tests/battle/BattleTestSupport.h"
#include "view/assets/Bundle.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Builds app::ShellServices over temporary folders and checks what the simulation's ports answer
// while the services exist and after they are destroyed. The ports, the object layer and the
// routine host are process-wide, so the first services of each test live in an inner block whose
// closing brace is the teardown under test. The audio fake keeps the last file it was told to
// play, which lets the first test follow a sound from the battle's port to a path on disk. It is
// declared before that block because the services hold a pointer to it.
class FakeAudio final : public view::Audio {
 public:
  void Play(int, const std::string& file, bool) override { played = file; }
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  std::string played;
};

TEST(ShellServices, TheSimulationReachesTheShellThroughItsPortsUntilTheServicesGo) {
  namespace Sim = HotFix_Common;
  battletest::TempDir data, resources;
  // Only the bundle route reads an archive: the headless loader sees no file.
  ASSERT_TRUE(view::Bundle::WriteArchive(resources.path() / "res/json/packed.json.bundle", {{"packed.json", "[7]"}}));
  resources.Write("res/sound/troop_card_click.wav", "RIFF");
  data.Write("UserDefault.xml",
             "<userDefaultRoot><TcpClient>10.0.0.7</TcpClient><TcpPort>9443</TcpPort></userDefaultRoot>");
  // The root is a process-wide setting: the value found here is what the services must bring back,
  // and what the test restores by hand at its end.
  const fs::path before = Sim::SimpleLoader::ResourceRoot();
  // Marks the table in use before the shell takes over. The key vanishes while the shell's store
  // answers and returns afterwards, which tells a swapped store from an overwritten one.
  Sim::ConfigDataUtils::Instance().SetConfig({{"built-in", true}});
  EXPECT_EQ(Sim::SimpleLoader::LoadText("Json/packed.json"), std::nullopt);

  FakeAudio sound;
  {
    // Output to stderr is held back from here to GetCapturedStderr and then dropped; the log file
    // is what gets checked.
    testing::internal::CaptureStderr();
    app::ShellServices shell(app::ShellOptions{data.path(), resources.path(), &sound});
    EXPECT_EQ(Sim::SimpleLoader::ResourceRoot(), resources.path()) << "one root for both loaders";
    // One set of services at a time: the second constructor throws, and the checks that follow
    // show the first set still installed after the failed attempt.
    EXPECT_THROW(app::ShellServices again(app::ShellOptions{data.path(), std::nullopt, nullptr}), std::logic_error);

    // The path that gave nothing before now resolves, lower-cased, to res/json/packed.json and its
    // archive form packed.json.bundle, whose entry holds [7].
    EXPECT_EQ(Sim::SimpleLoader::LoadText("Json/packed.json"), "[7]");
    EXPECT_EQ(Sim::SimpleLoader::LoadBytes("Json/packed.json"), "[7]");

    // Data goes in at the shell's end and is read at the simulation's, so a hit proves that both
    // use one store. The value stays a JSON string of two characters, not an empty array.
    shell.Config().setData({{"fix_time", 1700000000}, {"game_battle_config", "[]"}});
    EXPECT_EQ(Sim::ConfigDataUtils::Instance().GetVal("game_battle_config"), json("[]"));
    EXPECT_EQ(Sim::ConfigDataUtils::Instance().GetVal("built-in"), std::nullopt);

    EXPECT_EQ(Sim::GameConfig::TcpClient, "10.0.0.7");
    EXPECT_EQ(Sim::GameConfig::TcpPort, 9443);

    app::LogTools::playerPrefsSetString("MainPopWindow", "MultiplayerScene");
    EXPECT_EQ(app::LogTools::playerPrefsGetString("MainPopWindow"), "MultiplayerScene");
    EXPECT_EQ(app::LogTools::playerPrefsGetString("absent"), "");

    Sim::LogTools::LogError("from the battle");
    ASSERT_TRUE(shell.ForBattle().audio);
    // The battle gives a bare file name; the port adds the resource root and res/sound before the
    // device sees it.
    shell.ForBattle().audio->PlaySound("troop_card_click.wav");
    EXPECT_EQ(sound.played, (resources.path() / "res/sound/troop_card_click.wav").string());
    testing::internal::GetCapturedStderr();
  }
  // Both files are read once the services are gone, so the test asks for the text on disk by
  // teardown, not at the moment of the call.
  EXPECT_NE(apptest::FileText(data.path() / app::ClientLog::kFileName).find("E from the battle"), std::string::npos);
  EXPECT_NE(apptest::FileText(data.path() / "UserDefault.xml").find("MultiplayerScene"), std::string::npos);
  EXPECT_EQ(Sim::SimpleLoader::ResourceRoot(), before);
  // With the old root back, a miss would prove little. Pointing the root at the archive again
  // makes an empty result show that the bundle route itself is gone.
  Sim::SimpleLoader::SetResourceRoot(resources.path());
  EXPECT_EQ(Sim::SimpleLoader::LoadText("Json/packed.json"), std::nullopt) << "the headless loader is back";
  Sim::SimpleLoader::SetResourceRoot(before);
  EXPECT_EQ(Sim::ConfigDataUtils::Instance().GetVal("built-in"), json(true)) << "and the built-in table";
  EXPECT_EQ(Sim::GameConfig::TcpClient, Sim::GameConfig::kDefaultTcpClient);
  EXPECT_EQ(app::LogTools::playerPrefsGetString("MainPopWindow"), "") << "no store open";
  Sim::ConfigDataUtils::Instance().Clear();
}

TEST(ShellServices, SceneLoadsRaiseTheLoadingIndicatorAndBattlesGetTheShellsErrorScreen) {
  battletest::TempDir data, resources;
  resources.Write("ui/start/ServerLinkCanvas.json", "TEMPLATE ServerLinkCanvas");
  resources.Write("scenes/mainscene.json", "SCENE main");
  auto objects = std::make_shared<apptest::FakeObjects>();
  // The options below carry no view scene, so the test supplies the object layer and has to take
  // it away itself after the block.
  app::InstallObjects(objects);
  {
    testing::internal::CaptureStderr();
    app::ShellServices shell(app::ShellOptions{data.path(), resources.path(), nullptr});
    auto& loading = HotFix_Common::LoadingManager::Instance();
    loading.Init();
    app::RoutineManager::Step(1.0 / 60);
    // The last argument asks for the indicator. No frame runs before the checks, so it must be
    // raised inside the call, under the scene's name, which is also the key that close takes.
    app::SimpleLoader::LoadSceneAsync("MainScene", {}, app::LoadSceneMode::Single, true);
    EXPECT_TRUE(loading.Show());
    EXPECT_EQ(loading.waitCanvas(), "MainScene");
    EXPECT_EQ(loading.loadTipStr(), "") << "the loader gives no tip";
    loading.close("MainScene");

    EXPECT_TRUE(std::dynamic_pointer_cast<app::NetErrorViewPort>(shell.ForBattle().netErrorView));
    // No frame has run since the scene load was asked for, so it is still pending; stopping it
    // here keeps it from running after the services are gone.
    app::RoutineManager::StopRoutineAll();
    testing::internal::GetCapturedStderr();
  }
  app::InstallObjects(nullptr);
}

TEST(ShellServices, GivenAViewSceneTheShellMakesItsObjectsThereAndTheBattlesViews) {
  battletest::TempDir data, resources;
  view::TextureRegistry textures;
  view::Assets assets(resources.path(), textures);
  view::Scene scene;
  HotFix_Common::Scene sim;
  auto link = std::make_shared<view::SceneLink>(scene, sim);
  {
    app::ShellOptions options{data.path(), resources.path(), nullptr};
    options.scene = &scene;
    options.assets = &assets;
    app::ShellServices shell(options);
    ASSERT_TRUE(shell.SceneObjects());
    EXPECT_EQ(app::Objects(), shell.SceneObjects());
    const app::ObjectHandle host = scene.Find("RoutineManager");
    EXPECT_TRUE(host) << "the routine host is in the scene from the start";
    EXPECT_EQ(app::RoutineManager::HostObject(), host);

    // The link is what selects the view's loader. The same services serve both kinds of battle, so
    // the choice is made per ForBattle call, not once at construction.
    EXPECT_TRUE(dynamic_cast<app::BattleAssetLoader*>(shell.ForBattle(link).assets.get()));
    EXPECT_FALSE(dynamic_cast<app::BattleAssetLoader*>(shell.ForBattle().assets.get())) << "no link: headless";
  }
  EXPECT_EQ(app::Objects(), nullptr);
  // Without a scene in the options the services make no objects. The null check above shows that
  // the first shell removed its own; the ones below show that this one leaves the slot empty.
  app::ShellServices plain(app::ShellOptions{data.path(), resources.path(), nullptr});
  EXPECT_EQ(plain.SceneObjects(), nullptr);
  EXPECT_EQ(app::Objects(), nullptr);
}

}  // namespace
