// The windowed forms of the simulation's ports: notifications that wait for
// the main thread, the network error view through the shell, and the
// unit views that enrol themselves.

#include <gtest/gtest.h>

#include <thread>
#include <typeinfo>

#include "battle/UnitCreateParams.h"
#include "battle/units/BattleUnitObject.h"
#include "tests/view/battle/ScreenHarness.h"
#include "view/battle/services/BusNotifications.h"
#include "view/battle/services/ShellNetErrorView.h"
#include "view/battle/units/UnitControllerFactory.h"
#include "view/battle/units/UnitKinds.h"
#include "view/battle/units/UnitViewContext.h"

namespace {

using namespace battleview_test;

// Checks that requests made in the middle of a frame, on whichever thread, take effect only at
// Deliver, and that unit views join and leave a shared list. The listener and the recording shell
// note what reaches them, so a test can compare the record before and after delivery. Worker
// threads are joined on the spot, which fixes the order of the calls. The factory test makes one
// view at a time in a shared context, then gives up that context while a view still exists.
struct Listener : view::Mediator {
  Listener() : Mediator("Battle3V3LoadMediator") {}
  std::vector<std::string> ListNotificationInterests() const override { return {"A", "B"}; }
  void HandleNotification(const view::Notification& n) override {
    // The plus sign marks a notification that carried a body: "B" is sent with 7 and is heard as
    // "B+", a bare "A" stays "A".
    heard.push_back(n.name + (n.body.has_value() ? "+" : ""));
    // Overwritten by each call, so it names the thread of the last delivery only.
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
  // The join ends the worker before the next send, so "B" has a fixed place between the two "A"s
  // and the expected order does not depend on timing.
  std::thread([&] { notifications.SendNotification("B", std::any(7)); }).join();
  notifications.SendNotification("A");
  EXPECT_TRUE(listener->heard.empty()) << "nothing reaches a screen in the middle of a frame";
  // Equal names are not merged: both "A"s are waiting, next to the "B".
  EXPECT_EQ(notifications.Pending(), 3u);
  notifications.Deliver();
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"A", "B+", "A"}));
  EXPECT_EQ(listener->thread, std::this_thread::get_id());
  EXPECT_EQ(notifications.Pending(), 0u);
}

TEST(ScreenServices, TheNetworkErrorViewOpensOnceThroughTheShell) {
  auto shell = std::make_shared<RecordingShell>();
  view::battle::ShellNetErrorView view(shell);
  // Two calls of Show, one from each thread, must add up to one request.
  std::thread([&] { view.Show(); }).join();
  view.Show();
  EXPECT_TRUE(shell->calls.empty()) << "the scene is asked for on the main thread";
  view.Deliver();
  // The second delivery finds nothing left to do; a request that stayed in place would load the
  // scene twice.
  view.Deliver();
  EXPECT_EQ(shell->calls, std::vector<std::string>{"scene+ BattleNetworkErrorScene"});
  // Hide is what allows the second opening. Without it a further Show would be ignored, as the
  // repeated one was above.
  view.Hide();
  view.Show();
  view.Deliver();
  EXPECT_EQ(shell->calls.size(), 2u) << "hidden, it may open again";
}

// The view that fits each card type; none for a type without one.
TEST(ScreenServices, TheUnitViewFactoryMakesTheViewOfEachKindAndEnrolsIt) {
  view::TextureRegistry textures;
  view::Assets bundles(OSTRELLE_BUILD_DIR, textures);
  view::Scene scene;
  HotFix_Common::Scene sim;
  view::SceneLink link(scene, sim);
  auto context = std::make_shared<view::battle::UnitViewContext>(scene, bundles, link, scene.Create("world"));
  view::battle::UnitControllerFactory factory(context);
  // One soldier unit serves every row, so the kind of view follows from the type and template id
  // handed to the factory, not from the unit's own type.
  HotFix_Common::BattleUnitObject unit(HotFix_Common::UnitCreateParams(0, HotFix_Common::CardType::Soldier), nullptr,
                                       nullptr);
  using HotFix_Common::CardType;
  struct Row {
    CardType type;
    int templateId;
    const char* kind;  // none: no view
  };
  // The type alone does not settle the view: Building gives a BuildingController for template 1001
  // and a CrystalController for 2001.
  const Row rows[] = {
      {CardType::Soldier, 101, typeid(view::battle::SoldierController).name()},
      {CardType::Hero, 3001, typeid(view::battle::HeroController).name()},
      {CardType::Building, 1001, typeid(view::battle::BuildingController).name()},
      {CardType::Building, 2001, typeid(view::battle::CrystalController).name()},
      {CardType::Magic, 501, typeid(view::battle::MagicController).name()},
      {CardType::Treasure, 901, typeid(view::battle::TreasureController).name()},
      {CardType::ArsenalTower, 801, typeid(view::battle::ArsenalTowerController).name()},
      {CardType::none, 1, nullptr},
  };
  for (const Row& row : rows) {
    // Lives for one pass of the loop only. Its end takes it off the context's list, which is why
    // each row can expect exactly one entry there.
    auto controller = factory.Create(row.type, row.templateId, unit);
    if (!row.kind) {
      EXPECT_FALSE(controller) << row.templateId;
      continue;
    }
    ASSERT_TRUE(controller) << row.kind;
    // typeid needs the object, not the pointer: applied to a reference to a polymorphic type it
    // gives the type that was really made.
    const HotFix_Common::UnitController& made = *controller;
    EXPECT_STREQ(typeid(made).name(), row.kind);
    controller->SetUnit(&unit);
    EXPECT_TRUE(unit.OnSkillStart && unit.OnSkillAttack && unit.OnSkillEnd) << "the skill events are heard";
    EXPECT_TRUE(controller->CheckViewAnimationIsNull()) << row.kind << ": no visual before its frame arrived";
    EXPECT_FALSE(controller->IsUnitInRender()) << row.kind;
    ASSERT_EQ(context->units.size(), 1u) << row.kind;
    EXPECT_EQ(context->units.front(), controller.get());
  }
  EXPECT_TRUE(context->units.empty()) << "a view that goes takes itself off the list";
  // A view outliving the screen's context does nothing, quietly.
  auto late = factory.Create(CardType::Hero, 3001, unit);
  // Comes before SetUnit, so the late view is given its unit, told of a death and destroyed after
  // the test has let go of the context.
  context.reset();
  late->SetUnit(&unit);
  late->OnDie();
  EXPECT_TRUE(late->CheckViewAnimationIsNull());
  late.reset();
}

}  // namespace
