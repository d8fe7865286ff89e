#pragma once
// The client's whole flow as a person plays it, with an input script
// standing in for the clicks: the start screen's "进入游戏", the main
// screen's "开始战斗" (three against three, every seat a computer player with
// --computer-seat), the battle through its loading screen, the result
// screen's "返回主界面", and the main screen again. The battle's digests must be the headless
// runner's for the same room and seed, and the result screen must show the
// runner's scores. Run by the program's tests on the Null platform and in a
// window.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ClientFolders.h"
#include "tests/view/support/Programs.h"

namespace clienttest {

// A small window keeps the software renderer quick; the canvases scale by
// its width (half the 1280 x 720 reference), and so do the clicks.
inline constexpr const char* kFlowSize = "640x360";
inline constexpr const char* kFlowScript = R"({"input": 1, "events": [
  {"frame": 3, "type": "click", "x": 320, "y": 230},
  {"frame": 8, "type": "click", "x": 320, "y": 290},
  {"frame": 4800, "type": "click", "x": 320, "y": 320}]})";
inline constexpr int kFlowFrames = 4810;

// Appended piece by piece (gcc 12 misreads "literal" + string at -O3).
inline std::string Quoted(const fs::path& path) {
  std::string text(1, '\'');
  text += path.string();
  text += '\'';
  return text;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// (player, kills, deaths, towers, score, won) from the runner's result
// table ("    1001       1       1       2       0      75     yes").
inline std::set<std::tuple<int, int, int, int, int, bool>> RunnerScores(const std::vector<std::string>& out) {
  std::set<std::tuple<int, int, int, int, int, bool>> rows;
  bool table = false;
  for (const auto& line : out) {
    if (line.starts_with("  player ")) {
      table = true;
      continue;
    }
    if (!table) continue;
    std::istringstream row(line);
    int player, side, kills, deaths, towers, score;
    std::string won;
    if (!(row >> player >> side >> kills >> deaths >> towers >> score >> won)) break;
    rows.insert({player, kills, deaths, towers, score, won == "yes"});
  }
  return rows;
}

// The same from the result screen's lines in the client log
// ("I Battle3V3ResultFacade: *1001    1    2    0    75    胜").
inline std::set<std::tuple<int, int, int, int, int, bool>> ShownScores(const std::vector<std::string>& log) {
  std::set<std::tuple<int, int, int, int, int, bool>> rows;
  const std::string prefix = "I Battle3V3ResultFacade: ";
  for (const auto& line : log) {
    if (!line.starts_with(prefix)) continue;
    // The local player's row is marked with a star, the others with a space.
    std::istringstream row(line.substr(prefix.size() + 1));
    int player, kills, deaths, towers, score;
    std::string won;
    if (row >> player >> kills >> deaths >> towers >> score >> won)
      rows.insert({player, kills, deaths, towers, score, won == "胜"});
  }
  return rows;
}

// Runs the flow with the client's platform options ("--null-platform" or
// none) and checks it; the client's screenshot of its last frame, when
// asked for, is left in `screenshot`.
inline void CheckWholeFlow(const ClientFolders& folders, const std::string& platform,
                           const fs::path* screenshot = nullptr) {
  const fs::path script = folders.root() / "flow.json";
  WriteFile(script, kFlowScript);
  const fs::path clientOut = folders.root() / "client.out";
  const fs::path runnerOut = folders.root() / "runner.out";
  std::string command = Quoted(OSTRELLE_CLIENT) + " --data-dir " + Quoted(folders.data()) + " --resources " +
                        Quoted(folders.packaged()) + " " + platform + " --size " + kFlowSize + " --frames " +
                        std::to_string(kFlowFrames) + " --input-script " + Quoted(script) + " --digest --computer-seat";
  if (screenshot) command += " --screenshot " + Quoted(*screenshot);
  const auto client = view::testing::RunCommand(command + " >" + Quoted(clientOut));
  ASSERT_EQ(client.status, 0) << client.err;
  EXPECT_EQ(client.err, "");
  const auto runner = view::testing::RunCommand(Quoted(OSTRELLE_BATTLE_RUNNER) + " --resources " +
                                                Quoted(folders.packaged()) +
                                                " --room 3v3 --digest 1 >" + Quoted(runnerOut));
  ASSERT_EQ(runner.status, 0) << runner.err;

  const auto log = folders.LogLines();
  const auto has = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
  const auto at = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
  EXPECT_EQ(folders.LogLines("I StartAppFacade constructed").size(), 1u) << folders.Log();
  EXPECT_EQ(folders.LogLines("I MainFacade constructed").size(), 2u) << "the main screen, and again after the result";
  EXPECT_TRUE(has("I MainMediator: battle 3v3 for player 1001"));
  EXPECT_EQ(folders.LogLines("I Battle3V3LoadFacade constructed").size(), 1u);
  // The loading screen: ready, then the battle screen's progress, then closed.
  for (const char* line : {"I Battle3V3LoadMediator: LOADDER_INIT_SUCCESSED", "I Battle3V3LoadMediator: progress 70",
                           "I Battle3V3LoadMediator: progress 90", "I Battle3V3LoadMediator: progress 100",
                           "I Battle3V3LoadMediator: the battle begins", "I Battle3V3LoadFacade.OnRemove",
                           "I Battle3V3ResultFacade constructed", "I BattleResult: back to the main screen",
                           "I Battle3V3ResultFacade.OnRemove"})
    EXPECT_TRUE(has(line)) << line;
  EXPECT_LT(at("I Battle3V3LoadMediator: LOADDER_INIT_SUCCESSED"), at("I Battle3V3LoadMediator: progress 70"));
  EXPECT_LT(at("I Battle3V3LoadMediator: progress 100"), at("I Battle3V3LoadMediator: the battle begins"));
  EXPECT_LT(at("I Battle3V3ResultFacade constructed"), at("I BattleResult: back to the main screen"));
  EXPECT_GT(folders.LogLines("I MainFacade.OnUpdate ").size(), 5u) << "the second main screen is stepped";
  EXPECT_EQ(folders.LogLines("E ").size(), 0u) << folders.Log();

  // The battle is the runner's: its end, and every digest the client printed.
  const auto clientLines = Lines(view::testing::ReadFile(clientOut));
  const auto runnerLines = Lines(view::testing::ReadFile(runnerOut));
  const std::set<std::string> runnerSet(runnerLines.begin(), runnerLines.end());
  std::size_t digests = 0;
  bool ended = false;
  for (const auto& line : clientLines) {
    if (line.starts_with("digest ")) {
      ++digests;
      EXPECT_TRUE(runnerSet.contains(line)) << line << " is not the runner's";
    } else if (line.starts_with("battle ended at frame ")) {
      ended = true;
      EXPECT_TRUE(runnerSet.contains(line)) << line << " is not the runner's";
    }
  }
  EXPECT_TRUE(ended) << view::testing::ReadFile(clientOut);
  EXPECT_EQ(digests, 2u) << "at the battle's end and when its screen went";
  // The result screen shows the runner's scores.
  const auto shown = ShownScores(log);
  EXPECT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown, RunnerScores(runnerLines));
}

}  // namespace clienttest
