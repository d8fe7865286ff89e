#pragma once
// The client's flow with the person at the mouse playing the battle: the
// start screen's and the main screen's clicks, then the 3v3 battle played by
// dragging cards from the card bar onto the ground in front of the hero,
// one every two seconds. The client records the battle; the battle runner's
// replay of that recording (the same operations, headless) must give every
// digest the client printed, and the drags must have made operations (the
// battle is not the computers' battle). Run on the Null platform to the
// result and back (the autoplay drags its battle's cards in a window).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Autoplay.h"
#include "ClientFolders.h"
#include "WholeFlow.h"
#include "tests/view/support/Programs.h"

namespace clienttest {

// The card bar's slots in a 640 x 360 window (half the 1280 x 720 layout):
// 80 wide, 82.5 apart from the right, their middle 305 pixels down; the
// ground in front of the hero, whom the camera keeps near the middle.
inline std::string DragFlowScript(int lastFrame, int resultClicksFrom) {
  std::string events = R"({"frame": 3, "type": "click", "x": 320, "y": 230},
    {"frame": 8, "type": "click", "x": 320, "y": 290})";
  const int targets[][2] = {{330, 190}, {300, 200}, {350, 180}, {320, 170}};
  int k = 0;
  for (int frame = 600; frame + 4 < lastFrame; frame += 120, ++k) {
    const int slotX = 595 - 82 * (k % 4), slotY = 305;
    const int x = targets[k % 4][0], y = targets[k % 4][1];
    const auto event = [&](int at, const char* type, int ex, int ey) {
      events += ",\n    {\"frame\": " + std::to_string(at) + ", \"type\": \"" + type + "\", \"x\": " +
                std::to_string(ex) + ", \"y\": " + std::to_string(ey) + "}";
    };
    if (resultClicksFrom > 0 && frame >= resultClicksFrom) {
      // The result screen's "返回主界面", tried until it answers.
      event(frame, "click", 320, 320);
      continue;
    }
    event(frame, "pointerDown", slotX, slotY);
    event(frame + 1, "pointerMove", slotX - 20, slotY - 20);
    event(frame + 2, "pointerMove", (slotX + x) / 2, (slotY + y) / 2);
    event(frame + 3, "pointerMove", x, y);
    event(frame + 4, "pointerUp", x, y);
  }
  return "{\"input\": 1, \"events\": [" + events + "]}";
}

struct DragFlowRun {
  std::vector<std::string> client, replay;
};

inline DragFlowRun CheckDragFlow(const ClientFolders& folders, const std::string& platform, int frames,
                                 int resultClicksFrom) {
  const fs::path script = folders.root() / "drags.json";
  WriteFile(script, DragFlowScript(frames, resultClicksFrom));
  const fs::path recording = folders.root() / "battle.rpl";
  const fs::path clientOut = folders.root() / "client.out";
  const auto client = view::testing::RunCommand(
      Quoted(OSTRELLE_CLIENT) + " --data-dir " + Quoted(folders.data()) + " --resources " +
      Quoted(folders.packaged()) + " " + platform + " --size " + kFlowSize + " --frames " + std::to_string(frames) +
      " --input-script " + Quoted(script) + " --record " + Quoted(recording) + " --digest-every 15 >" +
      Quoted(clientOut));
  EXPECT_EQ(client.status, 0) << client.err;
  EXPECT_EQ(client.err, "");
  DragFlowRun run;
  run.client = Lines(view::testing::ReadFile(clientOut));

  const fs::path replayOut = folders.root() / "replay.out";
  const auto replay = view::testing::RunCommand(Quoted(OSTRELLE_BATTLE_RUNNER) + " --resources " +
                                                Quoted(folders.packaged()) + " --replay " + Quoted(recording) +
                                                " --digest 15 >" + Quoted(replayOut));
  EXPECT_EQ(replay.status, 0) << replay.err;
  run.replay = Lines(view::testing::ReadFile(replayOut));
  const fs::path computersOut = folders.root() / "computers.out";
  const auto computers = view::testing::RunCommand(Quoted(OSTRELLE_BATTLE_RUNNER) + " --resources " +
                                                   Quoted(folders.packaged()) + " --room 3v3 --digest 15 >" +
                                                   Quoted(computersOut));
  EXPECT_EQ(computers.status, 0) << computers.err;

  const auto ours = DigestsByFrame(run.client);
  const auto replayed = DigestsByFrame(run.replay);
  const auto computersOnly = DigestsByFrame(Lines(view::testing::ReadFile(computersOut)));
  EXPECT_GT(ours.size(), 20u) << view::testing::ReadFile(clientOut);
  // The recording ends with the battle (the client steps on under its
  // result screen): every digest up to the replay's last is the replay's.
  EXPECT_FALSE(replayed.empty()) << view::testing::ReadFile(replayOut);
  const int lastReplayed = replayed.empty() ? -1 : replayed.rbegin()->first;
  if (EndFrame(run.client) > 0) {
    EXPECT_GE(lastReplayed, EndFrame(run.client));
  }
  int differs = 0;
  for (const auto& [frame, line] : ours) {
    if (frame > lastReplayed) break;
    const auto it = replayed.find(frame);
    EXPECT_TRUE(it != replayed.end() && it->second == line) << line << " is not the replay's";
    if (const auto c = computersOnly.find(frame); c != computersOnly.end() && c->second != line) ++differs;
  }
  EXPECT_GT(differs, 0) << "the drags made no operation: the battle is the computers' battle";
  EXPECT_EQ(folders.LogLines("E ").size(), 0u) << folders.Log();
  return run;
}

}  // namespace clienttest
