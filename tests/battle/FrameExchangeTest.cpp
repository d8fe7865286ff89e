// The frame exchange without a socket: local and replayed frames, the
// operations of send ticks, scripted operations, the receive side and its
// hand-over to the main thread, and the end of the battle.

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "battle/GameData.h"
#include "battle/exchange/FrameScript.h"
#include "battle/exchange/LocalFrameExchange.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/LogTools.h"
#include "maps/MapObject.h"

namespace HotFix_Common {
namespace {

// Gives the exchange a local player whose life, status and stick a test sets by assignment. The
// exchange keeps a pointer to it and asks again on each send tick, so a changed field shows in the
// next operation.
class FakeLocalPlayer : public LocalPlayerLink {
 public:
  bool HasLivingHero() const override { return alive; }
  std::int64_t GetStatus() const override { return status; }
  JoystickVector JoystickPosition() const override { return stick; }
  std::string GetData() const override { return "record"; }
  bool alive = true;
  std::int64_t status = 0x55;
  JoystickVector stick{};
};

// Runs the exchange on a bare map in a single room, with player 1001 and logic frame 50, so every
// test starts where send ticks are already allowed and the next local frame is 51.
class Exchange : public ::testing::Test {
 protected:
  // The order matters: the reset clears g_map, so the map is made after it, and Init forgets the
  // local player, so the player is linked after Init.
  void SetUp() override {
    GameData::ResetForBattle();
    BattleServices::Install(BattleServices::Headless());
    map = GameData::Arena().make<MapObject>();
    GameData::g_map = map;
    GameData::g_GameType = RoomSingle;
    exchange.Init(1001, nullptr);
    exchange.SetLocalPlayer(&player);
    GameData::g_uGameLogicFrame = 50;  // operations are made after frame 45 only
  }
  void TearDown() override { GameData::ResetForBattle(); }

  // One send tick, and the operation it queued (none when it queued none).
  std::optional<Packet::GameOpToServer> Tick() {
    // The render list grows only when the tick queues an operation and popping frames never
    // shortens it, so the old count is also the index of the new operation.
    const std::size_t before = exchange.LocalRenderCommandCount();
    exchange.AddCommand();
    if (exchange.LocalRenderCommandCount() == before) return std::nullopt;
    return exchange.LocalRenderCommand(before);
  }

  MapObject* map = nullptr;
  // Declared before the exchange, so it is destroyed after it and the pointer held there stays
  // valid for the exchange's whole life.
  FakeLocalPlayer player;
  LocalFrameExchange exchange;
};

// Two ticks queue packets 1 and 2. With the counter at 50 the first pop makes frame 51 with packet
// 1, with the counter at 51 the next pop takes packet 2, and the third finds no operation left and
// still returns a frame.
TEST_F(Exchange, LocalFramesAreNumberedOnePastTheCounterAndCarryAtMostOneOperation) {
  player.stick = {1.0f, 0.0f};
  Tick();
  Tick();
  ASSERT_EQ(exchange.UnacknowledgedCount(), 2u);
  // Queued operations are not waiting frames: a local frame is made only when it is popped, so
  // this count stays 0 although a pop succeeds.
  EXPECT_EQ(exchange.WaitingFrameCount(), 0);

  auto f = exchange.PopFirstPacket();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->frame(), 51);
  ASSERT_EQ(f->ops_size(), 1);
  EXPECT_EQ(f->ops(0).playerid(), 1001);
  EXPECT_EQ(f->ops(0).packetid(), 1);
  // The stick is sent in whole hundredths, so a deflection of 1.0 becomes 100.
  EXPECT_EQ(f->ops(0).x(), 100);
  EXPECT_EQ(f->ops(0).command(), Packet::Normal) << "a local frame carries no command";

