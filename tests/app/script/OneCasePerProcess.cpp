// The test program of the real script runtime. The runtime starts once per
// process and never stops, so each case needs a process of its own: CTest
// runs every case alone, and a run that selects more than one is refused
// rather than giving results that depend on the cases before.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

class OneCasePerProcess final : public ::testing::EmptyTestEventListener {
  void OnTestProgramStart(const ::testing::UnitTest& unit) override {
    if (unit.test_to_run_count() <= 1) return;
    std::fprintf(stderr,
                 "%d cases selected: each case starts the script runtime, which starts once per process; "
                 "run one with --gtest_filter=Suite.Case (ctest does)\n",
                 unit.test_to_run_count());
    std::exit(2);
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new OneCasePerProcess);
  return RUN_ALL_TESTS();
}
