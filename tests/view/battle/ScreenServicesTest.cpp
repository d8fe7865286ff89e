// The windowed forms of the simulation's ports: notifications that wait for
// the main thread, the network error view through the shell, and the
// placeholder unit views that enrol their units.

#include <gtest/gtest.h>

#include <thread>

#include "battle/UnitCreateParams.h"
#include "battle/units/BattleUnitObject.h"
#include "tests/view/battle/ScreenHarness.h"
#include "view/battle/services/BusNotifications.h"
#include "view/battle/services/MarkerUnitControllers.h"
#include "view/battle/services/ShellNetErrorView.h"

namespace {

using namespace battleview_test;

struct Listener : view::Mediator {
  Listener() : Mediator("Battle3V3LoadMediator") {}
  std::vector<std::string> ListNotificationInterests() const override { return {"A", "B"}; }
  void HandleNotification(const view::Notification& n) override {
    heard.push_back(n.name + (n.body.has_value() ? "+" : ""));
    thread = std::this_thread::get_id();
  }
  std::vector<std::string> heard;
  std::thread::id thread;
};

TEST(ScreenServices, NotificationsWaitForTheMainThreadsDelivery) {
  view::NotificationBus bus;
  auto listener = std::make_shared<Listener>();
  bus.RegisterMediator(listener);
  view::battle::BusNotifications notifications(bus);
  EXPECT_TRUE(notifications.HasMediator("Battle3V3LoadMediator"));
  EXPECT_FALSE(notifications.HasMediator("BattleLoadMediator"));

  notifications.SendNotification("A");
  std::thread([&] { notifications.SendNotification("B", std::any(7)); }).join();
  notifications.SendNotification("A");
  EXPECT_TRUE(listener->heard.empty()) << "nothing reaches a screen in the middle of a frame";
  EXPECT_EQ(notifications.Pending(), 3u);
  notifications.Deliver();
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"A", "B+", "A"}));
  EXPECT_EQ(listener->thread, std::this_thread::get_id());
  EXPECT_EQ(notifications.Pending(), 0u);
}

TEST(ScreenServices, TheNetworkErrorViewOpensOnceThroughTheShell) {
  auto shell = std::make_shared<RecordingShell>();
  view::battle::ShellNetErrorView view(shell);
  std::thread([&] { view.Show(); }).join();
  view.Show();
  EXPECT_TRUE(shell->calls.empty()) << "the scene is asked for on the main thread";
  view.Deliver();
  view.Deliver();
  EXPECT_EQ(shell->calls, std::vector<std::string>{"scene+ BattleNetworkErrorScene"});
  view.Hide();
  view.Show();
  view.Deliver();
  EXPECT_EQ(shell->calls.size(), 2u) << "hidden, it may open again";
}

TEST(ScreenServices, PlaceholderViewsListenToTheirUnitAndEnrolIt) {
  auto registry = std::make_shared<view::battle::UnitMarkerRegistry>();
  view::battle::MarkerUnitControllerFactory factory(registry);
  // A unit of no catalogue row: its views need only its address.
  HotFix_Common::BattleUnitObject unit(HotFix_Common::UnitCreateParams(0, HotFix_Common::CardType::Soldier), nullptr,
                                       nullptr);
  {
    auto controller = factory.Create(HotFix_Common::CardType::Soldier, 101, unit);
    ASSERT_TRUE(controller);
    controller->SetUnit(&unit);
    EXPECT_TRUE(unit.OnSkillStart && unit.OnSkillAttack && unit.OnSkillEnd) << "the skill notices are heard";
    EXPECT_FALSE(controller->CheckViewAnimationIsNull()) << "a view that loads nothing is ready";
    EXPECT_FALSE(controller->IsUnitInRender());
    EXPECT_EQ(registry->units, std::vector<HotFix_Common::BattleUnitObject*>{&unit});
  }
  EXPECT_TRUE(registry->units.empty()) << "a view that goes takes its unit off the list";
  const auto revision = registry->revision;
  // A view outliving the registry (the screen went first) finds nothing.
  auto late = factory.Create(HotFix_Common::CardType::Hero, 3001, unit);
  registry.reset();
  late->SetUnit(&unit);
  late.reset();
  EXPECT_GT(revision, 0u);
}

}  // namespace