  // Popping does not advance the counter. The battle loop does that, and the test takes its place
  // here.
  GameData::g_uGameLogicFrame = 51;
  f = exchange.PopFirstPacket();
  ASSERT_EQ(f->ops_size(), 1);
  EXPECT_EQ(f->ops(0).packetid(), 2);
  f = exchange.PopFirstPacket();
  EXPECT_EQ(f->ops_size(), 0);
  EXPECT_EQ(exchange.LocalRenderCommandCount(), 2u) << "the render list keeps every operation";
}

// Goes through the inputs of AddCommand one at a time: the frame limit, the stick, the card inputs
// and the game command, each with what it puts into the operation and whether it is used up by
// sending.
TEST_F(Exchange, ASendTickBuildsTheOperationOfItsInput) {
  // The stick is fully deflected here, so the frame number is the only reason for the tick to
  // queue nothing.
  GameData::g_uGameLogicFrame = 45;
  player.stick = {1.0f, 0.0f};
  EXPECT_FALSE(Tick()) << "nothing before frame 46";
  GameData::g_uGameLogicFrame = 46;

  // Scaled by 100 this gives 0.4 and 0.3, which both become 0. Whether it is a move is decided on
  // the stick itself, not on the scaled numbers, so an operation with x and y of 0 is queued and
  // counted.
  player.stick = {0.004f, 0.003f};
  auto op = Tick();
  ASSERT_TRUE(op) << "a tiny deflection still counts as a move";
  EXPECT_EQ(op->x(), 0);
  EXPECT_EQ(op->y(), 0);
  EXPECT_EQ(op->status(), 0x55);
  EXPECT_EQ(exchange.SendMoveCommandCount(), 1);

  player.stick = {-0.5f, 1.0f};
  op = Tick();
  EXPECT_EQ(op->x(), -50);
  EXPECT_EQ(op->y(), 100);

  // With the stick centred only the status is left. The packet id stays at 2, one for each of the
  // two operations queued so far, so refused ticks leave no gap in the numbering.
  player.stick = {};
  EXPECT_FALSE(Tick()) << "the status alone is never sent";
  EXPECT_EQ(exchange.PacketId(), 2) << "and uses no packet id";

  // Card, slot and position reach the operation unchanged, without the scaling that the stick
  // gets.
  exchange.SetPlacedCard(PlacedCardData(3, 1201, 4096 * 5, -4096));
  exchange.SetDrawCard(true);
  exchange.SetChangedCard(true);
  op = Tick();
  ASSERT_TRUE(op);
  EXPECT_EQ(op->cardid(), 1201);
  EXPECT_EQ(op->slotid(), 3);
  EXPECT_EQ(op->placecardx(), 4096 * 5);
  EXPECT_EQ(op->placecardy(), -4096);
  // The draw and the change flag share this one field, which is 3 when both are set.
  EXPECT_EQ(op->changecard(), 3);
  // Card inputs are used up by the tick that sends them. If they stayed set, the next tick would
  // place the same card again.
  EXPECT_FALSE(exchange.PlacedCard());
  EXPECT_FALSE(exchange.DrawCard());
  EXPECT_FALSE(exchange.ChangedCard());

  // Unlike the card inputs, this command survives its tick. The stick is still centred and the
  // card inputs are gone, so the command alone causes both operations.
  exchange.SetGameCommand(Packet::Surrender);
  for (int i = 0; i < 2; ++i) {
    op = Tick();
    ASSERT_TRUE(op) << "a surrender is sent again every tick";
    EXPECT_EQ(op->command(), Packet::Surrender);
  }
}

// The stick stays deflected throughout, so each refusal comes from the dead hero and each
// acceptance from the room type or the map.
TEST_F(Exchange, ADeadHeroSendsOnlyWhereTheRulesAllow) {
  player.alive = false;
  player.stick = {1.0f, 0.0f};
  GameData::g_GameType = RoomSingle;
  EXPECT_FALSE(Tick());
  GameData::g_GameType = Room3V3;
  EXPECT_FALSE(Tick());
  GameData::g_GameType = Room3V3Treasure;
  EXPECT_TRUE(Tick());
  GameData::g_GameType = Room2V2;
  EXPECT_TRUE(Tick());
  GameData::g_GameType = RoomSingle;
  // The same room type was refused at the start of the test, so the map's Catalog of 6 is what
  // lets this tick through.
  map->Catalog = 6;
  EXPECT_TRUE(Tick());

  // Room and map still allow sending for a dead hero, so only the missing player stops this tick.
  // It has to return quietly, because Init leaves the exchange without a player until one is set.
  exchange.SetLocalPlayer(nullptr);
  EXPECT_FALSE(Tick()) << "no local player, no operation";
}

// Frame 51 appears twice in the script, with another frame in between. Its operations are joined
// in script order, so three entries give two frames, and x 7 comes before y -3.
TEST_F(Exchange, ScriptedOperationsJoinTheLocalFramesByNumber) {
  auto script = FrameScript::FromJson(R"([
    {"frame": 51, "ops": [{"playerId": 2001, "x": 7}]},
    {"frame": 53, "ops": [{"playerId": 2001, "cardId": 101, "slotId": 2}]},
    {"frame": 51, "ops": [{"playerId": 3001, "y": -3}]}])");
  EXPECT_EQ(script.FrameCount(), 2u);
  exchange.SetScript(std::move(script));
  player.stick = {0.0f, 1.0f};
  Tick();

