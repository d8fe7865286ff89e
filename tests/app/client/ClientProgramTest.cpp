// The program ostrelle end to end on the Null platform: thirty frames step
// the start facade thirty times; a downloaded script assembly is loaded
// from the download folder only with the version list's MD5; a start that
// cannot make its start facade logs the load's exception, stays idle and
// exits non-zero; bad options, a missing packaged folder and a missing
// display are one line each; the whole flow from the start screen through a
// battle to its result and back, with an input script for the clicks. The runtime starts in the program, so the
// cases may share this process.

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "Autoplay.h"
#include "ClientFolders.h"
#include "DragFlow.h"
#include "WholeFlow.h"
#include "app/update/Md5.h"
#include "tests/view/support/Programs.h"

namespace {

using namespace clienttest;
using view::testing::ProgramResult;
using view::testing::ReadFile;
using view::testing::RunCommand;

std::string quoted(const fs::path& path) {
  std::string text(1, '\'');
  text += path.string();
  text += '\'';
  return text;
}

// `ostrelle` on the case's folders with the Null platform.
ProgramResult runClient(const ClientFolders& folders, const std::string& options) {
  return RunCommand(quoted(OSTRELLE_CLIENT) + " --data-dir " + quoted(folders.data()) + " --resources " +
                    quoted(folders.packaged()) + " --null-platform " + options + " >/dev/null");
}

std::string md5Of(const fs::path& file) {
  const std::string bytes = ReadFile(file);
  return app::Md5Hex(std::as_bytes(std::span(bytes.data(), bytes.size())));
}

TEST(ClientProgram, ThirtyFramesStepTheStartFacadeThirtyTimes) {
  ClientFolders folders;
  const ProgramResult run = runClient(folders, "--frames 30");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "") << "a clean start says nothing unless verbose";
  EXPECT_EQ(folders.LogLines("I StartAppFacade constructed").size(), 1u) << folders.Log();
  const auto steps = folders.LogLines("I StartAppFacade.OnUpdate ");
  ASSERT_EQ(steps.size(), 30u) << folders.Log();
  EXPECT_EQ(steps.front(), "I StartAppFacade.OnUpdate 1");
  EXPECT_EQ(steps.back(), "I StartAppFacade.OnUpdate 30");
  EXPECT_EQ(folders.LogLines("E ").size(), 0u) << folders.Log();
}

TEST(ClientProgram, ADownloadedCopyIsReadFromTheDownloadFolderOnlyWithTheListsMd5) {
  ClientFolders folders;
  fs::create_directories(folders.downloadedAssembly().parent_path());
  fs::copy_file(kTestAssemblies / "downloaded" / "HotFix_Common.dll", folders.downloadedAssembly());
  const std::string asked = "hotfix1: file://" + folders.downloadedAssembly().string();

  folders.ListDownloaded(md5Of(folders.downloadedAssembly()));
  ProgramResult run = runClient(folders, "--frames 3 --verbose");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find(asked + "\n"), std::string::npos) << run.err;
  EXPECT_EQ(folders.LogLines("I url: file://" + folders.downloadedAssembly().string()).size(), 1u) << folders.Log();
  EXPECT_EQ(folders.LogLines("I downloaded StartAppFacade constructed").size(), 1u) << folders.Log();

  folders.ListDownloaded("0123456789abcdef0123456789abcdef");
  run = runClient(folders, "--frames 3 --verbose");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find(asked + "\n"), std::string::npos) << run.err;
  EXPECT_EQ(folders.LogLines("E hotfix/HotFix_Common.dll: the downloaded copy does not have the version list's MD5; "
                             "loading the packaged copy " + folders.packagedAssembly().string()).size(),
            1u)
      << folders.Log();
  EXPECT_EQ(folders.LogLines("I downloaded").size(), 0u) << "the copy with another MD5 is not loaded";
  EXPECT_EQ(folders.LogLines("I StartAppFacade constructed").size(), 1u) << folders.Log();
  EXPECT_EQ(folders.LogLines("I StartAppFacade.OnUpdate ").size(), 3u);
}

struct FailedStart {
  const char* name;
  const char* variant;  // a test variant's assembly, or none: the sample cut short
  const char* message;  // the start of the load's exception message
};
void PrintTo(const FailedStart& row, std::ostream* os) { *os << row.name; }

class ClientProgramFailure : public ::testing::TestWithParam<FailedStart> {};

TEST_P(ClientProgramFailure, IsTheLoadsLineThenIdleFramesAndANonZeroExit) {
  const FailedStart& row = GetParam();
  ClientFolders folders;
  if (row.variant) {
    folders.Package(row.variant);
  } else {
    const std::string bytes = ReadFile(folders.packagedAssembly());
    WriteFile(folders.packagedAssembly(), std::string_view(bytes).substr(0, 2000));
  }
  const ProgramResult run = runClient(folders, "--frames 10");
  EXPECT_EQ(run.status, 1) << run.err;
  const auto errors = folders.LogLines("E ");
  ASSERT_EQ(errors.size(), 2u) << folders.Log();
  EXPECT_TRUE(errors[0].starts_with(std::string("E LoadAssembly exception: ") + row.message)) << errors[0];
  const std::string reason = errors[0].substr(std::string("E LoadAssembly exception: ").size());
  EXPECT_EQ(errors[1], "E ostrelle: start-up failed: " + reason);
  EXPECT_EQ(run.err, errors[0].substr(2) + "\n" + errors[1].substr(2) + "\n") << "both lines on standard error";
  EXPECT_EQ(folders.LogLines("I StartAppFacade").size(), 0u) << "every frame after the failure is idle";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ClientProgramFailure,
    ::testing::Values(FailedStart{"MissingStartFacade", "no_start_facade",
                                  "HotFix_View.StartAppFacade: no such type in the loaded script assemblies"},
                      FailedStart{"TruncatedAssembly", nullptr, "File does not contain a valid CIL image"},
                      FailedStart{"ThrowingConstructor", "throwing_constructor",
                                  "System.InvalidOperationException: start facade refused"}),
    [](const ::testing::TestParamInfo<FailedStart>& info) { return std::string(info.param.name); });

