// The relay's game logic without sockets: what it takes, what it relays,
// and to whom.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <variant>

#include <asio/ip/address_v4.hpp>

#include "net/wire/Datagram.h"
#include "net/wire/Envelope.h"
#include "net/wire/MessageOps.h"
#include "tools/relay_server/FaultInjector.h"
#include "tools/relay_server/RelayGame.h"

namespace {

using HotFix_Common::FaultInjector;
using HotFix_Common::FaultRates;
using HotFix_Common::RelayGame;
using HotFix_Common::RelayGameSettings;
using HotFix_Common::RelayOutgoing;
using Endpoint = asio::ip::udp::endpoint;
using ::testing::ElementsAre;

// The one game id of the relay under test. SetUp's seats, the id in front of a datagram and the id
// inside a message all go with it, and kGame + 1 stands for some other game.
constexpr std::int32_t kGame = 77;

// No socket is opened: an endpoint here is just a value the relay compares and answers to, so two
// different ports are enough to make two different clients.
Endpoint At(std::uint16_t port) { return Endpoint(asio::ip::address_v4::loopback(), port); }

// Three seats, of which two belong to people (1001 on team 1, 1002 on team 2, from id - 1000) and
// one to a computer. Tests that count seats expect 3, tests that count clients expect 2.
Packet::GameInitPacket SetUp() {
  Packet::GameInitPacket p;
  for (int id : {1001, 1002}) {
    auto* player = p.add_players();
    player->set_playerid(id);
    player->set_team(id - 1000);
  }
  auto* computer = p.add_players();
  computer->set_playerid(2001);
  computer->set_aiopen(1);
  p.set_gametype(Packet::ROOM_3V3);
  p.set_randomseed(5);
  return p;
}

RelayGameSettings Settings() {
  RelayGameSettings s;
  s.setUp = SetUp();
  s.gameId = kGame;
  return s;
}

// A datagram as the relay's socket hands it over.
template <class M>
Packet::ServerBoundDatagram Up(Packet::OpCode op, const M& message, std::int32_t gameId = kGame) {
  // The round trip through the wire encoding means the game sees a decoded datagram, as in real
  // use, instead of a hand-built struct. The id in front comes from the gameId argument and is
  // independent of the id inside the message, so a test can make the two disagree.
  const auto bytes = Packet::EncodeDatagramToServer(gameId, Packet::WrapUnchecked(op, message)).value();
  return Packet::DecodeDatagramToServer(bytes).value();
}

// Entry, prepared and reconnected all carry this same body; the op code given to Up tells them
// apart.
Packet::GameEnterPacket Enter(int player, std::int32_t game = kGame) {
  Packet::GameEnterPacket e;
  e.set_gameid(game);
  e.set_playerid(player);
  return e;
}

Packet::GameEndPacket End(int player) {
  Packet::GameEndPacket e;
  e.set_gameid(kGame);
  e.set_playerid(player);
  return e;
}

// Makes a client's regular message. opIds may have gaps or repeats, which is how the tests imitate
// loss and resending. Each field follows from the number, so operation 3 has x 30 and card 103 and
// can be recognised again in a frame. currentFrame is the last frame the client says it applied, 0
// for none yet.
Packet::GamePacketToServer Heartbeat(int player, std::vector<int> opIds, int currentFrame = 0) {
  Packet::GamePacketToServer h;
  h.set_gameid(kGame);
  h.set_playerid(player);
  h.set_currentframe(currentFrame);
  h.set_heartid(1);
  h.set_clientsendstamp(1000);
  for (int id : opIds) {
    auto* op = h.add_ops();
    op->set_packetid(id);
    op->set_x(id * 10);
    op->set_cardid(100 + id);
    op->set_status(123);
  }
  return h;
}

// The checks are EXPECT, since ASSERT needs a function that returns void. After a wrong op code or
// a failed parse the caller still gets a packet, and the failure is already recorded.
Packet::GamePacket FramesOf(const RelayOutgoing& out) {
  EXPECT_EQ(out.packet.opcode(), Packet::GAME);
  Packet::GamePacket p;
  EXPECT_TRUE(p.ParseFromString(out.packet.opdata()));
  return p;
}

std::vector<int> Numbers(const Packet::GamePacket& p) {
  std::vector<int> n;
  for (const auto& f : p.frames()) n.push_back(f.frame());
  return n;
}

// Two clients joined and prepared: the game has started.
RelayGame Started(RelayGameSettings s = Settings()) {
  // Each client's port equals its seat number, so later messages from 1001 must come from At(1001)
  // to look like the same client. Entry goes before prepared for each seat, and the second
  // prepared starts the game.
  RelayGame game(std::move(s));
  for (int id : {1001, 1002}) {
    game.OnDatagram(Up(Packet::GAME_ENTER, Enter(id)), At(static_cast<std::uint16_t>(id)), 1);
    game.OnDatagram(Up(Packet::GAME_PREPARED, Enter(id)), At(static_cast<std::uint16_t>(id)), 1);
  }
  EXPECT_TRUE(game.Started());
  return game;
}

TEST(RelayGame, AJoiningClientGetsTheSetUpAndTheStartWaitsForEverySeatOfAPerson) {
  RelayGame game(Settings());
  // The computer's seat is not waited for: three seats in the set-up, two expected.
  EXPECT_EQ(game.ExpectedPlayers(), 2);
  auto out = game.OnDatagram(Up(Packet::GAME_ENTER, Enter(1001)), At(5001), 1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].to, At(5001));
  ASSERT_EQ(out[0].packet.opcode(), Packet::GAME_INIT);
  Packet::GameInitPacket init;
  ASSERT_TRUE(init.ParseFromString(out[0].packet.opdata()));
  EXPECT_EQ(init.players_size(), 3);
  EXPECT_EQ(init.randomseed(), 5);

