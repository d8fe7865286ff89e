// Whole battles with computer seats through the battle session: the
// computer's operations are the same stream on two runs, after another
// battle in the same process, and in the replay of a recording (which
// carries only the human's operations: the computer decides again); and a
// battle of two computer seats plays to its end without any input.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ai/PlayerAI.h"
#include "battle/BattleSession.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/exchange/FrameScript.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/SimpleLoader.h"
#include "battle/replay/ReplayFile.h"
#include "net/wire/Json.h"

namespace HotFix_Common {
namespace {

std::filesystem::path dataDir() {
  const char* data = std::getenv("OSTRELLE_DATA");
  return data && *data ? data : "data";
}

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << file;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

Packet::GameInitPacket setUpOf(const char* name) {
  auto packet = Packet::FromJson<Packet::GameInitPacket>(readText(dataDir() / "res/battles" / name));
  EXPECT_TRUE(packet.ok()) << name;
  return packet ? std::move(packet).value() : Packet::GameInitPacket();
}

nlohmann::json serverConfig() { return nlohmann::json::parse(readText(dataDir() / "config/server.json")); }

// Each counted frame: every computer's operation of that frame and the
// state digest.
struct BattleRun {
  std::vector<std::string> ops;
  std::vector<std::uint64_t> digests;
  int placements = 0;
  int changes = 0;
  bool ended = false;
  std::optional<ReplayData> recording;
};

BattleRun play(const Packet::GameInitPacket& setUp, BattleSessionOptions options, int frames) {
  BattleRun run;
  BattleSession session;
  session.SetUp(setUp, std::move(options));
  session.SetFrameCallback([&] {
    std::string frame;
    for (Troop* troop : GameData::g_troopManager->listTroops())
      for (Player* p : troop->m_listPlayer)
        if (auto* computer = dynamic_cast<PlayerAI*>(p); computer && computer->m_lastOpt) {
          frame += computer->m_lastOpt->SerializeAsString();
          frame += '|';
          if (computer->m_lastOpt->cardid() != 0) ++run.placements;
          if (computer->m_lastOpt->changecard() != 0) ++run.changes;
        }
    run.ops.push_back(std::move(frame));
    run.digests.push_back(session.Digest());
  });
  // Rendered frames of uneven length: the logic frames must not care.
  const float dts[] = {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 90.0f};
  for (std::size_t i = 0; session.Frame() < frames && !(session.BattleEnded() && run.ended); ++i) {
    session.Step(dts[i % 3]);
    run.ended = run.ended || session.BattleEnded();
    if (i > 10'000'000) std::abort();
  }
  session.SetFrameCallback({});
  run.recording = session.Recording();
  return run;
}

class ComputerSeatBattles : public ::testing::Test {
 protected:
  void SetUp() override {
    SimpleLoader::SetResourceRoot(dataDir());
    LogTools::SetErrorSink([](std::string_view) {});
  }
  void TearDown() override { LogTools::SetErrorSink({}); }

