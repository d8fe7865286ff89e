// The shell's services as the scripts call them: preferences and the
// server's address in the settings store, the battle's set-up and match
// handed to the frame exchange in their JSON form, scene objects by path;
// bad arguments get one line and an empty answer.

#include <gtest/gtest.h>

#include <unistd.h>

#include "BindFixture.h"
#include "app/settings/SettingsStore.h"
#include "battle/ports/GameConfig.h"
#include "net/UDPManager.h"

namespace app {
namespace {

using namespace app::testing;

// Fixture that gives a case its own settings folder, named by process id so that test processes
// running side by side do not share one.
class Services : public BindFixture {
 protected:
  void SetUp() override {
    BindFixture::SetUp();
    folder = fs::temp_directory_path() / ("ostrelle_services_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    settings = std::make_unique<SettingsStore>(folder);
    // The bindings get a bare pointer to the store; the fixture keeps ownership and must hold it
    // while scripts run.
    ScriptBindings::Current().Install({&scene, &bus, &tweens, settings.get(), nullptr});
  }
  void TearDown() override {
    BindFixture::TearDown();
    // The exchange is one process-wide instance, so without the reset a case would start with the
    // packets of the one before.
    HotFix_Common::UDPManager::ResetInstance();
    fs::remove_all(folder);
  }
  fs::path folder;
  std::unique_ptr<SettingsStore> settings;
};

TEST_F(Services, TheScriptsReachTheShellsServices) {
  EXPECT_EQ(call("BindProbe.Services", "Prefs", {}), "text stored True, volume 7, other none");
  EXPECT_EQ(settings->GetPref("volume"), "7");

  EXPECT_EQ(call("BindProbe.Services", "Server", {std::string("hall.example"), 9100}),
            "text True hall.example:9100");
  // The refused host leaves the store as it was: the answer still shows the address from the call
  // above.
  EXPECT_EQ(call("BindProbe.Services", "Server", {std::string("bad host!"), 9100}),
            "text False hall.example:9100");

  // The seed is written as a JSON string, yet it reads into a number, as the check for 12345
  // shows.
  const std::string init = R"({"map": 3, "randomseed": "12345", "players": [{"playerId": 8, "team": 1}]})";
  EXPECT_EQ(call("BindProbe.Services", "Battle", {8, init, std::string()}), "text match True False, init True");
  const auto exchange = HotFix_Common::UDPManager::Instance();
  EXPECT_EQ(exchange->gameInitPacket().randomseed(), 12345);
  EXPECT_EQ(exchange->PlayerId(), 8);
  EXPECT_EQ(call("BindProbe.Services", "Battle", {8, std::string("{not json"), std::string("[1]")}),
            "text match False False, init False");
  EXPECT_EQ(exchange->gameInitPacket().randomseed(), 12345) << "a refused packet changes nothing";

  // The path lookup starts at this root. A path that names nothing answers id 0, and the button's
  // active flag is then checked on the C++ side, after the script call.
  const view::NodeHandle root = scene.Create("Screen");
  const view::NodeHandle button = scene.Create("Button", scene.Create("Panel", root));
  EXPECT_EQ(callOn("BindProbe.Services", "Objects", root),
            "text Button True, missing 0, root " + std::to_string(IdOf(root)));
  EXPECT_FALSE(scene.ActiveSelf(button));

  EXPECT_EQ(call("BindProbe.Services", "BadAlert", {}), "none");
  const auto errors = recorder.with("error:");
  // One line from the refused address, two from the second Battle call and one from the alert make
  // four, in call order; the accepted calls add none.
  ASSERT_EQ(errors.size(), 4u) << recorder.dump();
  EXPECT_TRUE(errors[0].find("bad host!") != std::string::npos) << errors[0];
  EXPECT_TRUE(errors[1].starts_with("error: UDPManager.SetGameMatchedPacket: the GameMatchedPacket does not read"));
  EXPECT_TRUE(errors[2].starts_with("error: UDPManager.Init: the GameInitPacket does not read"));
  EXPECT_EQ(errors[3], "error: AlertRequest.Show: button type 5 is neither 0 (OK and cancel) nor 1 (OK)");
}

}  // namespace
}  // namespace app
