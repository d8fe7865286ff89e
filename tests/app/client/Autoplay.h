#pragma once
// The client playing itself (--autoplay): it clicks its way from the start
// screen through a 3v3 battle to the result and the main screen, then plays
// the guided battle with the person's seat to its win canvas and back to the
// main screen, exits 0, prints the runner's result table and writes it to
// result.txt; the guided battle's prompts all came, word for word, on the
// script assembly's dialogue.
//
// With --computer-seat a computer plays the 3v3's local seat: one battle,
// three ways, the client's digests, the headless runner's computers battle
// of the same room and the battle runner's replay of the client's recording
// agree. Without it the autoplay drags the seat's cards with the mouse: the
// replay of the recording gives every digest the client printed, and the
// drags made operations (the battle is not the computers' battle). The
// computer seat runs on the Null platform, the mouse in a window (where the
// screenshots are checked too).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ClientFolders.h"
#include "WholeFlow.h"
#include "tests/maps/TutorialPromptTexts.h"
#include "tests/view/support/Programs.h"

namespace clienttest {

struct AutoplayRun {
  fs::path out;                  // the autoplay's folder
  std::vector<std::string> lines;  // the client's standard output
};

// "digest <frame> <hex>" lines by frame: the first battle's, where a later
// battle counts its frames again.
inline std::map<int, std::string> DigestsByFrame(const std::vector<std::string>& lines) {
  std::map<int, std::string> digests;
  for (const auto& line : lines) {
    if (!line.starts_with("digest ")) continue;
    const auto space = line.find(' ', 7);
    digests.emplace(std::stoi(line.substr(7, space - 7)), line);
  }
  return digests;
}

inline int EndFrame(const std::vector<std::string>& lines) {
  for (const auto& line : lines)
    if (line.starts_with("battle ended at frame ")) return std::stoi(line.substr(22));
  return -1;
}

enum class Seat { Computer, Mouse };

inline AutoplayRun CheckAutoplay(const ClientFolders& folders, const std::string& platform, Seat seat) {
  AutoplayRun run{folders.root() / "autoplay", {}};
  const fs::path clientOut = folders.root() / "client.out";
  const fs::path recording = folders.root() / "battle.rpl";
  const auto client = view::testing::RunCommand(
      Quoted(OSTRELLE_CLIENT) + " --data-dir " + Quoted(folders.data()) + " --resources " +
      Quoted(folders.packaged()) + " " + platform + " --size " + kFlowSize + " --frames 60000 --autoplay" +
      (seat == Seat::Computer ? " --computer-seat" : "") +
      " --autoplay-out " + Quoted(run.out) + " --record " + Quoted(recording) + " --digest-every 1 >" +
      Quoted(clientOut));
  EXPECT_EQ(client.status, 0) << client.err;
  EXPECT_EQ(client.err, "");
  run.lines = Lines(view::testing::ReadFile(clientOut));

  const fs::path runnerOut = folders.root() / "runner.out";
  const fs::path replayOut = folders.root() / "replay.out";
  const auto runner = view::testing::RunCommand(Quoted(OSTRELLE_BATTLE_RUNNER) + " --resources " +
                                                Quoted(folders.packaged()) + " --room 3v3 --digest 1 >" +
                                                Quoted(runnerOut));
  EXPECT_EQ(runner.status, 0) << runner.err;
  const auto replay = view::testing::RunCommand(Quoted(OSTRELLE_BATTLE_RUNNER) + " --resources " +
                                                Quoted(folders.packaged()) + " --replay " + Quoted(recording) +
                                                " --digest 1 >" + Quoted(replayOut));
  EXPECT_EQ(replay.status, 0) << replay.err;
  const auto runnerLines = Lines(view::testing::ReadFile(runnerOut));
  const auto replayLines = Lines(view::testing::ReadFile(replayOut));

  const int end = EndFrame(run.lines);
  EXPECT_GT(end, 0) << view::testing::ReadFile(clientOut);
  EXPECT_EQ(EndFrame(replayLines), end);
  const auto ours = DigestsByFrame(run.lines);
  const auto theirs = DigestsByFrame(runnerLines);
  const auto replayed = DigestsByFrame(replayLines);
  const auto at = [](const std::map<int, std::string>& digests, int frame) {
    const auto it = digests.find(frame);
    return it == digests.end() ? std::string("none") : it->second;
  };
  if (seat == Seat::Computer) {
    EXPECT_EQ(EndFrame(runnerLines), end);
    for (int frame : {1, end / 2, end}) {
      EXPECT_NE(at(ours, frame), "none") << frame;
      EXPECT_EQ(at(ours, frame), at(theirs, frame));
      EXPECT_EQ(at(ours, frame), at(replayed, frame));
    }
    // The result table, as the runner prints it.
    EXPECT_EQ(RunnerScores(run.lines), RunnerScores(runnerLines));
  } else {
    // Every digest of the battle (the later guided battle counts again and
    // is not recorded) is the replay's; the drags made the battle another.
    int differs = 0, compared = 0;
    for (const auto& [frame, line] : ours) {
      if (frame > end) break;
      ++compared;
      EXPECT_EQ(line, at(replayed, frame)) << "the client's digest is not the replay's";
      if (line != at(theirs, frame)) ++differs;
    }
    EXPECT_EQ(compared, end) << "a digest every frame";
    EXPECT_GT(differs, 0) << "the drags made no operation: the battle is the computers' battle";
    EXPECT_EQ(RunnerScores(run.lines), RunnerScores(replayLines));
  }
  // The result table on the output and in the file.
  EXPECT_EQ(RunnerScores(run.lines).size(), 6u);
  const auto file = Lines(view::testing::ReadFile(run.out / "result.txt"));
  EXPECT_EQ(RunnerScores(file), RunnerScores(run.lines));
  // The guided battle after it: every prompt shown once on the dialogue,
  // the win canvas, its way back to the main screen. The recording stayed
  // the 3v3 battle's (its replay above ended with it): the guided battle is
  // not recorded.
  std::vector<std::string> prompts;
  for (const std::string& line : folders.LogLines("I NavHelpMediator: ")) prompts.push_back(line.substr(19));
  EXPECT_EQ(prompts, tutorialtest::PromptTexts());
  EXPECT_EQ(folders.LogLines("I BattleWinFacade constructed").size(), 1u);
  EXPECT_EQ(folders.LogLines("I MainFacade constructed").size(), 3u) << "it ends back on the main screen";
  EXPECT_EQ(folders.LogLines("E ").size(), 0u) << folders.Log();
  return run;
}

}  // namespace clienttest
