// The client on the Null platform with the real script runtime: start-up on
// the shell's services, the start scene opened twice, and the order of the
// main loop's steps. Each case starts the runtime, which starts once per
// process: CTest runs every case in a process of its own.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ClientFolders.h"
#include "NullClient.h"
#include "app/bundles/ABManager.h"
#include "app/client/Client.h"
#include "app/dispatch/Loom.h"
#include "app/routine/RoutineManager.h"
#include "app/script/bind/Registrations.h"
#include "app/services/InstantCanvas.h"
#include "app/screens/ScreenPorts.h"
#include "battle/ports/BattleServices.h"
#include "tests/view/support/Input.h"
#include "view/platform/FixedStepPlatform.h"
#include "view/platform/NullPlatform.h"
#include "view/ui/Canvas.h"

namespace app {
namespace {

using namespace clienttest;

TEST(Client, StartsUpOnTheShellsServices) {
  ClientFolders folders;
  WriteFile(folders.data() / "UserDefault.xml",
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<userDefaultRoot><quality>3</quality></userDefaultRoot>\n");
  {
    NullClient c(folders);
    c.Run(5);
    EXPECT_EQ(c.client.StartFailure(), std::nullopt) << folders.Log();
    // The bundle manager read the packaged manifest on the client's routines.
    const auto& manifest = ABManager::getInstance()->mainManifest;
    ASSERT_TRUE(manifest) << folders.Log();
    EXPECT_FALSE(manifest->GetAllAssetBundles().empty());
    EXPECT_EQ(c.client.Starts().started, 1);
    EXPECT_EQ(c.client.QualityLevel(), 3) << "the stored display quality";
    // 1280 x 720 is wider than 1.775: the canvas scales by the screen's height.
    const auto* scaler = c.scene().Get<view::CanvasScaler>(c.scene().Find("UIRoot"));
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
    EXPECT_EQ(c.roots("SDKManager"), 1);
    EXPECT_TRUE(Loom::Initialized());
    // The packaged copy, read through the file requests.
    EXPECT_EQ(folders.LogLines("I url: "),
              std::vector<std::string>{"I url: " + folders.packagedAssembly().string()});
    // The simulation's script host port, now and in every battle's services.
    const auto& scriptHost = HotFix_Common::BattleServices::Current().scriptHost;
    EXPECT_TRUE(scriptHost->HasMethod("HotFix_Common.BattleResultUpload", "Save", 5));
    EXPECT_EQ(c.client.Shell().ForBattle().scriptHost, scriptHost);
    EXPECT_EQ(ScreenPorts::Domain(), StartAppUI::appdomain());
  }
  EXPECT_FALSE(HotFix_Common::BattleServices::Current().scriptHost->HasMethod("HotFix_Common.BattleResultUpload",
                                                                               "Save", 5))
      << "the client's end takes its port out of the simulation's services";
}

TEST(Client, TheStartSceneOpenedTwiceRegistersOnceAndMakesASecondFacade) {
  ClientFolders folders;
  int registrations = 0;
  NullClient c(folders, [&](ClientSetup& s) {
    s.registrations = [&](IScriptHost& host) {
      ++registrations;
      (void)RegisterScriptHost(host);
    };
  });
  c.Run(3);
  ASSERT_TRUE(c.client.Scripts().LoadScene("StartAppScene", false));
  c.Run(3);
  EXPECT_EQ(registrations, 1);
  EXPECT_EQ(folders.LogLines("I StartAppFacade constructed").size(), 2u);
  EXPECT_EQ(folders.LogLines("I SDKManagerFacade constructed").size(), 2u);
  // The first facade steps until its scene is replaced at the end of frame
  // 4; the second from frame 5.
  std::vector<std::string> steps;
  for (const auto& line : folders.LogLines("I StartAppFacade.OnUpdate ")) steps.push_back(line.substr(26));
  EXPECT_EQ(steps, (std::vector<std::string>{"1", "2", "3", "4", "1", "2"})) << folders.Log();
  EXPECT_EQ(c.client.Starts().started, 2);
  EXPECT_EQ(c.client.Starts().running, 2);
  EXPECT_EQ(c.roots("UIRoot"), 1);
  EXPECT_EQ(c.roots("SDKManager"), 1) << "the old SDK host went with the old scene";
  EXPECT_EQ(folders.LogLines("E ").size(), 0u) << folders.Log();
}

// A component type the client's set-up registers for its scenes.
class Marker final : public view::Component {};

// Records where in the frame each step of the loop sees it.
class Probe final : public view::Component {
 public:
  Probe(std::vector<std::string>& events, Client& client) : m_events(events), m_client(client) {}

 protected:
  void OnUpdate(float) override {
    const std::string frame = std::to_string(m_client.FrameCount());
    m_events.push_back("update " + frame);
    Loom::QueueOnMainThread([this] { m_events.push_back("loom " + std::to_string(m_client.FrameCount())); });
    RoutineManager::DoRoutine(resumed(m_events, m_client));
    if (m_client.FrameCount() == 1) {
      EXPECT_FALSE(m_client.Scripts().LoadScene("NoSuchScene", true));
      EXPECT_TRUE(m_client.Scripts().LoadScene("ProbeScene", true));
      EXPECT_FALSE(GetScene().Find("Probed")) << "a scene opens at the end of the frame, never inside the call";
    }
  }

 private:
  static Routine resumed(std::vector<std::string>& events, Client& client) {
    co_await NextFrame{};
    const bool changed = static_cast<bool>(client.Stage().GetScene().Find("Probed"));
    events.push_back("routine " + std::to_string(client.FrameCount()) + (changed ? " after the change" : ""));
  }

  std::vector<std::string>& m_events;
  Client& m_client;
};

TEST(Client, AFrameRunsTheDispatcherTheComponentsTheRoutinesThenTheSceneChanges) {
  ClientFolders folders;
  WriteFile(folders.packaged() / "scenes" / "probescene.json",
            R"({"scene": 1, "roots": [{"name": "Probed", "components": ["Marker"]}]})");
  NullClient c(folders, [](ClientSetup& s) {
    s.components = [](view::TemplateComponents& components) {
      components.Register("Marker", [](const view::JsonAt&, view::TemplateResources&) {
        return view::ComponentBuilder([](view::TemplateBuild& b, view::NodeHandle n) { b.scene.Add<Marker>(n); });
      });
    };
  });
  std::vector<std::string> events;
  c.scene().Add<Probe>(c.scene().Create("Probe"), events, c.client);
  c.Run(1);
  const view::NodeHandle probed = c.scene().Find("Probed");
  ASSERT_TRUE(probed) << "asked for in frame 1, made at its end";
  EXPECT_NE(c.scene().Get<Marker>(probed), nullptr) << "with the component type the set-up registered";
  c.Run(1);
  EXPECT_EQ(events, (std::vector<std::string>{"update 1", "routine 1", "loom 2", "update 2",
                                              "routine 2 after the change"}));
  EXPECT_EQ(folders.LogLines("E ").size(), 1u) << "the missing scene is one line: " << folders.Log();
}

TEST(Client, TheStartScreensButtonOpensTheMainScreenThroughItsStub) {
  ClientFolders folders;
  // The Null platform plays nothing, so any bytes stand for the music.
  WriteFile(folders.packaged() / "res" / "sound" / "main.wav", "RIFF");
  NullClient c(folders);
  c.Run(2);
  // A click on "进入游戏" (centred, 100 pixels below the middle) posts the
  // notification that the start facade's mediator, registered on the
  // client's bus through the host's registrations, answers by asking for the
  // main scene.
  c.Click(640, 460);
  c.Run(3);
  EXPECT_FALSE(c.scene().Find("UIRoot")) << "the start scene went with the single load";
  EXPECT_TRUE(c.scene().Find("MainUI"));
  EXPECT_EQ(folders.LogLines("I MainFacade constructed").size(), 1u) << folders.Log();
  EXPECT_EQ(folders.LogLines("I MainFacade.OnUpdate ").size(), 2u) << "stepped every frame after the change";
  EXPECT_EQ(folders.LogLines("I StartAppFacade.OnUpdate ").size(), 3u) << "the start facade stops with its scene";
  bool music = false;
  for (const auto& call : static_cast<view::NullPlatform&>(c.platform.Inner()).AudioRecorder().Calls())
    music = music || (call.kind == view::NullAudio::Call::Play && call.channel == 0 && call.file.ends_with("main.wav"));
  EXPECT_TRUE(music) << "the main screen's music";
  // Back to the start scene: the main screen's facade is told it is removed.
  ASSERT_TRUE(c.client.Scripts().LoadScene("StartAppScene", false));
  c.Run(1);
  EXPECT_EQ(folders.LogLines("I MainFacade.OnRemove").size(), 1u) << folders.Log();
  EXPECT_EQ(folders.LogLines("E ").size(), 0u) << folders.Log();
}

TEST(Client, ACanvasHoldersCanvasArrivesUnderItFittedToTheWindow) {
  ClientFolders folders;
  // A bundle folder of the packaged files with one canvas template, and no scaler on it.
  WriteFile(folders.packaged() / "ui" / "probe" / "ProbeCanvas.json",
            R"({"template": 1, "root": {"name": "ProbeCanvas", "components": [{"type": "Canvas"}]}})");
  NullClient c(folders);
  const view::NodeHandle holder = c.scene().Create("ProbeHolder");
  InstantCanvas canvas(holder, "Probe", "ui/probe");
  canvas.Start();
  c.Run(3);
  const view::NodeHandle arrived = c.scene().Find(holder, "Canvas");
  ASSERT_TRUE(arrived) << folders.Log();
  const auto* scaler = c.scene().Get<view::CanvasScaler>(arrived);
  ASSERT_NE(scaler, nullptr) << "the screen ports give a canvas without a scaler one";
  EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f) << "1280 x 720 is wider than 1.775";
  EXPECT_EQ(folders.LogLines("E ").size(), 0u) << folders.Log();
}

}  // namespace
}  // namespace app