  auto f = exchange.PopFirstPacket();
  ASSERT_EQ(f->ops_size(), 3);
  EXPECT_EQ(f->ops(0).playerid(), 1001) << "the local operation comes first";
  EXPECT_EQ(f->ops(1).x(), 7);
  EXPECT_EQ(f->ops(2).y(), -3);
  GameData::g_uGameLogicFrame = 51;
  // The script has nothing for frame 52, and the one local operation went into frame 51, so this
  // frame is empty. Scripted operations wait for their own number and do not move up to fill the
  // gap.
  EXPECT_EQ(exchange.PopFirstPacket()->ops_size(), 0);
  GameData::g_uGameLogicFrame = 52;
  f = exchange.PopFirstPacket();
  ASSERT_EQ(f->ops_size(), 1);
  EXPECT_EQ(f->ops(0).cardid(), 101);
}

// Each text breaks one rule of the format, and the fragment pins which check refused it. Entries
// count from 0, so a bad second frame is reported as entry 1.
TEST(FrameScriptFile, BadScriptsAreRefusedNamingTheEntry) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case c : {Case{"{", "not JSON"}, Case{"{}", "a JSON list"}, Case{"[3]", "entry 0: expected a frame"},
                       Case{R"([{"frame": 1}, {"frame": 0}])", "entry 1: frame must be 1 or more"},
                       Case{R"([{"frame": 5, "ops": [{"nope": 1}]}])", "entry 0"},
                       Case{R"([{"frame": 5, "players": [{}]}])", "operations only"},
                       Case{R"([{"frame": "x"}])", "entry 0"}}) {
    try {
      FrameScript::FromJson(c.text);
      // Reached only when FromJson returns. An exception of another type is not caught below and
      // fails the test as well.
      ADD_FAILURE() << c.text << " accepted";
    } catch (const FrameScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << ": " << e.what();
    }
  }
  // Deep nesting has to end in the script's own error. A reader that recursed once per bracket
  // without a limit could run out of stack instead.
  EXPECT_THROW(FrameScript::FromJson(std::string(100000, '[')), FrameScriptError);
}