TEST(ClientProgram, WithoutItsStartSceneTheStartFails) {
  ClientFolders folders;
  fs::remove_all(folders.packaged() / "scenes");
  const ProgramResult run = runClient(folders, "--frames 3");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("ostrelle: cannot open the start scene \"StartAppScene\"\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("ostrelle: start-up failed: the start scene \"StartAppScene\" has no start component\n"),
            std::string::npos)
      << run.err;
}

TEST(ClientProgram, TheWholeFlowPlaysTheRunnersBattleFromTheStartScreenToTheResultAndBack) {
  ClientFolders folders;
  CheckWholeFlow(folders, "--null-platform");
}

TEST(ClientProgram, TheAutoplayWithAComputerSeatPlaysTheFlowAndItsBattleIsTheRunnersAndItsRecordingsReplay) {
  ClientFolders folders;
  const AutoplayRun run = CheckAutoplay(folders, "--null-platform", Seat::Computer);
  // The Null platform keeps no frames to write.
  EXPECT_FALSE(fs::exists(run.out / "1-start.png"));
}

TEST(ClientProgram, TheAutoplayWithTheMouseInTheSeatDragsCardsAndItsBattleIsTheReplayOfItsRecording) {
  ClientFolders folders;
  const AutoplayRun run = CheckAutoplay(folders, "--null-platform", Seat::Mouse);
  EXPECT_EQ(run.lines.back().find("autoplay: 0 cards dragged"), std::string::npos) << run.lines.back();
}

TEST(ClientProgram, ABattlePlayedWithMouseDraggedCardsIsTheReplayOfItsRecordingToTheResultAndBack) {
  ClientFolders folders;
  // The person's battle runs about six minutes; the result screen's button
  // is tried from then on.
  const DragFlowRun run = CheckDragFlow(folders, "--null-platform", 26000, 23400);
  EXPECT_GT(EndFrame(run.client), 0) << "the battle ended";
  EXPECT_EQ(EndFrame(run.client), EndFrame(run.replay));
  EXPECT_EQ(folders.LogLines("I MainFacade constructed").size(), 2u) << "back on the main screen";
}

TEST(ClientProgram, AnAutoplayThatRunsOutOfFramesSaysSoAndFails) {
  ClientFolders folders;
  const auto run = RunCommand(quoted(OSTRELLE_CLIENT) + " --null-platform --data-dir " + quoted(folders.data()) +
                              " --resources " + quoted(folders.packaged()) + " --frames 200 --autoplay --autoplay-out " +
                              quoted(folders.root() / "out") + " >/dev/null");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "ostrelle: the autoplay had not ended when the frames ran out\n");
}

TEST(ClientProgram, AnInputScriptItCannotUseStopsItBeforeItStarts) {
  ClientFolders folders;
  const fs::path script = folders.root() / "bad.json";
  WriteFile(script, R"({"input": 1, "events": [{"frame": 3, "type": "tap", "x": 1, "y": 1}]})");
  const ProgramResult run = runClient(folders, "--frames 3 --input-script " + quoted(script));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "ostrelle: input script " + script.string() +
                         ": events/0/type: expected one of pointerDown, pointerMove, pointerUp, click, wheel, "
                         "keyDown, keyUp, key\n");
  EXPECT_FALSE(fs::exists(folders.data() / "ostrelle.log")) << "nothing ran";
}

TEST(ClientProgram, BadOptionsAMissingFolderAndNoDisplayAreOneLineEach) {
  ClientFolders folders;
  const std::string program = quoted(OSTRELLE_CLIENT);
  const struct {
    std::string command;
    int status;
    const char* line;
  } cases[] = {
      {program + " --frames many", 2, "ostrelle: --frames takes a whole number from 1 to 100000000, not \"many\"\n"},
      {program + " --windowed", 2, "ostrelle: unknown option \"--windowed\" (--help lists the options)\n"},
      {program + " --null-platform --frames 1 --resources " + quoted(folders.root() / "nowhere"), 1,
       nullptr},
      {"env -u DISPLAY -u WAYLAND_DISPLAY " + program + " --frames 1 --data-dir " + quoted(folders.data()), 1,
#ifdef OSTRELLE_HAS_WINDOW
       "ostrelle: no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)\n"},
#else
       "ostrelle: this build has no window backend (SDL2 was not found); run with --null-platform\n"},
#endif
  };
  for (const auto& c : cases) {
    const ProgramResult run = RunCommand(c.command + " >/dev/null");
    EXPECT_EQ(run.status, c.status) << c.command << "\n" << run.err;
    if (c.line) {
      EXPECT_EQ(run.err, c.line) << c.command;
    }
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.command << "\n" << run.err;
  }
  const ProgramResult help = RunCommand(program + " --help >" + quoted(folders.root() / "help"));
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(ReadFile(folders.root() / "help").find("  --null-platform "), std::string::npos);
}

}  // namespace
