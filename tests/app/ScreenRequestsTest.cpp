// The screen requests: what each stores for its screen's mediator, when it
// opens the screen's scene (and that it opens it once), the loading
// indicator's wait, the network-error screen from several threads, and the
// modal dialog's clean failure.

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "app/dispatch/Loom.h"
#include "app/screens/AlertRequest.h"
#include "app/screens/DialogUtils.h"
#include "app/screens/GetItemManager.h"
#include "app/screens/LoadingManager.h"
#include "app/screens/NetErrorViewRequest.h"
#include "battle/ports/BattleServices.h"

namespace {

using HotFix_Common::AlertRequest;
using HotFix_Common::ButtonType;
using HotFix_Common::DialogUtils;
using HotFix_Common::GetItemManager;
using HotFix_Common::LoadingManager;

// Drives the screen requests against recording fakes and checks which scenes were opened and what
// was kept for their mediators. A show only asks for a scene; the load reaches the recorded list
// when NextFrame steps the routines, so a test calls show, then NextFrame, then reads Scenes().
// The requests keep process-wide state that outlives a test, so leftovers that matter are cleared
// first. The network-error tests add Loom, which carries calls from other threads to the main one
// and must be updated before the frame is stepped.
class ScreenRequests : public ::testing::Test, public apptest::ScreenFixture {
 protected:
  using ScreenFixture::NextFrame;
};

// --- alert -----------------------------------------------------------------

TEST_F(ScreenRequests, TwoAlertsInARowOpenOneDialogThatReadsTheSecondAndKeepsTheFirstsCancel) {
  std::vector<std::string> ran;
  AlertRequest& alert = AlertRequest::Instance();
  alert.show(ButtonType::OkAndCancel, [&] { ran.push_back("ok 1"); }, [&] { ran.push_back("cancel 1"); },
             "surrender?", "ok_text_1", "ok_face_1", "close_text_1", "close_face_1", false);
  // Both shows fall before the frame, so this one finds a load already pending: it replaces the
  // text and the OK callback but asks for no second scene.
  alert.show(ButtonType::Ok, [&] { ran.push_back("ok 2"); }, "leave?", "ok_text_2", "ok_face_2", true);
  NextFrame();
  EXPECT_EQ(Scenes(), std::vector<std::string>{"AlertScene"}) << "the second show came before the scene";
  EXPECT_EQ(objects->scenes[0].mode, app::LoadSceneMode::Additive);

  // The scene's mediator is registered now; a third alert only overwrites.
  screens->AddMediatorName("AlertMediator");
  alert.show(ButtonType::Ok, [&] { ran.push_back("ok 3"); }, "third", "ok_text_3", "ok_face_3", false);
  NextFrame();
  EXPECT_EQ(Scenes().size(), 1u);

  EXPECT_EQ(alert.AlertText, "third");
  EXPECT_EQ(alert.AlertBtnType, ButtonType::Ok);
  EXPECT_EQ(alert.BtnOkTextUrl, "ok_text_3");
  EXPECT_EQ(alert.BtnOkUrl, "ok_face_3");
  EXPECT_FALSE(alert._bCloseWindow);
  // The short forms kept the long form's cancel and close button.
  EXPECT_EQ(alert.BtnCloseTextUrl, "close_text_1");
  EXPECT_EQ(alert.BtnCloseUrl, "close_face_1");
  // Each slot holds the last callback given to it. The third show replaced the OK slot, and the
  // two short forms never touched the cancel slot, so "ok 1" and "ok 2" were overwritten without
  // being run.
  alert._c();       // the mediator's OK
  alert._cancel();  // its cancel
  EXPECT_EQ(ran, (std::vector<std::string>{"ok 3", "cancel 1"}));
}

TEST_F(ScreenRequests, AnAlertOpensAgainOnceItsMediatorWentOrItsSceneCouldNotBeRead) {
  AlertRequest& alert = AlertRequest::Instance();
  screens->AddMediatorName("AlertMediator");
  alert.show(ButtonType::Ok, {}, "open already", "", "", true);
  NextFrame();
  EXPECT_TRUE(Scenes().empty());

  screens->RemoveMediatorName("AlertMediator");
  std::filesystem::remove(root.path() / "scenes/alertscene.json");
  alert.show(ButtonType::Ok, {}, "scene missing", "", "", true);
  // The request stays pending from show until the load runs in the next frame. If a failed load
  // left it pending, the next show would be taken for a repeat and the dialog could not open
  // again.
  EXPECT_TRUE(alert.SceneRequested());
  NextFrame();
  EXPECT_FALSE(alert.SceneRequested()) << "a load that ran ends the wait, found or not";
  EXPECT_TRUE(Scenes().empty());

  root.Write("scenes/alertscene.json", "SCENE alert");
  alert.show(ButtonType::Ok, {}, "again", "", "", true);
  NextFrame();
  EXPECT_EQ(Scenes(), std::vector<std::string>{"AlertScene"});
}

// --- item gain ---------------------------------------------------------------

TEST_F(ScreenRequests, TheItemScreenNeedsItemsAndOpensOnEveryCall) {
  GetItemManager& items = GetItemManager::Instance();
  // The stored list survives between tests, and a show with an empty argument falls back to it, so
  // it is emptied to make the refusal below certain.
  items.SetShowlist({});
  int closed = 0;
  EXPECT_FALSE(items.show({}, [&] { ++closed; }));
  NextFrame();
  EXPECT_TRUE(Scenes().empty());

  EXPECT_TRUE(items.show(screens->host->MakeObject("items A"), [&] { ++closed; }));
  EXPECT_TRUE(items.show({}, [&] { closed += 10; })) << "the stored items are shown again";
  NextFrame();
  // Unlike the alert, two shows within one frame are not merged: each call that has items opens
  // its own scene.
  EXPECT_EQ(Scenes(), (std::vector<std::string>{"GetItemScene", "GetItemScene"}));
  EXPECT_EQ(screens->host->Describe(items.Showlist()), "items A");
  items.Callback()();
  EXPECT_EQ(closed, 10);
  items.SetShowlist({});
}

// --- loading indicator ---------------------------------------------------------

TEST_F(ScreenRequests, TheLoadingIndicatorWaitsForItsCanvasThenForTheAwaitedName) {
  LoadingManager& loading = LoadingManager::Instance();
  loading.close(loading.waitCanvas());  // whatever an earlier test left

  loading.show("before", "MainScene");
  EXPECT_FALSE(loading.Show()) << "no canvas yet";
  // Init only asks for the canvas, which arrives with the next frame. Until then a show is
  // refused, and the second Init must not ask for another copy.
  loading.Init();
  loading.Init();
  loading.show("still before", "MainScene");
  EXPECT_FALSE(loading.Show());
  NextFrame();
  ASSERT_TRUE(objects->Alive(loading.Canvas()));
  EXPECT_EQ(objects->instantiated, 1) << "one canvas for both Inits";
  EXPECT_TRUE(screens->kept.count(apptest::FakeScreens::key(loading.Canvas())));
  EXPECT_TRUE(log.lines.empty());

  // The rows are one continuous run, not separate cases: each starts from the state the row above
  // left, so inserting or moving one changes what later rows should expect. A close that ends the
  // wait clears the awaited name and leaves the tip text.
  const struct {
    const char* call;  // "show" or "close"
    const char* tip;
    const char* name;
    bool up;
    const char* tipAfter;
    const char* waitAfter;
  } steps[] = {
      {"show", "正在与服务器通信...", "MainScene", true, "正在与服务器通信...", "MainScene"},
      {"show", "ignored while up", "Other", true, "正在与服务器通信...", "MainScene"},
      {"close", "", "Other", true, "正在与服务器通信...", "MainScene"},
      {"close", "", "mainscene", true, "正在与服务器通信...", "MainScene"},  // ordinal equality
      {"close", "", "MainScene", false, "正在与服务器通信...", ""},
      {"show", "", "Battle", true, "", "Battle"},  // no tip clears the text
      {"close", "", "Battle", false, "", ""},
      {"show", "tip", "", true, "tip", ""},
      {"close", "", "anything", false, "tip", ""},  // nothing awaited: any close ends it
  };
  for (const auto& s : steps) {
    if (std::string_view(s.call) == "show")
      loading.show(s.tip, s.name);
    else
      loading.close(s.name);
    EXPECT_EQ(loading.Show(), s.up) << s.call << " " << s.name;
    EXPECT_EQ(loading.loadTipStr(), s.tipAfter) << s.call << " " << s.name;
    EXPECT_EQ(loading.waitCanvas(), s.waitAfter) << s.call << " " << s.name;
  }
  // The last row closed the indicator, yet the canvas is still recorded as active, so Show() and
  // not the canvas's active state tells whether it is up.
  EXPECT_TRUE(screens->activeness.at(apptest::FakeScreens::key(loading.Canvas())));
}

// --- network error screen ------------------------------------------------------

class NetErrorScreen : public ScreenRequests {
 protected:
  // Runs after the fixture's constructor has installed the fakes. The on flag is static, so a
  // value left by an earlier test would make the first Show do nothing.
  void SetUp() override {
    app::Loom::Initialize();
    app::NetErrorViewRequest::SetIsOn(false);
  }
  void TearDown() override { app::Loom::Shutdown(); }
  // Update runs the calls queued from other threads, and the frame then completes the scene loads
  // they started. In the other order those scenes would be recorded one frame late.
  void Drain() {
    app::Loom::Current()->Update();
    NextFrame();
  }
};

TEST_F(NetErrorScreen, ShowFromTwoThreadsAtOnceOpensOneScreenAndHideThenShowOpensItAgain) {
  // Holds each thread until both have arrived, so that the two Show calls can overlap.
  std::latch start(2);
  std::vector<std::thread> threads;
  for (int i = 0; i < 2; ++i)
    threads.emplace_back([&] {
      start.arrive_and_wait();
      app::NetErrorViewRequest::Show();
    });
  for (auto& t : threads) t.join();
  Drain();
  EXPECT_EQ(Scenes(), std::vector<std::string>{"BattleNetworkErrorScene"});
  EXPECT_EQ(objects->scenes[0].mode, app::LoadSceneMode::Additive);
  EXPECT_TRUE(app::NetErrorViewRequest::bIsOn());

  app::NetErrorViewRequest::Show();  // every frame while silent
  Drain();
  EXPECT_EQ(Scenes().size(), 1u);

  app::NetErrorViewRequest::Hide();
  app::NetErrorViewRequest::Show();
  Drain();
  EXPECT_EQ(Scenes().size(), 2u);

  // Released while the screen's mediator is still there: not opened twice.
  screens->AddMediatorName("BattleNetworkErrorMediator");
  app::NetErrorViewRequest::Hide();
  app::NetErrorViewRequest::Show();
  Drain();
  EXPECT_EQ(Scenes().size(), 2u);
  // A Show refused because of the mediator must not leave the flag on, or later Shows would be
  // ignored even after the mediator had gone.
  EXPECT_FALSE(app::NetErrorViewRequest::bIsOn());
}

TEST_F(NetErrorScreen, TheSimulationsPortIsServedByTheShellsRequest) {
  HotFix_Common::BattleServices services = HotFix_Common::BattleServices::Headless();
  services.netErrorView = std::make_shared<app::NetErrorViewPort>();
  HotFix_Common::BattleServices::Install(services);
  HotFix_Common::NetErrorViewRequest& port = *HotFix_Common::BattleServices::Current().netErrorView;
  port.Show();
  EXPECT_TRUE(port.Shown());
  app::NetErrorViewRequest::SetIsOn(false);  // the scripts write it too
  EXPECT_FALSE(port.Shown());
  // Clearing the flag is enough to allow another scene; the load still pending does not hold it
  // back, hence two scenes after one frame. Calls made on the main thread need no Loom update, so
  // NextFrame alone suffices.
  port.Show();
  NextFrame();
  EXPECT_EQ(Scenes().size(), 2u);
  port.Hide();
  EXPECT_FALSE(app::NetErrorViewRequest::bIsOn());
  // The services are process-wide, so the headless set is put back for the tests that follow.
  HotFix_Common::BattleServices::Install(HotFix_Common::BattleServices::Headless());
}

TEST_F(NetErrorScreen, ThousandsOfCallsFromFourThreadsLeaveOneConsistentRequest) {
  constexpr int kThreads = 4, kEach = 1500;
  std::atomic<int> done{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        // Neighbouring threads start on opposite calls: with t = 0 the first is Show, with t = 1
        // it is Hide. Each thread makes 750 of both.
        if ((i + t) % 2 == 0)
          app::NetErrorViewRequest::Show();
        else
          app::NetErrorViewRequest::Hide();
        if (i % 7 == 0) (void)app::NetErrorViewRequest::bIsOn();
      }
      ++done;
    });
  // The main thread drains meanwhile, as the frame loop would.
  while (done.load() < kThreads) Drain();
  for (auto& t : threads) t.join();
  Drain();
  const std::size_t opened = Scenes().size();
  EXPECT_GE(opened, 1u);
  // Each scene needs a Show of its own, and there are 4 * 1500 / 2 = 3000 of them. How many open
  // depends on the interleaving, so only bounds can be checked.
  EXPECT_LE(opened, static_cast<std::size_t>(kThreads * kEach / 2));
  EXPECT_EQ(app::Loom::Current()->QueuedCount(), 0u);

  app::NetErrorViewRequest::Hide();
  app::NetErrorViewRequest::Show();
  app::NetErrorViewRequest::Show();
  NextFrame();
  EXPECT_EQ(Scenes().size(), opened + 1);
  EXPECT_TRUE(log.lines.empty());
}