// A script is read like a set-up: the same strict reader, so a duplicate
// key or a list of lists is refused instead of read one way here and
// another elsewhere, and every number exactly as written.
TEST(FrameScriptFile, TheStrictReaderReadsScripts) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Duplicate keys are tried in a frame and in an operation, lists of lists in both places. The
  // last number is one below the smallest 64-bit integer, so it must be refused, not rounded or
  // wrapped.
  for (const Case c : {Case{R"([{"frame": 5, "frame": 6}])", R"(duplicate key "frame")"},
                       Case{R"([{"frame": 5, "ops": [{"playerId": 1, "x": 1, "x": 2}]}])", "duplicate key"},
                       Case{R"([{"frame": 5, "ops": [[{"playerId": 1001}]]}])", "entry 0: "},
                       Case{R"([[{"frame": 5}]])", "entry 0: expected a frame"},
                       Case{R"([{"frame": 5, "ops": [{"playerId": 1, "placeCardX": -9223372036854775809}]}])",
                            "not JSON"}}) {
    try {
      FrameScript::FromJson(c.text);
      ADD_FAILURE() << c.text << " accepted";
    } catch (const FrameScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << ": " << e.what();
    }
  }
  // The first number is 2 to the power 53 plus 1, the smallest positive integer a double cannot
  // hold. A fraction of zero and an exponent are accepted as long as the value is whole, so -1e3
  // reads as -1000.
  const FrameScript script = FrameScript::FromJson(
      R"([{"frame": 5, "ops": [{"playerId": 1, "placeCardX": 9007199254740993.0, "placeCardY": -1e3}]},
          {"frame": 6, "ops": []}])");
  const auto* ops = script.OpsFor(5);
  ASSERT_NE(ops, nullptr);
  ASSERT_EQ(ops->size(), 1u);
  EXPECT_EQ((*ops)[0].placecardx(), 9007199254740993LL) << "read through a double it would be ...992";
  EXPECT_EQ((*ops)[0].placecardy(), -1000);
}

// Records frames 0 to 3 and marks each by the player id of its operation, 100 to 103. Init drops
// frame 0, so 101 to 103 are left to pop before empty frames begin.
TEST_F(Exchange, AReplayDropsTheFirstRecordedFrameThenMakesEmptyFrames) {
  Packet::GameInitPacket recorded;
  recorded.set_gametype(Packet::ROOM_3V3);
  for (int f = 0; f <= 3; ++f) {
    auto* frame = recorded.add_frames();
    frame->set_frame(f);
    frame->add_ops()->set_playerid(100 + f);
  }
  exchange.Init(0, &recorded);
  EXPECT_TRUE(GameData::g_bRplayMode);
  EXPECT_EQ(GameData::g_GameType, Room3V3);
  EXPECT_EQ(exchange.WaitingFrameCount(), 3);
  // The counter still stands at 50 from the fixture, yet the recorded frames come out in their
  // order: the counter numbers only the frames made after the recording runs out.
  for (int f = 1; f <= 3; ++f) EXPECT_EQ(exchange.PopFirstPacket()->ops(0).playerid(), 100 + f);
  GameData::g_uGameLogicFrame = 3;
  auto f = exchange.PopFirstPacket();
  ASSERT_TRUE(f) << "a replay never waits";
  EXPECT_EQ(f->frame(), 4);
  EXPECT_EQ(f->ops_size(), 0);

  // Replay mode is a global flag, so Init has to clear it too, or a live battle after a replay
  // would still count as one.
  exchange.Init(1001, nullptr);
  EXPECT_FALSE(GameData::g_bRplayMode);
  Packet::GameInitPacket noFrames;
  EXPECT_NO_THROW(exchange.Init(1001, &noFrames)) << "a set-up without frames has none to drop";
}

// Gives each piece of state a value that differs from its start value, then checks that a second
// Init resets it. State that survived would leak one battle's input or result into the next.
TEST_F(Exchange, InitForgetsThePreviousBattle) {
  player.stick = {1.0f, 0.0f};
  Tick();
  exchange.SetDrawCard(true);
  exchange.SetPlacedCard(PlacedCardData(1, 5, 0, 0));
  exchange.RaiseRecvMoveCommandCount();
  std::vector<Packet::GameResultPacket::PlayerScorePacket> scores(1);
  exchange.GameToEnd(&scores, 12);
  exchange.Init(1002, nullptr);
  EXPECT_EQ(exchange.PlayerId(), 1002);
  EXPECT_EQ(exchange.LocalRenderCommandCount(), 0u);
  EXPECT_EQ(exchange.UnacknowledgedCount(), 0u);
  EXPECT_EQ(exchange.PacketId(), 0);
  EXPECT_FALSE(exchange.DrawCard());
  EXPECT_FALSE(exchange.PlacedCard());
  EXPECT_EQ(exchange.SendMoveCommandCount(), 0);
  EXPECT_EQ(exchange.RecvMoveCommandCount(), 0);
  EXPECT_EQ(exchange.LocalPlayer(), nullptr) << "the old battle's local player is gone";
  EXPECT_FALSE(exchange.GameResult());
  EXPECT_EQ(exchange.EndStep(), 0);
  EXPECT_EQ(exchange.Score(), 0);
}

