// The screens the client hosts, on the Null platform with the real script
// runtime and the sample script assembly: every screen of the stub table
// opened by its scene name, the alert dialog, the loading indicator and the
// network-error screen opened on request, the battle screen's surrender
// asked through the alert, and every room type of the main screen played. Each case starts the runtime, which starts once
// per process: CTest runs every case in a process of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ClientFolders.h"
#include "NullClient.h"
#include "app/screens/AlertRequest.h"
#include "app/screens/LoadingManager.h"
#include "app/screens/NetErrorViewRequest.h"
#include "app/screens/ScreenPorts.h"
#include "app/script/stubs/ScreenStubTable.h"
#include "app/services/SeatChoice.h"
#include "battle/GameData.h"
#include "battle/ports/LogTools.h"
#include "tests/view/support/Programs.h"
#include "view/ui/Text.h"

namespace app {
namespace {

using namespace clienttest;
using HotFix_Common::AlertRequest;
using HotFix_Common::ButtonType;

// "HotFix_View.MainFacade" -> "MainFacade".
std::string shortName(std::string_view facade) { return std::string(facade.substr(facade.find('.') + 1)); }

// Lines of the log from `from` on.
std::vector<std::string> since(const ClientFolders& folders, std::size_t from) {
  auto lines = folders.LogLines();
  return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end()};
}

std::size_t count(const std::vector<std::string>& lines, const std::string& prefix) {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); }));
}

std::ptrdiff_t position(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) - lines.begin();
}

// Says in the client's log where each frame's ordinary updates and late
// updates are (the engine's notes, written whether verbose or not).
class FrameMarks final : public view::Component {
 public:
  explicit FrameMarks(Client& client) : m_client(client) {}

 protected:
  void OnUpdate(float) override { mark("mark update "); }
  void OnLateUpdate(float) override { mark("mark late "); }

 private:
  void mark(const std::string& what) { m_client.Shell().Log().Note(what + std::to_string(m_client.FrameCount())); }
  Client& m_client;
};

std::string textOf(view::Scene& scene, std::string_view path) {
  const auto* text = scene.Get<view::Text>(scene.Find(path));
  return text ? text->GetText() : std::string("(no label at ") + std::string(path) + ")";
}

TEST(ClientScreens, EveryScreenOfTheStubTableOpensByItsSceneNameAndHostsItsFacade) {
  ClientFolders folders;
  NullClient c(folders);
  c.Run(2);
  const view::NodeHandle marks = c.scene().Create("FrameMarks");
  c.scene().Add<FrameMarks>(marks, c.client);
  ASSERT_TRUE(c.client.Shell().SceneObjects()->KeepAcrossLoads(marks));

  constexpr int kFrames = 3;
  const ScreenStubRow* previous = nullptr;
  for (const ScreenStubRow& row : ScreenStubRows()) {
    const std::string name(row.stub.substr(0, row.stub.size() - 2));
    const std::string facade = shortName(row.facade);
    SCOPED_TRACE(name + "Scene");
    const std::size_t from = folders.LogLines().size();
    ASSERT_TRUE(c.client.Scripts().LoadScene(name + "Scene", false));
    c.Run(1);
    const int opened = c.client.FrameCount();
    c.Run(kFrames);
    const auto lines = since(folders, from);

    EXPECT_EQ(c.roots(row.stub), 1) << "the scene's object carries the stub";
    EXPECT_EQ(count(lines, "I " + facade + " constructed"), 1u);
    if (previous) {
      EXPECT_EQ(count(lines, "I " + shortName(previous->facade) + ".OnRemove"), 1u) << "at the change";
    }
    EXPECT_EQ(count(lines, "I " + facade + ".OnRemove"), 0u);
    const std::size_t steps = count(lines, "I " + facade + ".OnUpdate ");
    EXPECT_EQ(steps, row.hook == StubHook::None ? 0u : static_cast<std::size_t>(kFrames));
    // Every frame: among the ordinary updates; after every frame: once they
    // have all run.
    for (int k = 1; k <= kFrames && steps; ++k) {
      const std::string frame = std::to_string(opened + k);
      const auto step = position(lines, "I " + facade + ".OnUpdate " + std::to_string(k));
      ASSERT_LT(step, static_cast<std::ptrdiff_t>(lines.size())) << "step " << k;
      if (row.hook == StubHook::EveryFrame)
        EXPECT_LT(step, position(lines, "I mark late " + frame));
      else
        EXPECT_GT(step, position(lines, "I mark late " + frame));
    }
    previous = &row;
  }
  EXPECT_EQ(ScreenStubRows().size(), 56u);
  EXPECT_EQ(folders.LogLines("E ").size(), 0u) << folders.Log();
}