// --- modal dialogs -------------------------------------------------------------

constexpr const char* kHelpCanvas = "prefabs/Canvas/AdventrueCardHelpCanvas";
// The canvas and the mediator are spelled differently, and each must stay as it is: the fixture
// writes its template under the canvas's spelling.
constexpr const char* kHelpMediator = "HotFix_View.AdventureCardHelpMediator";

TEST_F(ScreenRequests, AModalDialogIsMadeUnderItsParentAndItsMediatorRegisteredWithObjectAndData) {
  screens->host->AddType(kHelpMediator);
  const app::ObjectHandle parent = objects->CreateObject("BattleCanvas", false);
  const app::ScriptObject data = screens->host->MakeObject("card 101");
  for (const bool worldStays : {false, true}) {
    ASSERT_TRUE(DialogUtils::ShowModal(parent, kHelpCanvas, kHelpMediator, worldStays ? &data : nullptr, worldStays));
    // Nothing is destroyed in this test, so the newest object is in the last slot.
    const app::ObjectHandle dialog = objects->objects.KeyAt(objects->objects.Capacity() - 1);
    EXPECT_EQ(objects->objects.Get(dialog)->name, "AdventrueCardHelpCanvas(Clone)");
    const auto& [to, stays] = screens->parents.at(apptest::FakeScreens::key(dialog));
    EXPECT_EQ(to, parent);
    EXPECT_EQ(stays, worldStays);
    // The mediator gets the wrapped dialog first and the data second, and missing data is still
    // passed, as null. A dialog in slot 5 without data gives
    // HotFix_View.AdventureCardHelpMediator(SceneObject#5, null).
    const std::string made = std::string(kHelpMediator) + "(SceneObject#" + std::to_string(dialog.index) + ", " +
                             (worldStays ? "card 101" : "null") + ")";
    EXPECT_EQ(screens->registered.back(), made);
  }
  EXPECT_EQ(screens->registered.size(), 2u);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(ScreenRequests, AModalDialogThatCannotBeFinishedLeavesNothingBehind) {
  // The last column shows how far each case gets. Without a domain, class or template no copy is
  // made, so it is 0; a failing constructor or registration comes after the copy, so it is 1 and
  // that copy must be destroyed again.
  const struct {
    const char* why;
    bool domain, type, template_;
    const char* constructorFails;
    const char* registerFails;
    int instantiated;  // templates copied on the way
  } cases[] = {
      {"no script domain", false, true, true, "", "", 0},
      {"no such mediator class", true, false, true, "", "", 0},
      {"no template", true, true, false, "", "", 0},
      {"the constructor throws", true, true, true, "NullReferenceException: data", "", 1},
      {"registration refused", true, true, true, "", "duplicate", 1},
  };
  const app::ObjectHandle parent = objects->CreateObject("BattleCanvas", false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    objects->instantiated = 0;
    log.lines.clear();
    screens->host = c.domain ? std::make_shared<apptest::FakeScriptHost>() : nullptr;
    if (c.domain && c.type) screens->host->AddType(kHelpMediator).constructorFails = c.constructorFails;
    screens->registerFails = c.registerFails;
    const std::string canvas = c.template_ ? kHelpCanvas : "prefabs/Canvas/Missing";
    EXPECT_FALSE(DialogUtils::ShowModal(parent, canvas, kHelpMediator, nullptr, false));
    EXPECT_EQ(objects->instantiated, c.instantiated);
    EXPECT_EQ(objects->objects.Size(), 1u) << "only the parent is left";
    EXPECT_TRUE(screens->registered.empty());
    EXPECT_EQ(log.lines.size(), c.template_ ? 1u : 2u) << "the loader's line and ours";
  }
}

}  // namespace