// Claims to know exactly one script method, with five arguments, and keeps the arguments of the
// latest call, so a test can check what was uploaded and how often.
class RecordingScriptHost : public ScriptHost {
 public:
  bool HasMethod(const std::string& type, const std::string& method, int count) const override {
    return type == "HotFix_Common.BattleResultUpload" && method == "Save" && count == 5;
  }
  void InvokeStatic(const std::string&, const std::string&, const std::vector<ScriptArg>& a) override {
    args = a;
    ++calls;
  }
  std::vector<ScriptArg> args;
  int calls = 0;
};

// Follows the end step: the first EndGame goes to 2, further calls stay there while no result
// exists, and the first call after GameToEnd uploads and goes to 3. Calls after that upload
// nothing.
TEST_F(Exchange, TheLocalEndOfABattleUploadsTheResultOnce) {
  auto host = std::make_shared<RecordingScriptHost>();
  BattleServices services = BattleServices::Headless();
  services.scriptHost = host;
  BattleServices::Install(services);
  Packet::GameInitPacket setUp;
  setUp.set_gametype(Packet::ROOM_SINGLE);
  exchange.Init(1001, &setUp);
  // Init has just dropped the player that the fixture linked. Without this call the result would
  // carry no player data.
  exchange.SetLocalPlayer(&player);

  exchange.EndGame();
  EXPECT_EQ(exchange.EndStep(), 2) << "no match: straight to step 2";
  EXPECT_TRUE(exchange.ShowResult());
  exchange.EndGame();
  EXPECT_EQ(exchange.EndStep(), 2) << "without a result nothing is uploaded";
  EXPECT_EQ(host->calls, 0);

  // The first score is the local player's, with a win and race 2. Two others follow, so the upload
  // shows which opponent it picks: the last one, 2002 with race 1.
  std::vector<Packet::GameResultPacket::PlayerScorePacket> scores(3);
  scores[0].set_playerid(1001);
  scores[0].set_win(1);
  scores[0].set_race(2);
  scores[1].set_playerid(2001);
  scores[1].set_race(3);
  scores[2].set_playerid(2002);
  scores[2].set_race(1);
  GameData::g_uGameLogicFrame = 321;
  exchange.GameToEnd(&scores, 40);
  ASSERT_TRUE(exchange.GameResult());
  EXPECT_EQ(exchange.GameResult()->frame(), 321);
  EXPECT_EQ(exchange.GameResult()->score(), 40);
  EXPECT_EQ(exchange.GameResult()->playerdata(), "record");
  EXPECT_EQ(exchange.GameResult()->scores_size(), 3);
  // A second end may come without scores. It updates the exchange's own score to 50 but leaves the
  // stored result at 40, so the upload cannot change after the first end.
  exchange.GameToEnd(nullptr, 50);
  EXPECT_EQ(exchange.GameResult()->score(), 40) << "the first result stays";
  EXPECT_EQ(exchange.Score(), 50);

  exchange.EndGame();
  EXPECT_EQ(exchange.EndStep(), 3);
  ASSERT_EQ(host->calls, 1);
  const std::vector<ScriptArg> expected = {std::int32_t{2002}, std::int32_t{1}, std::int32_t{2}, std::int32_t{1},
                                           std::int32_t{Packet::ROOM_SINGLE}};
  EXPECT_EQ(host->args, expected) << "last other player, win, own race, other race, room";
  exchange.EndGame();
  EXPECT_EQ(host->calls, 1);

  // The flag is global, so it also governs this fresh exchange, on which Init was never called.
  // The fixture's reset clears it again.
  GameData::g_bRplayMode = true;
  LocalFrameExchange replay;
  replay.GameToEnd(&scores, 1);
  EXPECT_FALSE(replay.GameResult()) << "nothing in a replay";
}