  game.OnDatagram(Up(Packet::GAME_PREPARED, Enter(1001)), At(5001), 1);
  EXPECT_FALSE(game.Started());
  // Before the start a tick has nothing to send, though one client has already joined and
  // prepared.
  EXPECT_TRUE(game.Tick().empty());
  game.OnDatagram(Up(Packet::GAME_ENTER, Enter(1002)), At(5002), 1);
  out = game.OnDatagram(Up(Packet::GAME_PREPARED, Enter(1002)), At(5002), 1);
  EXPECT_TRUE(game.Started());
  // The last missing prepared message is answered to both clients, not just to its sender.
  ASSERT_EQ(out.size(), 2u);
  for (const auto& o : out) EXPECT_EQ(o.packet.opcode(), Packet::GAME_START);
  // A prepared message repeated after the start gets the start again.
  out = game.OnDatagram(Up(Packet::GAME_PREPARED, Enter(1001)), At(5001), 1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].packet.opcode(), Packet::GAME_START);
}

TEST(RelayGame, LoadingProgressGoesToEveryClient) {
  RelayGame game(Settings());
  game.OnDatagram(Up(Packet::GAME_ENTER, Enter(1001)), At(5001), 1);
  game.OnDatagram(Up(Packet::GAME_ENTER, Enter(1002)), At(5002), 1);
  Packet::PlayerInitPacket progress;
  progress.set_gameid(kGame);
  progress.set_playerid(1002);
  progress.set_progress(60);
  const auto out = game.OnDatagram(Up(Packet::GAME_INIT, progress), At(5002), 1);
  // One report from 1002 gives two datagrams, and each lists both clients, including 1001, which
  // has reported nothing yet. The list is in seat order here, so index 1 is 1002.
  ASSERT_EQ(out.size(), 2u);
  Packet::PlayerInitProgressPacket all;
  ASSERT_TRUE(all.ParseFromString(out[0].packet.opdata()));
  ASSERT_EQ(all.players_size(), 2);
  EXPECT_EQ(all.players(1).playerid(), 1002);
  EXPECT_EQ(all.players(1).progress(), 60);
}

