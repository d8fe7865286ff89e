// The main-thread dispatcher: the drain's four steps against a fake game
// clock, queuing from other threads, the dropped action without a
// dispatcher, and the background pool's limit, including the callers that
// must never wait for it (the main thread, the background actions).

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/dispatch/Loom.h"

namespace {

using app::Loom;
using namespace std::chrono_literals;

// Polls until `done` holds; false after ten seconds (a hang becomes a failure).
bool WaitFor(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + 10s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A gate the background actions wait at; opened from the test.
class Gate {
 public:
  // False when the gate stayed shut for ten seconds.
  bool Pass() {
    std::unique_lock guard(m_lock);
    return m_open.wait_for(guard, 10s, [this] { return m_count > 0; }) && (--m_count, true);
  }
  void Open(int count = 1) {
    {
      std::lock_guard guard(m_lock);
      m_count += count;
    }
    m_open.notify_all();
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_open;
  int m_count = 0;
};

class LoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Loom::SetGameClock([this] { return now.load(); });
    Loom::Initialize();
  }
  void TearDown() override {
    Loom::Shutdown();
    Loom::SetGameClock({});
  }
  void Frame(double time) {
    now.store(time);
    Loom::Current()->Update();
  }

  std::atomic<double> now{0};
  apptest::LogLines log;
};

TEST_F(LoomTest, ADelayedActionRunsInTheFirstFrameAtOrAfterItsDueTime) {
  const struct {
    std::vector<double> frames;
    int runsInFrame;  // -1: in none of them
  } cases[] = {
      {{10.2, 10.4999, 10.5, 10.6}, 2},  // exactly due counts
      {{10.49, 10.51}, 1},
      {{10.0, 10.25}, -1},
      {{99.0}, 0},
  };
  for (const auto& c : cases) {
    Frame(10.0);
    int ranIn = -1, frame = 0, runs = 0;
    Loom::QueueOnMainThread([&] { ranIn = frame, ++runs; }, 0.5);
    for (; frame < static_cast<int>(c.frames.size()); ++frame) Frame(c.frames[frame]);
    EXPECT_EQ(ranIn, c.runsInFrame) << "first frame at " << c.frames[0];
    EXPECT_LE(runs, 1);
    Loom::Shutdown();  // drops what did not run
    Loom::Initialize();
  }
}

TEST_F(LoomTest, TheDrainRunsTheQueuedThenTheDueInQueuingOrderAndWhatTheyQueueWaitsForTheNextFrame) {
  std::vector<std::string> ran;
  auto record = [&](std::string name) { return [&ran, name] { ran.push_back(name); }; };
  Frame(1.0);
  Loom::QueueOnMainThread(record("late"), 0.2);
  Loom::QueueOnMainThread(record("early"), 0.1);
  Loom::QueueOnMainThread([&] {
    ran.push_back("a");
    Loom::QueueOnMainThread(record("from a"));
    Loom::QueueOnMainThread(record("from a, past due"), -5);
  });
  Loom::QueueOnMainThread(record("b"), 0);  // a delay of 0 is no delay
  Frame(1.5);
  // Due ones run in the order they were queued, not in the order they fell due.
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "late", "early"}));
  ran.clear();
  Loom::QueueOnMainThread([&] {
    ran.push_back("c");
    Loom::QueueOnMainThread(record("from c"), 0.01);
  }, 0.1);
  Frame(1.6);
  EXPECT_EQ(ran, (std::vector<std::string>{"from a", "from a, past due", "c"}));
  ran.clear();
  Frame(1.7);
  EXPECT_EQ(ran, (std::vector<std::string>{"from c"}));
}

TEST_F(LoomTest, AFailingActionIsLoggedAndTheRestOfTheFrameStillRuns) {
  int after = 0;
  Loom::QueueOnMainThread([] { throw std::runtime_error("queued boom"); });
  Loom::QueueOnMainThread([&] { ++after; });
  Loom::QueueOnMainThread([] { throw 7; }, 0.1);
  Loom::QueueOnMainThread([&] { ++after; }, 0.1);
  Frame(1.0);
  EXPECT_EQ(after, 2);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(log.Has("queued boom"));
  EXPECT_TRUE(log.Has("unknown error"));
}

TEST_F(LoomTest, WithoutADispatcherAQueuedActionIsDroppedWithALine) {
  int ran = 0;
  Loom::Shutdown();
  Loom::QueueOnMainThread([&] { ++ran; });
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_FALSE(Loom::IsMainThread()) << "nobody is the main thread before the dispatcher exists";

  Loom::Initialize();
  Frame(1.0);
  EXPECT_EQ(ran, 0);

  // A disabled dispatcher stops being current and is not made again.
  Loom::Current()->OnDisable();
  EXPECT_EQ(Loom::Current(), nullptr);
  Loom::QueueOnMainThread([&] { ++ran; }, 0.5);
  EXPECT_EQ(log.lines.size(), 2u);
  Loom::Initialize();
  EXPECT_EQ(Loom::Current(), nullptr);
}

