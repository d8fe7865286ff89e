// A battle computes the same whatever ran before it in the process: battle B
// (another room type, another configuration) and then battle A give A's
// digests as a freshly started process computes them.

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "battle/StateDigest.h"
#include "battle/ports/ConfigDataUtils.h"
#include "net/wire/Json.h"

namespace HotFix_Common {
namespace {

std::vector<std::string> DigestLines(const std::vector<std::uint64_t>& digests) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < digests.size(); ++i)
    lines.push_back("digest " + std::to_string(i + 1) + " " + DigestText(digests[i]));
  return lines;
}

// The runner's digest lines for a battle run in a process of its own.
std::vector<std::string> FreshProcessDigests(const std::string& arguments) {
#ifdef OSTRELLE_BATTLE_RUNNER
  const std::string command = std::string("'") + OSTRELLE_BATTLE_RUNNER + "' " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::vector<std::string> lines;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.rfind("digest ", 0) == 0) lines.push_back(line);
  }
  EXPECT_EQ(pclose(pipe), 0) << command;
  return lines;
#else
  (void)arguments;
  return {};
#endif
}

TEST(BattleReset, BattleBThenBattleAEqualsBattleAInAFreshProcess) {
#ifndef OSTRELLE_BATTLE_RUNNER
  GTEST_SKIP() << "the battle runner is not built";
#endif
  battletest::TestResources resources;
  const int frames = 120;
  const auto setUpA = resources.Write("a.json", Packet::ToJson(battletest::SingleSetUp(4242)));
  const auto configA = resources.Write("a-config.json", battletest::SingleConfig().dump());

  const auto fresh = FreshProcessDigests("--resources '" + resources.path().string() + "' --config '" +
                                         configA.string() + "' --fast --frames " + std::to_string(frames) +
                                         " --digest 1 '" + setUpA.string() + "'");
  ASSERT_EQ(fresh.size(), static_cast<std::size_t>(frames));

  {
    // Battle B: three against three, a configuration that sets everything,
    // operations, and stopped half-way.
    BattleSession b;
    BattleSessionOptions options;
    options.serverConfig = battletest::OtherConfig();
    options.localPlayerId = 1001;
    for (int f = 47; f < 90; f += 3) {
      Packet::SingleFramePacket frame;
      frame.set_frame(f);
      frame.add_ops()->set_playerid(1002);
      options.script.Add(frame);
    }
    b.SetUp(battletest::ThreeVThreeSetUp(), std::move(options));
    battletest::RunDigests(b, 100, {1.0f / 30, 0.2f});
  }
  // Battle A in this process, after B.
  BattleSession a;
  BattleSessionOptions options;
  options.serverConfig = battletest::SingleConfig();
  a.SetUp(battletest::SingleSetUp(4242), std::move(options));
  EXPECT_EQ(DigestLines(battletest::RunDigests(a, frames, {1.0f / 60})), fresh);
}

}  // namespace
}  // namespace HotFix_Common