// The alert's buttons (data/res/prefab/alertcanvas.json) in a 1280 x 720 window.
constexpr float kOkX = 520, kCancelX = 760, kButtonY = 440;

struct Calls {
  std::vector<std::string> made;
  AlertRequest::callBack note(std::string what) {
    return [this, what] { made.push_back(what); };
  }
};

TEST(ClientScreens, TwoAlertsInARowOpenTheAlertSceneOnceAndTheSecondTextWins) {
  ClientFolders folders;
  NullClient c(folders);
  c.Run(2);
  Calls calls;
  AlertRequest& alert = AlertRequest::Instance();
  alert.show(ButtonType::OkAndCancel, calls.note("ok 1"), calls.note("cancel 1"), "第一个", "", "", "", "", true);
  alert.show(ButtonType::Ok, calls.note("ok 2"), "第二个", "", "", true);
  c.Run(2);
  EXPECT_EQ(folders.LogLines("I AlertFacade constructed").size(), 1u) << folders.Log();
  EXPECT_EQ(textOf(c.scene(), "AlertUI/panel/Text"), "第二个");
  EXPECT_FALSE(c.scene().ActiveInHierarchy(c.scene().Find("AlertUI/panel/btnCancel"))) << "OK alone";
  EXPECT_TRUE(ScreenPorts::HasMediator("AlertMediator"));

  // While it is open another alert only changes what its buttons will run.
  alert.show(ButtonType::Ok, calls.note("ok 3"), "第三个", "", "", true);
  c.Run(2);
  EXPECT_EQ(folders.LogLines("I AlertFacade constructed").size(), 1u);
  EXPECT_EQ(textOf(c.scene(), "AlertUI/panel/Text"), "第二个") << "the open dialog is not told";
  c.Click(kOkX, kButtonY);
  c.Run(2);
  EXPECT_EQ(calls.made, std::vector<std::string>{"ok 3"});
  EXPECT_EQ(folders.LogLines("I AlertFacade.OnRemove").size(), 1u) << "the dialog closes itself";
  EXPECT_FALSE(c.scene().Find("AlertUI"));
  EXPECT_FALSE(ScreenPorts::HasMediator("AlertMediator"));
  EXPECT_EQ(folders.LogLines("E ").size(), 0u) << folders.Log();
}