TEST(RelayGame, OperationsAreTakenInNumberOrderAndTheHighestContiguousIsAcknowledged) {
  RelayGame game = Started();
  // 1, 2, then a gap: 4 waits for 3.
  auto out = game.OnDatagram(Up(Packet::GAME, Heartbeat(1001, {1, 2, 4})), At(1001), 50);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(FramesOf(out[0]).ackpacketid(), 2);
  // Resent operations are not taken twice.
  out = game.OnDatagram(Up(Packet::GAME, Heartbeat(1001, {2, 3, 4, 5})), At(1001), 60);
  // Operation 3 closes the gap, so 4 and 5 count as well and the acknowledgement jumps from 2 to
  // 5. Seven operations were sent in the two heartbeats, but 2 and 4 came twice, which leaves five
  // taken.
  EXPECT_EQ(FramesOf(out[0]).ackpacketid(), 5);
  EXPECT_EQ(game.Stats().opsTaken, 5u);

  // Operations wait until a tick puts them in a frame, so both heartbeats end up together in frame
  // 1.
  game.Tick();
  ASSERT_EQ(game.Frames().size(), 1u);
  const auto& frame = game.Frames()[0];
  EXPECT_EQ(frame.frame(), 1);
  std::vector<int> ids;
  for (const auto& op : frame.ops()) {
    ids.push_back(op.packetid());
    EXPECT_EQ(op.playerid(), 1001);
    EXPECT_EQ(op.x(), op.packetid() * 10);
    EXPECT_EQ(op.cardid(), 100 + op.packetid());
  }
  EXPECT_THAT(ids, ElementsAre(1, 2, 3, 4, 5));
}

TEST(RelayGame, TheAnswerEchoesTheStampsForTheDelayMeasure) {
  RelayGame game = Started();
  // The last argument is the receive time, and it must come back unchanged as serverrecvstamp. The
  // send stamp may equal it but not be earlier, or a delay computed from the two would be
  // negative.
  const auto out = game.OnDatagram(Up(Packet::GAME, Heartbeat(1001, {})), At(1001), 5000);
  const auto p = FramesOf(out[0]);
  EXPECT_EQ(p.heartid(), 1);
  EXPECT_EQ(p.clientsendstamp(), 1000);
  EXPECT_EQ(p.serverrecvstamp(), 5000);
  EXPECT_GE(p.serversendstamp(), p.serverrecvstamp());
}

TEST(RelayGame, FramesAreNumberedFromOneAndEveryClientGetsTheSameOnesUntilItAppliedThem) {
  RelayGame game = Started();
  game.OnDatagram(Up(Packet::GAME, Heartbeat(1002, {1})), At(1002), 1);
  std::vector<RelayOutgoing> out;
  // Just the last tick's output is kept. It still holds all three frames, because neither client
  // has reported applying one and so each tick repeats them.
  for (int i = 0; i < 3; ++i) out = game.Tick();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_THAT(Numbers(FramesOf(out[0])), ElementsAre(1, 2, 3));
  // The same frames for both; only the acknowledgement is each client's own.
  const auto a = FramesOf(out[0]), b = FramesOf(out[1]);
  ASSERT_EQ(a.frames_size(), b.frames_size());
  for (int i = 0; i < a.frames_size(); ++i) EXPECT_EQ(a.frames(i).SerializeAsString(), b.frames(i).SerializeAsString());
  // 1002 has had its operation 1 acknowledged while 1001 has sent none, so the two values must
  // differ.
  EXPECT_NE(a.ackpacketid(), b.ackpacketid());
  ASSERT_EQ(game.Frames()[0].ops_size(), 1);

  // 1001 applied frame 2: it gets 3 on; 1002 still everything.
  out = game.OnDatagram(Up(Packet::GAME, Heartbeat(1001, {}, 2)), At(1001), 1);
  EXPECT_THAT(Numbers(FramesOf(out[0])), ElementsAre(3));
  // A heartbeat that arrives late does not take the applied frame back.
  game.OnDatagram(Up(Packet::GAME, Heartbeat(1001, {}, 1)), At(1001), 1);
  // The applied frame only moves forward: the report of 1 after 2 leaves it at 2. Going back would
  // make the relay repeat frames the client already has.
  EXPECT_EQ(game.Clients().at(1001).currentFrame, 2);
  // A frame number past the frames made is not believed.
  game.OnDatagram(Up(Packet::GAME, Heartbeat(1002, {}, 1000)), At(1002), 1);
  // The claim of 1000 is cut to 3, the number of frames made so far. Taken as it stands, it would
  // keep frames 4 to 1000 from ever being sent to this client.
  EXPECT_EQ(game.Clients().at(1002).currentFrame, 3);
  // Up to date: nothing to repeat.
  out = game.OnDatagram(Up(Packet::GAME, Heartbeat(1001, {}, 3)), At(1001), 1);
  EXPECT_EQ(FramesOf(out[0]).frames_size(), 0);
}