TEST_F(Exchange, AResultWithoutALocalPlayerHasNoRecordInsteadOfFailing) {
  exchange.SetLocalPlayer(nullptr);
  std::vector<Packet::GameResultPacket::PlayerScorePacket> scores(1);
  exchange.GameToEnd(&scores, 3);
  ASSERT_TRUE(exchange.GameResult());
  EXPECT_TRUE(exchange.GameResult()->playerdata().empty());
}

// Makes a received packet whose frames carry a number and no operations, with the acknowledged
// packet id beside them.
Packet::GamePacket Frames(std::initializer_list<int> numbers, int ack = 0) {
  Packet::GamePacket p;
  p.set_ackpacketid(ack);
  for (int n : numbers) p.add_frames()->set_frame(n);
  return p;
}

// A frame is taken only when its number is one past the last one taken. After 1 to 6 the 8 is
// dropped because 7 is missing; the next packet repeats 6, which is skipped, and then 7 and 8 fit,
// which makes eight.
TEST_F(Exchange, ReceivedFramesAreQueuedStrictlyInOrder) {
  exchange.ReceiveGamePacket(Frames({1, 2, 3, 4}), 0);
  exchange.ReceiveGamePacket(Frames({5, 6, 8}), 0);
  EXPECT_EQ(exchange.WaitingFrameCount(), 6) << "8 comes after a gap and is dropped";
  exchange.ReceiveGamePacket(Frames({6, 7, 8}), 0);
  EXPECT_EQ(exchange.WaitingFrameCount(), 8) << "a repeated frame is ignored";
  std::vector<int> order;
  while (exchange.WaitingFrameCount() > 0) order.push_back(exchange.PopFirstPacket()->frame());
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// Thirty ticks give packets 1 to 30, and a heartbeat carries the oldest 24 not yet acknowledged.
// Building one removes nothing: after the acknowledgement of 10 the next beat holds 11 to 30, not
// just 25 to 30.
TEST_F(Exchange, AcknowledgedOperationsLeaveAndHeartbeatsCarryAtMost24) {
  player.stick = {1.0f, 0.0f};
  for (int i = 0; i < 30; ++i) Tick();
  auto beat = exchange.BuildHeartbeat(1000);
  ASSERT_EQ(beat.ops_size(), 24);
  EXPECT_EQ(beat.ops(0).packetid(), 1);
  EXPECT_EQ(beat.ops(23).packetid(), 24);
  EXPECT_EQ(beat.heartid(), 1);
  EXPECT_EQ(beat.playerid(), 1001);
  exchange.ReceiveGamePacket(Frames({}, 10), 0);
  beat = exchange.BuildHeartbeat(1001);
  ASSERT_EQ(beat.ops_size(), 20);
  EXPECT_EQ(beat.ops(0).packetid(), 11);
  EXPECT_EQ(beat.heartid(), 2);
}

// The delay is the whole trip less the time spent on the server: (1100 - 1000) - (1050 - 1040) =
// 90.
TEST_F(Exchange, RoundTripDelaySamples) {
  Packet::GamePacket p;
  p.set_clientsendstamp(1000);
  p.set_serverrecvstamp(1040);
  p.set_serversendstamp(1050);
  exchange.ReceiveGamePacket(p, 1100);
  EXPECT_EQ(exchange.GetUDPDelay(), 90);
  // These stamps come from the network and can hold any value. Here the plain difference between
  // arrival and sending does not fit 64 bits, and signed overflow is undefined in C++.
  p.set_clientsendstamp(std::numeric_limits<std::int64_t>::min() + 1);
  p.set_serversendstamp(std::numeric_limits<std::int64_t>::max());
  exchange.ReceiveGamePacket(p, std::numeric_limits<std::int64_t>::max());  // no overflow trap
}

// Once a battle is set up from its set-up, a set-up message (a late repeat
// of the server's answer, or the two bytes 08 04 of an empty one) would
// change this client's room type mid-battle: it is ignored, logged once.
TEST_F(Exchange, ASetUpArrivingAfterTheBattleWasSetUpIsIgnoredAndLoggedOnce) {
  std::vector<std::string> errors;
  LogTools::SetErrorSink([&](std::string_view m) { errors.emplace_back(m); });
  // Before the set-up, the server's answer is taken.
  Packet::GameInitPacket answer;
  answer.set_gametype(Room3V3);
  answer.set_map(3);
  answer.add_players()->set_playerid(1001);
  // The fixture called Init without a set-up, so the exchange is still waiting for one. Receiving
  // only stores it, and the dispatch applies it.
  exchange.ReceiveGameInit(answer);
  exchange.DispatchToMainThread();
  EXPECT_EQ(GameData::g_GameType, Room3V3);
  EXPECT_EQ(exchange.gameInitPacket().map(), 3);

  exchange.Init(1001, &answer);
  // Room type and map both differ from the accepted answer, so taking over either one would show.
  Packet::GameInitPacket late = answer;
  late.set_gametype(Room2V2);
  late.set_map(9);
  exchange.ReceiveGameInit(late);
  exchange.ReceiveGameInit(Packet::GameInitPacket{});
  exchange.DispatchToMainThread();
  EXPECT_EQ(GameData::g_GameType, Room3V3);
  EXPECT_EQ(exchange.gameInitPacket().map(), 3);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("ignored"), std::string::npos) << errors[0];

  // A new battle that waits for its set-up takes one again.
  exchange.Init(1001, nullptr);
  exchange.ReceiveGameInit(late);
  exchange.DispatchToMainThread();
  EXPECT_EQ(GameData::g_GameType, Room2V2);
  // The sink holds a reference to the local error list. Left installed, it would write to a
  // destroyed vector at the next logged error.
  LogTools::SetErrorSink({});
}