TEST(ClientScreens, TheAlertsButtonsRunTheirCallbacksAndTheShortFormKeepsTheEarlierCancel) {
  ClientFolders folders;
  NullClient c(folders);
  c.Run(2);
  Calls calls;
  AlertRequest& alert = AlertRequest::Instance();
  const struct {
    bool longForm;
    const char* ok;
    const char* cancel;  // the long form's
    float x;             // the button pressed
    const char* ran;
  } steps[] = {
      {true, "ok A", "cancel A", kCancelX, "cancel A"},
      {true, "ok B", "cancel B", kOkX, "ok B"},
      {false, "ok C", nullptr, kCancelX, "cancel B"},
      {false, "ok D", nullptr, kOkX, "ok D"},
  };
  int opened = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.ok);
    if (step.longForm)
      alert.show(ButtonType::OkAndCancel, calls.note(step.ok), calls.note(step.cancel), step.ok, "", "", "", "", true);
    else
      alert.show(ButtonType::OkAndCancel, calls.note(step.ok), step.ok, "", "", true);
    c.Run(2);
    EXPECT_EQ(folders.LogLines("I AlertFacade constructed").size(), static_cast<std::size_t>(++opened));
    EXPECT_EQ(textOf(c.scene(), "AlertUI/panel/Text"), step.ok);
    c.Click(step.x, kButtonY);
    c.Run(2);
    ASSERT_FALSE(calls.made.empty());
    EXPECT_EQ(calls.made.back(), step.ran);
    EXPECT_FALSE(c.scene().Find("AlertUI")) << "closed after each answer";
  }
  EXPECT_EQ(calls.made.size(), 4u) << "one callback per answer";
  EXPECT_EQ(folders.LogLines("E ").size(), 0u) << folders.Log();
}

TEST(ClientScreens, TheLoadingIndicatorOpensOnRequestAndClosesWithTheAwaitedName) {
  ClientFolders folders;
  NullClient c(folders);
  auto& loading = HotFix_Common::LoadingManager::Instance();
  c.Run(10);
  const view::NodeHandle canvas = c.scene().Find("ServerLinkCanvas(Clone)");
  ASSERT_TRUE(canvas) << "made once the bundle manifest is read: " << folders.Log();
  EXPECT_FALSE(c.scene().ActiveSelf(canvas)) << "hidden until asked for";

  loading.show("正在与服务器通信...", "SomeCanvas");
  c.Run(2);
  EXPECT_TRUE(c.scene().ActiveSelf(canvas));
  EXPECT_EQ(textOf(c.scene(), "ServerLinkCanvas(Clone)/panel/Text"), "正在与服务器通信...");
  loading.close("OtherCanvas");
  c.Run(2);
  EXPECT_TRUE(c.scene().ActiveSelf(canvas)) << "another name leaves it up";
  ASSERT_TRUE(c.client.Scripts().LoadScene("MainScene", false));
  c.Run(2);
  EXPECT_TRUE(c.scene().Alive(canvas)) << "kept across scene loads";
  loading.close("SomeCanvas");
  c.Run(2);
  EXPECT_FALSE(c.scene().ActiveSelf(canvas)) << "its script hides it once the awaited name arrived";
  EXPECT_EQ(folders.LogLines("I ServerLinkFacade: shown: 正在与服务器通信...").size(), 1u) << folders.Log();
  EXPECT_EQ(folders.LogLines("I ServerLinkFacade: hidden").size(), 1u);
  EXPECT_EQ(folders.LogLines("I ServerLinkFacade constructed").size(), 1u);
  EXPECT_EQ(folders.LogLines("E ").size(), 0u) << folders.Log();
}

TEST(ClientScreens, TheNetworkErrorScreenOpensOnceAndClosesWhenTheRequestIsReleased) {
  ClientFolders folders;
  NullClient c(folders);
  c.Run(2);
  // From the receive thread and the main thread at once, then every frame.
  std::thread receive([] { NetErrorViewRequest::Show(); });
  NetErrorViewRequest::Show();
  receive.join();
  for (int i = 0; i < 3; ++i) {
    NetErrorViewRequest::Show();
    c.Run(1);
  }
  EXPECT_EQ(folders.LogLines("I BattleNetworkErrorFacade constructed").size(), 1u) << folders.Log();
  EXPECT_EQ(c.roots("BattleNetworkErrorUI"), 1);
  EXPECT_TRUE(ScreenPorts::HasMediator("BattleNetworkErrorMediator"));

  NetErrorViewRequest::Hide();
  c.Run(2);
  EXPECT_EQ(folders.LogLines("I BattleNetworkErrorFacade.OnRemove").size(), 1u) << "it closes itself";
  EXPECT_EQ(c.roots("BattleNetworkErrorUI"), 0);
  EXPECT_FALSE(ScreenPorts::HasMediator("BattleNetworkErrorMediator"));

  NetErrorViewRequest::Show();
  c.Run(2);
  EXPECT_EQ(folders.LogLines("I BattleNetworkErrorFacade constructed").size(), 2u) << "and opens again";
  EXPECT_EQ(folders.LogLines("E ").size(), 0u) << folders.Log();
}