  BattleSessionOptions scripted(bool record = false) {
    BattleSessionOptions options;
    options.serverConfig = serverConfig();
    options.script = FrameScript::FromJson(readText(dataDir() / "res/battles/ai_single_script.json"));
    options.record = record;
    return options;
  }
};

TEST_F(ComputerSeatBattles, TheSameStreamOnTwoRunsAfterAnotherBattleAndInTheReplay) {
  const Packet::GameInitPacket single = setUpOf("ai_single.json");
  const BattleRun first = play(single, scripted(true), 900);
  ASSERT_EQ(first.ops.size(), 900u);
  // The computer did decide things: cards, counters, relations.
  EXPECT_GE(first.placements, 5);

  const BattleRun second = play(single, scripted(), 900);
  EXPECT_EQ(second.ops, first.ops);
  EXPECT_EQ(second.digests, first.digests);

  // Another battle in between leaves nothing behind.
  BattleSessionOptions other;
  other.serverConfig = serverConfig();
  play(setUpOf("ai_computers.json"), std::move(other), 300);
  const BattleRun third = play(single, scripted(), 900);
  EXPECT_EQ(third.ops, first.ops);
  EXPECT_EQ(third.digests, first.digests);

  // The replay of the recording, through its file form. The computer's
  // operations never leave it: the recording holds the person's alone.
  ASSERT_TRUE(first.recording.has_value());
  int personOps = 0;
  for (const Packet::SingleFramePacket& frame : first.recording->packet.frames())
    for (const Packet::GameOpToClient& op : frame.ops()) {
      EXPECT_NE(op.playerid(), 2001) << "frame " << frame.frame();
      personOps += op.playerid() == 1001 && op.cardid() != 0 ? 1 : 0;
    }
  EXPECT_GE(personOps, 5);
  const ReplayData replay = DecodeReplay(EncodeReplay(*first.recording));
  BattleSessionOptions replaying;
  replaying.replay = true;
  replaying.serverConfig = replay.serverConfig;
  const BattleRun replayed = play(replay.packet, std::move(replaying), 900);
  EXPECT_EQ(replayed.ops, first.ops);
  EXPECT_EQ(replayed.digests, first.digests);
}

TEST_F(ComputerSeatBattles, TheScriptedSingleRoomPlaysToAResult) {
  const BattleRun run = play(setUpOf("ai_single.json"), scripted(), 9000);
  EXPECT_TRUE(run.ended);
  EXPECT_GE(run.placements, 5);
}

// In the single room the computer answers the person's cards with the
// counter cards bound to them and follows its own cards with their relation
// partners: the cards it decides on are of both kinds at least once.
TEST_F(ComputerSeatBattles, TheSingleRoomComputerPlaysCounterAndRelationCards) {
  BattleSession session;
  session.SetUp(setUpOf("ai_single.json"), scripted());
  int counters = 0;
  int partners = 0;
  session.SetFrameCallback([&] {
    for (Troop* troop : GameData::g_troopManager->listTroops())
      for (Player* p : troop->m_listPlayer) {
        auto* computer = dynamic_cast<PlayerAI*>(p);
        if (!computer || !computer->m_lastOpt || computer->m_lastOpt->cardid() == 0) continue;
        for (const CardData* card : computer->m_cardsInHands.ListAllCard()) {
          if (card->m_nSlotId != computer->m_lastOpt->slotid()) continue;
          counters += card->m_againstCardDataInAI ? 1 : 0;
          partners += card->m_cardRelationData ? 1 : 0;
        }
      }
  });
  for (int i = 0; session.Frame() < 9000 && !session.BattleEnded(); ++i) session.Step(1.0f / 60.0f);
  session.SetFrameCallback({});
  EXPECT_TRUE(session.BattleEnded());
  EXPECT_GE(counters, 1);
  EXPECT_GE(partners, 1);
}

TEST_F(ComputerSeatBattles, TwoComputerSeatsPlayToAResultWithoutInput) {
  BattleSessionOptions options;
  options.serverConfig = serverConfig();
  BattleSession session;
  session.SetUp(setUpOf("ai_computers.json"), std::move(options));
  int placements = 0;
  session.SetFrameCallback([&] {
    for (Troop* troop : GameData::g_troopManager->listTroops())
      for (Player* p : troop->m_listPlayer)
        if (auto* computer = dynamic_cast<PlayerAI*>(p); computer && computer->m_lastOpt)
          placements += computer->m_lastOpt->cardid() != 0 ? 1 : 0;
  });
  for (std::size_t i = 0; session.Frame() < 9000 && !session.BattleEnded(); ++i) session.Step(1.0f / 60.0f);
  session.SetFrameCallback({});
  ASSERT_TRUE(session.BattleEnded());
  ASSERT_TRUE(session.Result().has_value());
  int winners = 0;
  for (const auto& score : session.Result()->scores()) winners += score.win();
  EXPECT_EQ(winners, 1);
  EXPECT_EQ(session.Result()->scores_size(), 2);
  EXPECT_GE(placements, 10) << "both sides played cards";
}

}  // namespace
}  // namespace HotFix_Common