TEST_F(LoomTest, ActionsQueuedFromOtherThreadsAllRunOnTheMainThreadInEachThreadsOrder) {
  constexpr int kThreads = 4, kEach = 2000;
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::vector<int>> seen(kThreads);
  std::atomic<int> offMain{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        Loom::QueueOnMainThread([&, t, i] {
          if (std::this_thread::get_id() != main) ++offMain;
          seen[t].push_back(i);
        }, i % 3 == 0 ? 0.001 : 0);  // some through the delayed list
    });
  double time = 1.0;
  std::size_t total = 0;
  EXPECT_TRUE(WaitFor([&] {
    Frame(time += 0.01);
    total = 0;
    for (const auto& s : seen) total += s.size();
    return total == kThreads * kEach;
  }));
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(offMain.load(), 0);
  for (int t = 0; t < kThreads; ++t) {
    // Each list keeps its own order; the two lists interleave by frame.
    std::vector<int> queued, delayed;
    for (int i : seen[t]) (i % 3 == 0 ? delayed : queued).push_back(i);
    EXPECT_TRUE(std::is_sorted(queued.begin(), queued.end())) << "thread " << t;
    EXPECT_TRUE(std::is_sorted(delayed.begin(), delayed.end())) << "thread " << t;
  }
}

TEST_F(LoomTest, TheNinthBackgroundActionWaitsForOneOfTheEightToEnd) {
  Gate gate;
  std::atomic<int> passed{0};
  for (int i = 0; i < Loom::maxThreads; ++i)
    Loom::RunAsync([&] {
      if (gate.Pass()) ++passed;
    });
  EXPECT_TRUE(WaitFor([] { return Loom::numThreads() == Loom::maxThreads; }));

  // From a thread that may wait, the ninth call waits.
  std::atomic<bool> returned{false}, ninthRan{false};
  std::thread caller([&] {
    Loom::RunAsync([&] { ninthRan = true; });
    returned = true;
  });
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(returned.load()) << "the ninth call returned while eight ran";
  EXPECT_EQ(Loom::numThreads(), Loom::maxThreads);

  gate.Open();
  EXPECT_TRUE(WaitFor([&] { return returned.load() && ninthRan.load(); }));
  caller.join();
  gate.Open(Loom::maxThreads);
  EXPECT_TRUE(WaitFor([] { return Loom::numThreads() == 0; }));
  EXPECT_EQ(passed.load(), Loom::maxThreads);
}

TEST_F(LoomTest, TheMainThreadNeverWaitsForTheBackgroundActionsThatWaitForIt) {
  // Each action asks the main thread for something and waits for the answer.
  std::atomic<int> answered{0}, timedOut{0};
  for (int i = 0; i < Loom::maxThreads; ++i)
    Loom::RunAsync([&] {
      auto answer = std::make_shared<Gate>();
      Loom::QueueOnMainThread([answer] { answer->Open(); });
      if (answer->Pass())
        ++answered;
      else
        ++timedOut;
    });
  std::atomic<bool> ninthRan{false};
  Loom::RunAsync([&] { ninthRan = true; });  // must return at once
  // No slot can free before the main thread answers: the ninth waits.
  EXPECT_FALSE(ninthRan.load());
  EXPECT_EQ(Loom::numThreads(), Loom::maxThreads);

  double time = 1.0;
  EXPECT_TRUE(WaitFor([&] {
    Frame(time += 0.01);
    return ninthRan.load() && answered.load() == Loom::maxThreads;
  }));
  EXPECT_EQ(timedOut.load(), 0) << "the background actions waited for a main thread that was blocked";
  EXPECT_TRUE(WaitFor([] { return Loom::numThreads() == 0; }));
}

TEST_F(LoomTest, ABackgroundActionStartingAnotherAtTheLimitDoesNotWaitForItsOwnSlot) {
  std::atomic<int> inner{0};
  Gate gate;
  for (int i = 0; i < Loom::maxThreads; ++i)
    Loom::RunAsync([&] {
      gate.Pass();
      Loom::RunAsync([&] { ++inner; });
    });
  EXPECT_TRUE(WaitFor([] { return Loom::numThreads() == Loom::maxThreads; }));
  gate.Open(Loom::maxThreads);
  EXPECT_TRUE(WaitFor([&] { return inner.load() == Loom::maxThreads && Loom::numThreads() == 0; }));
}

TEST_F(LoomTest, AFailingBackgroundActionIsLoggedAndFreesItsSlot) {
  Loom::RunAsync([] { throw std::runtime_error("background boom"); });
  Loom::RunAsync([] { throw 1; });
  EXPECT_TRUE(WaitFor([] { return Loom::numThreads() == 0; }));
  EXPECT_TRUE(WaitFor([&] { return log.lines.size() == 2; }));
  EXPECT_TRUE(log.Has("background boom"));
  EXPECT_TRUE(log.Has("unknown error"));
}

}  // namespace