TEST(ClientScreens, SurrenderingABattleAsksThroughTheAlertAndOpensTheDefeatScreen) {
  ClientFolders folders;
  SeatChoice::SetComputer(true);  // the battle plays on while nobody is at the mouse
  NullClient c(folders);
  c.Run(2);
  c.Click(640, 460);  // the start screen's "进入游戏"
  c.Run(3);
  c.Click(640, 580);  // the main screen's "开始战斗", three against three
  c.Run(120);
  ASSERT_TRUE(ScreenPorts::HasMediator("BattleMediator")) << folders.Log();
  ASSERT_GT(HotFix_Common::GameData::g_uGameLogicFrame, 1u) << "the battle is playing";

  c.Click(1228, 300);  // the battle canvas' surrender flag
  c.Run(2);
  EXPECT_EQ(folders.LogLines("I AlertMediator: 确定要退出战斗吗？").size(), 1u) << folders.Log();
  c.Click(kOkX, kButtonY);
  c.Run(3);
  EXPECT_EQ(folders.LogLines("I BattleResultUpload.Save opponent=0 win=0 race=0 opponentRace=0 room=ROOM_ADVENTURE")
                .size(),
            1u)
      << "the script assembly is told of the battle left";
  EXPECT_TRUE(HotFix_Common::GameData::g_bPause);
  EXPECT_EQ(folders.LogLines("I BattleLoseFacade constructed").size(), 1u) << folders.Log();
  EXPECT_TRUE(c.scene().Find("BattleUI")) << "the defeat screen opens over the battle";
  EXPECT_FALSE(c.scene().Find("AlertUI"));

  c.Click(640, 640);  // the defeat screen's "返回主界面"
  c.Run(2);
  EXPECT_EQ(folders.LogLines("I MainFacade constructed").size(), 2u) << folders.Log();
  EXPECT_FALSE(ScreenPorts::HasMediator("BattleMediator")) << "the battle went with its scene";
  EXPECT_EQ(c.roots("BattleUI"), 0);
  EXPECT_EQ(c.roots("BattleWorld"), 0);
  EXPECT_EQ(c.roots("MainUI"), 1);
  EXPECT_EQ(folders.LogLines("E ").size(), 0u) << folders.Log();
}

// Every room type of the main screen, picked by its button: the room's
// set-up and loading screen, the battle played to its end as the runner
// plays it (the same end and digests), the result screen the battle screen
// routes to, and back to the main screen. (The default three against three
// runs in the whole-flow tests of the program.)
struct RoomCase {
  const char* name;
  const char* room;           // as the main screen logs it
  const char* runnerRoom;     // the runner's options for the same battle
  float x;                    // the room's button, in a 1280 x 720 window
  float catalogueX;           // the catalogue's button, or 0
  const char* loadFacade;
  std::vector<std::string> results;  // the result facades it may route to
};

void PrintTo(const RoomCase& row, std::ostream* out) { *out << row.name; }

class ClientRooms : public ::testing::TestWithParam<RoomCase> {};

