// The client log: errors on standard error and in the log file, information
// lines only when verbose, the previous run's file kept, a size limit.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/log/ClientLog.h"
#include "app/log/LogTools.h"
#include "battle/ports/LogTools.h"
#include "tests/battle/BattleTestSupport.h"

namespace {

namespace fs = std::filesystem;
using app::ClientLog;

// Writes lines through a ClientLog, directly or through the LogTools front ends after Install,
// then compares captured standard error and the whole log file with exact texts. The installed log
// and the verbose flag outlive a case, so TearDown resets both. The log files live in the
// fixture's own temporary folder, so cases cannot see one another's files.
class Log : public ::testing::Test {
 protected:
  void TearDown() override {
    ClientLog::Install(nullptr);
    HotFix_Common::LogTools::SetVerbose(false);
  }
  battletest::TempDir folder;
};

TEST_F(Log, ErrorsGoToStandardErrorAndTheFileInformationOnlyWhenVerbose) {
  ClientLog::Install(std::make_shared<ClientLog>(folder.path()));
  testing::internal::CaptureStderr();
  app::LogTools::LogError("地图加载失败");
  app::LogTools::Log("quiet trace");
  app::LogTools::LogToFile("dropped");
  HotFix_Common::LogTools::SetVerbose(true);
  HotFix_Common::LogTools::Log("loud trace");
  const std::string err = testing::internal::GetCapturedStderr();
  // The terminal gets the bare text, while the file marks the same line with "E " or "I ".
  EXPECT_EQ(err, "地图加载失败\nloud trace\n");
  EXPECT_EQ(apptest::FileText(folder.path() / ClientLog::kFileName), "E 地图加载失败\nI loud trace\n");
}

TEST_F(Log, TheEnginesLinesAlwaysReachTheFileAndTheTerminalOnlyWhenVerbose) {
  ClientLog log(folder.path());
  testing::internal::CaptureStderr();
  log.Note("StartAppFacade.OnUpdate 1");
  HotFix_Common::LogTools::SetVerbose(true);
  log.Note("StartAppFacade.OnUpdate 2");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "StartAppFacade.OnUpdate 2\n");
  EXPECT_EQ(apptest::FileText(folder.path() / ClientLog::kFileName),
            "I StartAppFacade.OnUpdate 1\nI StartAppFacade.OnUpdate 2\n");
}

TEST_F(Log, ThePreviousRunsFileIsKeptAndAFullFileStopsGrowing) {
  testing::internal::CaptureStderr();
  {
    // The inner scope ends the first log before the second one opens the same folder.
    ClientLog first(folder.path());
    first.Error("first run");
  }
  {
    ClientLog second(folder.path(), 30);  // two lines of 13 bytes fit
    second.Error("0123456789");
    second.Error("0123456789");
    second.Error("0123456789");  // would make 39
    second.Error("0123456789");
  }
  // Ends the capture and drops its text; googletest allows one standard error capture at a time.
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(apptest::FileText(folder.path() / ClientLog::kPreviousFileName), "E first run\n");
  const std::string text = apptest::FileText(folder.path() / ClientLog::kFileName);
  // The notice comes once for two refused lines, and it is written although it takes the file past
  // 30 bytes.
  EXPECT_EQ(text, "E 0123456789\nE 0123456789\nE log file full: later lines went to standard error only\n");
}

}  // namespace