TEST_F(Exchange, WhatTheReceiveThreadChangesReachesTheBattleOnlyOnTheMainThread) {
  // The reset leaves this flag true, so it is cleared first to make the later change visible.
  GameData::g_bBattleEnd = false;
  std::thread receiver([&] {
    for (int i = 1; i <= 200; ++i) exchange.ReceiveGamePacket(Frames({i}), 0);
    Packet::GameResultPacket result;
    result.set_gameid(7);
    exchange.ReceiveGameResult(result);
    exchange.ReceiveGameEnd();
  });
  int popped = 0;
  while (popped < 200) {
    // The count is checked before the pop because a pop with nothing waiting makes an empty local
    // frame, which would be counted as a received one.
    if (exchange.WaitingFrameCount() > 0 && exchange.PopFirstPacket()) ++popped;
    EXPECT_FALSE(GameData::g_bBattleEnd) << "not before the main thread dispatches";
  }
  // After the join the result and the end have surely been received, so the checks that follow
  // prove that they wait for the dispatch and are not merely late.
  receiver.join();
  EXPECT_FALSE(GameData::g_bBattleEnd);
  EXPECT_FALSE(exchange.GameResult());
  exchange.DispatchToMainThread();
  EXPECT_TRUE(GameData::g_bBattleEnd);
  ASSERT_TRUE(exchange.GameResult());
  EXPECT_EQ(exchange.GameResult()->gameid(), 7);
  EXPECT_EQ(exchange.EndStep(), 2) << "the end confirmation after the result does not lower the step";
}

}  // namespace
}  // namespace HotFix_Common