TEST(RelayGame, RepeatsAreBoundedByCountAndTheFrameLimitStopsNewFrames) {
  auto s = Settings();
  s.maxFramesPerPacket = 4;
  s.frameLimit = 10;
  RelayGame game = Started(s);
  // Five ticks more than the limit, to show that the extra ones add no frame.
  for (int i = 0; i < 15; ++i) game.Tick();
  EXPECT_EQ(game.Frames().size(), 10u);
  EXPECT_TRUE(game.FrameLimitReached());
  auto out = game.OnDatagram(Up(Packet::GAME, Heartbeat(1001, {}, 5)), At(1001), 1);
  // After frame 5 there are 6 to 10 left, but a packet holds four, so 10 has to wait until the
  // client reports progress.
  EXPECT_THAT(Numbers(FramesOf(out[0])), ElementsAre(6, 7, 8, 9));
}

TEST(RelayGame, AClientThatComesBackFromANewPortIsMovedThere) {
  RelayGame game = Started();
  for (int i = 0; i < 2; ++i) game.Tick();
  // The reconnect is answered at once with the frames the client lacks, without waiting for a
  // tick. From then on its seat is tied to the new port and the move is counted in rekeys.
  auto out = game.OnDatagram(Up(Packet::GAME_RECONNECTED, Enter(1001)), At(6001), 1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].to, At(6001));
  EXPECT_THAT(Numbers(FramesOf(out[0])), ElementsAre(1, 2));
  EXPECT_EQ(game.Clients().at(1001).endpoint, At(6001));
  EXPECT_EQ(game.Clients().at(1001).rekeys, 1);
  out = game.Tick();
  // Searches the whole output, so the test does not depend on the order in which clients are
  // served.
  bool toNewPort = false;
  for (const auto& o : out) toNewPort |= o.to == At(6001);
  EXPECT_TRUE(toNewPort);
}

TEST(RelayGame, TheEndIsAnsweredAndTheFirstResultSettlesTheGame) {
  RelayGame game = Started();
  auto out = game.OnDatagram(Up(Packet::GAME_TO_END, End(1001)), At(1001), 1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].packet.opcode(), Packet::GAME_END);
  // The answer to the end request is the op code alone; it has no body to parse.
  EXPECT_TRUE(out[0].packet.opdata().empty());

  Packet::GameResultPacket mine;
  mine.set_gameid(kGame);
  mine.set_playerid(1001);
  mine.set_score(12);
  mine.add_scores()->set_playerid(1001);
  out = game.OnDatagram(Up(Packet::GAME_RESULT, mine), At(1001), 1);
  ASSERT_EQ(out.size(), 1u);
  ASSERT_EQ(out[0].packet.opcode(), Packet::GAME_RESULT);
  Packet::GameResultPacket final;
  ASSERT_TRUE(final.ParseFromString(out[0].packet.opdata()));
  // The relay adds what the client did not send: the settled mark, and the game type from the
  // set-up. The score is the one the first client reported.
  EXPECT_EQ(final.settlemented(), 1);
  EXPECT_EQ(final.score(), 12);
  EXPECT_EQ(final.gametype(), Packet::ROOM_3V3);

  // The other client's result does not change what was settled.
  Packet::GameResultPacket theirs = mine;
  // A copy of the first result with another seat and score 99. The answer must still say 12, so
  // both clients end with the same result.
  theirs.set_playerid(1002);
  theirs.set_score(99);
  out = game.OnDatagram(Up(Packet::GAME_RESULT, theirs), At(1002), 1);
  ASSERT_TRUE(final.ParseFromString(out[0].packet.opdata()));
  EXPECT_EQ(final.score(), 12);

  // A GAME_END from a client confirms the end for that seat alone, so 1002 stays unconfirmed.
  game.OnDatagram(Up(Packet::GAME_END, End(1001)), At(1001), 1);
  EXPECT_TRUE(game.Clients().at(1001).confirmedEnd);
  EXPECT_FALSE(game.Clients().at(1002).confirmedEnd);
}

