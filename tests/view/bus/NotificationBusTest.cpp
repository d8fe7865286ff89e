// The notification bus: registration by name, delivery by interest, removal
// during delivery, and posts from a worker thread drained on the main one.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "view/bus/Facade.h"
#include "view/bus/NotificationBus.h"

namespace {

using view::Mediator;
using view::Notification;
using view::NotificationBus;

// Registers recording listeners on a real bus and compares one log shared by all of them, so the
// order across mediators is checked and not just each one's share. A send on the main thread
// reaches the handlers before it returns; a send from a worker waits in a queue until the main
// thread drains it. A test can give a listener its own handler, and so change the registrations in
// the middle of a delivery. The last test takes the same steps through a Facade.
struct Listener : Mediator {
  // Inside the parentheses of the initialisers, interests and log mean the parameters, not the
  // members of the same name. The log is only pointed to, so it must outlive the listener.
  Listener(std::string name, std::vector<std::string> interests, std::vector<std::string>* log)
      : Mediator(std::move(name)), interests(std::move(interests)), log(log) {}
  std::vector<std::string> interests;
  std::vector<std::string>* log;
  std::function<void(const Notification&)> onHandle;
  std::vector<std::thread::id> threads;
  std::vector<std::string> ListNotificationInterests() const override { return interests; }
  void HandleNotification(const Notification& n) override {
    threads.push_back(std::this_thread::get_id());
    // Written before onHandle runs, so whatever the handler causes appears later in the log:
    // "first<X" stands before "second:removed".
    log->push_back(MediatorName() + "<" + n.name);
    if (onHandle) onHandle(n);
  }
  void OnRegister() override { log->push_back(MediatorName() + ":registered"); }
  void OnRemove() override { log->push_back(MediatorName() + ":removed"); }
  // Sends by way of the mediator itself, which has an effect only while it is registered.
  void Echo(const std::string& name) { SendNotification(name); }
};

TEST(NotificationBus, DeliversByInterestInRegistrationOrder) {
  NotificationBus bus;
  std::vector<std::string> log;
  auto battle = std::make_shared<Listener>(
      "BattleMediator",
      std::vector<std::string>{"GAME_START", "UDP_DISCONNECTED", "UDP_RECONNECTED", "SHOW_GAME_STATUS",
                               "LOADDER_INIT_SUCCESSED"},
      &log);
  auto load = std::make_shared<Listener>("BattleLoadMediator",
                                         std::vector<std::string>{"BattleLoadMediator.GAME_INIT_PROGRESS", "GAME_START"}, &log);
  EXPECT_TRUE(bus.RegisterMediator(battle));
  EXPECT_TRUE(bus.RegisterMediator(load));
  // The refused listener leaves no trace: the log below has no second "BattleMediator:registered",
  // and the name still leads to the first one when it is removed.
  EXPECT_FALSE(bus.RegisterMediator(std::make_shared<Listener>("BattleMediator", std::vector<std::string>{}, &log)))
      << "a taken name";
  EXPECT_EQ(bus.RetrieveMediator("BattleLoadMediator"), load);
  EXPECT_TRUE(bus.HasMediator("BattleMediator"));
  EXPECT_FALSE(bus.HasMediator("Battle3V3LoadMediator"));

  int progress = 0;
  load->onHandle = [&](const Notification& n) {
    // The pointer form of any_cast gives null for a missing or different body, so GAME_START,
    // which carries none, leaves progress alone instead of throwing.
    if (const int* p = std::any_cast<int>(&n.body)) progress = *p;
  };
  bus.SendNotification("GAME_START");
  bus.SendNotification("BattleLoadMediator.GAME_INIT_PROGRESS", 70);
  // A name without listeners is no error and adds nothing to the log.
  bus.SendNotification("NOBODY_LISTENS");
  battle->Echo("UDP_RECONNECTED");
  EXPECT_EQ(progress, 70);
  EXPECT_EQ(log, (std::vector<std::string>{"BattleMediator:registered", "BattleLoadMediator:registered",
                                           "BattleMediator<GAME_START", "BattleLoadMediator<GAME_START",
                                           "BattleLoadMediator<BattleLoadMediator.GAME_INIT_PROGRESS",
                                           "BattleMediator<UDP_RECONNECTED"}));

  log.clear();
  EXPECT_EQ(bus.RemoveMediator("BattleMediator"), battle);
  EXPECT_EQ(bus.RemoveMediator("BattleMediator"), nullptr);
  bus.SendNotification("GAME_START");
  battle->Echo("GAME_START");  // removed: its sends go nowhere
  EXPECT_EQ(log, (std::vector<std::string>{"BattleMediator:removed", "BattleLoadMediator<GAME_START"}));
}

TEST(NotificationBus, AMediatorRemovedDuringDeliveryIsNotCalledAfterwards) {
  NotificationBus bus;
  std::vector<std::string> log;
  auto first = std::make_shared<Listener>("first", std::vector<std::string>{"X"}, &log);
  auto second = std::make_shared<Listener>("second", std::vector<std::string>{"X"}, &log);
  auto third = std::make_shared<Listener>("third", std::vector<std::string>{"X"}, &log);
  bus.RegisterMediator(first);
  bus.RegisterMediator(second);
  bus.RegisterMediator(third);
  // The first removes the second, then itself (a screen closing), and
  // registers a newcomer that must wait for the next notification.
  first->onHandle = [&](const Notification&) {
    bus.RemoveMediator("second");
    // The listener takes itself off the bus while its own handler is still running, and the
    // handler goes on to register another one afterwards.
    bus.RemoveMediator("first");
    bus.RegisterMediator(std::make_shared<Listener>("late", std::vector<std::string>{"X"}, &log));
  };
  first.reset();  // the bus's copy alone keeps it alive through its own call
  bus.SendNotification("X");
  // "second" never hears X although it was registered when X was sent, while "third" still does: a
  // removal counts at once and does not disturb the rest of the round.
  EXPECT_EQ(log, (std::vector<std::string>{"first:registered", "second:registered", "third:registered", "first<X",
                                           "second:removed", "first:removed", "late:registered", "third<X"}));
  log.clear();
  bus.SendNotification("X");
  EXPECT_EQ(log, (std::vector<std::string>{"third<X", "late<X"}));
}

TEST(NotificationBus, PostsFromAWorkerThreadArriveOnTheMainThreadAtTheDrain) {
  NotificationBus bus;
  std::vector<std::string> log;
  auto udp = std::make_shared<Listener>("UdpWatcher", std::vector<std::string>{"UDP_ENTER_GAME", "GAME_START"}, &log);
  bus.RegisterMediator(udp);
  log.clear();

  constexpr int kPosts = 500;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    // Even numbers go out under one name and odd ones under the other, so the check on the bodies
    // covers the order across names, not just within one.
    for (int i = 0; i < kPosts; ++i) bus.SendNotification(i % 2 ? "GAME_START" : "UDP_ENTER_GAME", i);
    done = true;
  });
  std::vector<int> bodies;
  // May be set after the worker has started: the worker's posts only queue up, and the handler
  // first runs in the drain below, on this thread. The vector therefore needs no lock.
  udp->onHandle = [&](const Notification& n) { bodies.push_back(std::any_cast<int>(n.body)); };
  // The main thread's frames: drain, and meanwhile its own posts go at once.
  while (!done.load()) {
    bus.Drain();
    std::this_thread::yield();
  }
  worker.join();
  // Needed after the join: posts made between the loop's last drain and the moment done was set
  // are still waiting.
  bus.Drain();
  // An ASSERT, since the loop below reads kPosts entries by index.
  ASSERT_EQ(bodies.size(), static_cast<std::size_t>(kPosts));
  for (int i = 0; i < kPosts; ++i) EXPECT_EQ(bodies[static_cast<std::size_t>(i)], i) << "in posting order";
  for (std::thread::id id : udp->threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(bus.Pending(), 0u);

  // The worker's bodies run from 0 to 499, so -1 can only come from this send, and no drain
  // follows it.
  bus.SendNotification("GAME_START", -1);
  EXPECT_EQ(bodies.back(), -1) << "a post on the main thread is delivered at once";
}

TEST(Facade, AScreenRegistersAndRemovesItsMediatorThroughTheBus) {
  struct Screen : view::Facade {
    using Facade::Facade;
    void OnRemove() override { RemoveMediator("BattleMediator"); }
  };
  NotificationBus bus;
  std::vector<std::string> log;
  Screen screen(bus);
  EXPECT_TRUE(screen.RegisterMediator(std::make_shared<Listener>("BattleMediator", std::vector<std::string>{"GAME_START"}, &log)));
  screen.SendNotification("GAME_START");
  // Called by hand here; it removes the mediator from the bus, which writes the last line of the
  // log.
  screen.OnRemove();
  EXPECT_FALSE(bus.HasMediator("BattleMediator"));
  EXPECT_EQ(log, (std::vector<std::string>{"BattleMediator:registered", "BattleMediator<GAME_START", "BattleMediator:removed"}));
}

}  // namespace