std::vector<std::string> runnerLines(const ClientFolders& folders, const std::string& options) {
#ifndef OSTRELLE_BATTLE_RUNNER
  ADD_FAILURE() << "built without the battle runner";
  return {};
#else
  const fs::path out = folders.root() / "runner.out";
  const auto run = view::testing::RunCommand(std::string("'") + OSTRELLE_BATTLE_RUNNER + "' --resources '" +
                                             folders.packaged().string() + "' " + options + " --digest 1 >'" +
                                             out.string() + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> lines;
  std::istringstream in(view::testing::ReadFile(out));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
#endif
}

TEST_P(ClientRooms, EachRoomTypePlaysTheRunnersBattleAndRoutesToItsResult) {
  const RoomCase& row = GetParam();
  ClientFolders folders;
  SeatChoice::SetComputer(true);  // every seat a computer, as the runner plays the room
  std::vector<std::string> reported;
  NullClient c(folders, [&](ClientSetup& setup) {
    setup.battleReport.line = [&](const std::string& line) { reported.push_back(line); };
  });
  c.Run(2);
  c.Click(640, 460);  // the start screen's "进入游戏"
  c.Run(3);
  c.Click(row.x, 260);
  c.Run(1);
  if (row.catalogueX) {
    c.Click(row.catalogueX, 360);
    c.Run(1);
  }
  c.Click(640, 580);  // "开始战斗"
  const auto resultShown = [&] {
    for (const auto& facade : row.results)
      if (!folders.LogLines("I " + facade + " constructed").empty()) return true;
    return false;
  };
  for (int frame = 0; frame < 20000 && !resultShown(); frame += 60) c.Run(60);
  ASSERT_TRUE(resultShown()) << folders.Log();
  EXPECT_EQ(folders.LogLines(std::string("I MainMediator: battle ") + row.room + " for player ").size(), 1u)
      << folders.Log();
  EXPECT_EQ(folders.LogLines(std::string("I ") + row.loadFacade + " constructed").size(), 1u);
  EXPECT_EQ(folders.LogLines(std::string("I ") + row.loadFacade + ".OnRemove").size(), 1u);

  c.Click(640, 640);  // the result screen's "返回主界面"
  c.Run(3);
  EXPECT_EQ(folders.LogLines("I MainFacade constructed").size(), 2u) << folders.Log();
  EXPECT_EQ(c.roots("BattleUI"), 0);

  // The runner stops 45 logic frames after the end; a result shown over the
  // battle lets the client's battle go on until its screen goes, so only
  // the digests of frames the runner reached can be compared.
  const auto runner = runnerLines(folders, row.runnerRoom);
  const std::set<std::string> theRunners(runner.begin(), runner.end());
  const auto frameOf = [](const std::string& digest) { return std::stol(digest.substr(7)); };
  long last = 0;
  for (const auto& line : runner)
    if (line.starts_with("digest ")) last = std::max(last, frameOf(line));
  std::size_t digests = 0, compared = 0;
  bool ended = false;
  for (const auto& line : reported) {
    const bool digest = line.starts_with("digest ");
    digests += digest;
    ended = ended || line.starts_with("battle ended at frame ");
    if (digest && frameOf(line) > last) continue;
    compared += digest;
    EXPECT_TRUE(theRunners.contains(line)) << line << " is not the runner's";
  }
  EXPECT_TRUE(ended);
  EXPECT_GE(compared, 1u) << "at least the end's digest";
  EXPECT_EQ(digests, 2u) << "at the battle's end and when its screen went";
  EXPECT_EQ(folders.LogLines("E ").size(), 0u) << folders.Log();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ClientRooms,
    ::testing::Values(
        RoomCase{"Single", "single", "--room single", 420, 0, "Battle1V1LoadFacade",
                 {"BattleWinFacade", "BattleLoseFacade"}},
        RoomCase{"TreasureThreeAgainstThree", "3v3treasure", "--room 3v3treasure", 640, 0, "Battle3V3LoadFacade",
                 {"Battle3V3ResultFacade"}},
        RoomCase{"TwoAgainstTwo", "2v2", "--room 2v2", 860, 0, "Battle2V2LoadFacade", {"Battle3V3ResultFacade"}},
        RoomCase{"AdventureFirstCatalogue", "adventure1", "--room adventure --catalog 1", 1080, 220,
                 "BattleLoadFacade", {"BattleWinFacade", "BattleLoseFacade"}}),
    [](const ::testing::TestParamInfo<RoomCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