TEST(RelayGame, DatagramsOfAnotherGameOrSeatAreRefused) {
  RelayGame game = Started();
  const std::size_t before = game.Clients().size();
  struct Case {
    const char* what;
    Packet::ServerBoundDatagram datagram;
  };
  // The first two cases are mirror images: a wrong id in front with the right one inside, and the
  // reverse. Both ids have to match, so checking one of them would let one case through.
  const Case cases[] = {
      {"another game id in front", Up(Packet::GAME_ENTER, Enter(1001), kGame + 1)},
      {"another game named inside", Up(Packet::GAME_ENTER, Enter(1001, kGame + 1))},
      {"a computer player's seat", Up(Packet::GAME_ENTER, Enter(2001))},
      {"no such seat", Up(Packet::GAME_ENTER, Enter(4242))},
      {"a heartbeat for no seat", Up(Packet::GAME, Heartbeat(0, {1}))},
      {"an op code the server does not take", Up(Packet::GAME_START, Enter(1001))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Read afresh for each case, so every datagram must add exactly one to the count and give no
    // answer.
    const auto dropped = game.Stats().dropped;
    EXPECT_TRUE(game.OnDatagram(c.datagram, At(9999), 1).empty());
    EXPECT_EQ(game.Stats().dropped, dropped + 1);
  }
  EXPECT_EQ(game.Clients().size(), before);
  // Some of the refused datagrams name seat 1001 but come from port 9999. A refusal must not move
  // the real client there, or its frames would go to the wrong address.
  EXPECT_EQ(game.Clients().at(1001).endpoint, At(1001));
}

TEST(RelayGame, TheFrameLogIsAReplayPacketWithAnEmptyFrameZeroFirst) {
  RelayGame game = Started();
  game.OnDatagram(Up(Packet::GAME, Heartbeat(1001, {1})), At(1001), 1);
  game.Tick();
  game.Tick();
  const auto log = game.FrameLog();
  // Two ticks give three entries. With the empty frame zero in front, the index in the log equals
  // the frame number.
  ASSERT_EQ(log.frames_size(), 3);
  EXPECT_EQ(log.frames(0).frame(), 0);
  EXPECT_EQ(log.frames(0).ops_size(), 0);
  EXPECT_EQ(log.frames(1).frame(), 1);
  EXPECT_EQ(log.frames(1).ops_size(), 1);
  EXPECT_EQ(log.frames(2).frame(), 2);
  EXPECT_EQ(log.randomseed(), 5);
  EXPECT_EQ(log.players_size(), 3);
}

TEST(FaultInjector, TheSameSeedGivesTheSameFaultsAndTheRatesHold) {
  FaultRates rates;
  rates.loss = rates.duplicate = rates.reorder = rates.delay = 0.2;
  rates.seed = 42;
  FaultInjector a(rates), b(rates);
  int lost = 0, duplicated = 0, reordered = 0, delayed = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    // Both injectors are drawn in step, because the same seed promises the same decisions only at
    // the same position in the sequence.
    const auto x = a.Decide();
    const auto y = b.Decide();
    ASSERT_EQ(x.lost, y.lost);
    ASSERT_EQ(x.copies, y.copies);
    ASSERT_EQ(x.reordered, y.reordered);
    ASSERT_EQ(x.delayMs, y.delayMs);
    lost += x.lost;
    duplicated += x.copies > 1;
    reordered += x.reordered;
    delayed += x.delayMs > 0;
  }
  // About 4000 of 20000 draws are lost, give or take 400. The other faults are drawn for the
  // remaining 0.8, and 0.8 * 0.2 gives the 0.16 below. The seed is fixed, so the counts do not
  // change from run to run.
  EXPECT_NEAR(lost / double(kDraws), 0.2, 0.02);
  // The others apply to what was not lost.
  for (int n : {duplicated, reordered, delayed}) EXPECT_NEAR(n / double(kDraws), 0.16, 0.02);

  rates.seed = 43;
  FaultInjector c(rates);
  // Same rates as c and the earlier seed, so the seed is the one difference between the two
  // sequences.
  FaultInjector d(FaultRates{.loss = 0.2, .duplicate = 0.2, .reorder = 0.2, .delay = 0.2, .seed = 42});
  int differ = 0;
  for (int i = 0; i < 100; ++i) differ += c.Decide().lost != d.Decide().lost;
  EXPECT_GT(differ, 0);
}

TEST(FaultInjector, NoRatesNoFaults) {
  FaultInjector clean(FaultRates{});
  for (int i = 0; i < 1000; ++i) {
    const auto d = clean.Decide();
    ASSERT_FALSE(d.lost);
    // One copy is the plain case, a datagram sent once; a duplicate shows as more than one.
    ASSERT_EQ(d.copies, 1);
    ASSERT_FALSE(d.reordered);
    ASSERT_EQ(d.delayMs, 0);
  }
}

}  // namespace
