// The shared routine host: first steps inside the start, one step per
// frame, waits in frame time, stopping by handle (also from inside a
// routine), and a failing routine that ends alone.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/routine/RoutineManager.h"

namespace {

using app::NextFrame;
using app::Routine;
using app::RoutineHandle;
using app::RoutineManager;
using app::WaitSeconds;

using Trace = std::vector<std::string>;

// With name "a" and count 2 it records a0, then a1 on the next frame, then "a done" on the one
// after; with count 0 it finishes in its first step. The name is taken by value so that the
// suspended coroutine owns its copy, while the trace is only pointed to and must outlive the
// routine.
Routine Steps(Trace* trace, std::string name, int count) {
  for (int i = 0; i < count; ++i) {
    trace->push_back(name + std::to_string(i));
    co_await NextFrame{};
  }
  trace->push_back(name + " done");
}

Routine Waits(Trace* trace, double seconds) {
  trace->push_back("start");
  co_await WaitSeconds{seconds};
  trace->push_back("waited");
}

// Throws only after its first suspension, so the exception arises during a Step and not inside
// DoRoutine.
Routine Throws(Trace* trace) {
  trace->push_back("before");
  co_await NextFrame{};
  throw std::runtime_error("broken table");
}

// Stops itself along with the others while it is still executing. The call returns here and the
// next line is recorded up to the co_await, which is then never resumed, so "never" must not show
// up in a trace.
Routine StopsAll(Trace* trace) {
  co_await NextFrame{};
  trace->push_back("stopping all");
  RoutineManager::StopRoutineAll();
  co_await NextFrame{};
  trace->push_back("never");
}

Routine Starts(Trace* trace) {
  co_await NextFrame{};
  RoutineManager::DoRoutine(Steps(trace, "child", 1));
  trace->push_back("parent done");
}

class Routines : public ::testing::Test {
 protected:
  // The running routines are static state shared by all tests, and those left over point to this
  // fixture's trace, so they end before it does.
  void TearDown() override { RoutineManager::StopRoutineAll(); }
  Trace trace;
  apptest::LogLines log;
};

TEST_F(Routines, TheFirstStepRunsInsideTheStartAndTheRestOncePerFrame) {
  const RoutineHandle a = RoutineManager::DoRoutine(Steps(&trace, "a", 2));
  RoutineManager::DoRoutine(Steps(&trace, "b", 1));
  EXPECT_EQ(trace, (Trace{"a0", "b0"}));
  RoutineManager::Step(0.016);
  EXPECT_EQ(trace, (Trace{"a0", "b0", "a1", "b done"}));
  EXPECT_TRUE(RoutineManager::IsRunning(a));
  RoutineManager::Step(0.016);
  EXPECT_EQ(trace.back(), "a done");
  EXPECT_FALSE(RoutineManager::IsRunning(a));
  EXPECT_EQ(RoutineManager::Count(), 0u);
  EXPECT_FALSE(RoutineManager::DoRoutine(Steps(&trace, "c", 0))) << "finished in its first step: no handle";
}

TEST_F(Routines, AWaitEndsOnTheFirstFrameByWhichItsTimeHasPassed) {
  RoutineManager::DoRoutine(Waits(&trace, 0.5));
  for (double frame : {0.2, 0.2}) {
    RoutineManager::Step(frame);
    EXPECT_EQ(trace.size(), 1u) << "0.4 s is not yet 0.5 s";
  }
  RoutineManager::Step(0.0);
  EXPECT_EQ(trace.size(), 1u) << "a paused frame moves no time";
  // The total is now 0.4 + 0 + 0.2 = 0.6 s, the first one past 0.5 s.
  RoutineManager::Step(0.2);
  EXPECT_EQ(trace.back(), "waited");
}

TEST_F(Routines, StoppingByHandleEndsThatRoutineOnlyAndAStaleHandleDoesNothing) {
  const RoutineHandle a = RoutineManager::DoRoutine(Steps(&trace, "a", 3));
  const RoutineHandle b = RoutineManager::DoRoutine(Steps(&trace, "b", 3));
  RoutineManager::StopRoutine(a);
  EXPECT_FALSE(RoutineManager::IsRunning(a));
  // Its slot is reused by the next routine; the old handle must not stop it.
  const RoutineHandle c = RoutineManager::DoRoutine(Steps(&trace, "c", 3));
  RoutineManager::StopRoutine(a);
  EXPECT_TRUE(RoutineManager::IsRunning(c));
  RoutineManager::Step(0.016);
  // There is no a1, since a was stopped after its first step, and c still takes its turn after b
  // although it reuses the earlier slot: the order is that of starting.
  EXPECT_EQ(trace, (Trace{"a0", "b0", "c0", "b1", "c1"}));
  EXPECT_TRUE(RoutineManager::IsRunning(b));
}

TEST_F(Routines, ARoutineMayStopEveryRoutineOrStartAnotherWhileItRuns) {
  RoutineManager::DoRoutine(Steps(&trace, "a", 5));
  RoutineManager::DoRoutine(StopsAll(&trace));
  RoutineManager::DoRoutine(Steps(&trace, "z", 5));
  RoutineManager::Step(0.016);
  EXPECT_EQ(trace, (Trace{"a0", "z0", "a1", "stopping all"})) << "z is stopped before its turn";
  EXPECT_EQ(RoutineManager::Count(), 0u);
  // A further step brings neither "a2" nor "never".
  RoutineManager::Step(0.016);
  EXPECT_EQ(trace.back(), "stopping all");

  trace.clear();
  RoutineManager::DoRoutine(Starts(&trace));
  RoutineManager::Step(0.016);
  EXPECT_EQ(trace, (Trace{"child0", "parent done"})) << "the child's first step runs as it starts";
  RoutineManager::Step(0.016);
  EXPECT_EQ(trace.back(), "child done");
}

TEST_F(Routines, AFailingRoutineIsLoggedAndEndsAloneTheOthersGoOn) {
  RoutineManager::DoRoutine(Throws(&trace));
  RoutineManager::DoRoutine(Steps(&trace, "a", 2));
  RoutineManager::Step(0.016);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("broken table"), std::string::npos);
  // Only a is left; with count 2 it still needs one more step to finish.
  EXPECT_EQ(RoutineManager::Count(), 1u);
  RoutineManager::Step(0.016);
  EXPECT_EQ(trace.back(), "a done");
}

}  // namespace
