// The client's way to the script assembly's dialogue: open while the
// mediator "NavHelpMediator" is on the bus, and a prompt shown to the open
// dialogue reaches it as exactly one "NavHelpMediator.NEXT_DIALOGUE", when
// the frame's routines run (after the components that showed it), and
// never again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/battle/ScriptNavHelpScreens.h"
#include "app/routine/RoutineManager.h"
#include "view/bus/NotificationBus.h"

namespace {

struct Dialogue final : view::Mediator {
  Dialogue() : view::Mediator("NavHelpMediator") {}
  std::vector<std::string> ListNotificationInterests() const override { return {"NavHelpMediator.NEXT_DIALOGUE"}; }
  void HandleNotification(const view::Notification&) override { ++heard; }
  int heard = 0;
};

TEST(ScriptNavHelpScreens, AShownPromptReachesTheOpenDialogueOnceWhenTheFramesRoutinesRun) {
  view::NotificationBus bus;
  app::ScriptNavHelpScreens screens(bus);
  EXPECT_FALSE(screens.DialogueOpen());
  auto dialogue = std::make_shared<Dialogue>();
  ASSERT_TRUE(bus.RegisterMediator(dialogue));
  EXPECT_TRUE(screens.DialogueOpen());

  screens.SendNextDialogueNextFrame();
  EXPECT_EQ(dialogue->heard, 0) << "not while the frame's components run";
  app::RoutineManager::Step(1.0 / 60);
  EXPECT_EQ(dialogue->heard, 1);
  for (int frame = 0; frame < 3; ++frame) app::RoutineManager::Step(1.0 / 60);
  EXPECT_EQ(dialogue->heard, 1) << "once";
  EXPECT_EQ(app::RoutineManager::Count(), 0u);
}

}  // namespace
