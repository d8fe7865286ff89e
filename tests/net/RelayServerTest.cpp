// Several frame exchanges in one process against the relay server on
// 127.0.0.1: what every client applies is the same, whatever the links do.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "UdpExchangeFixture.h"
#include "battle/replay/ReplayFile.h"
#include "net/wire/Envelope.h"
#include "tools/relay_server/RelayServer.h"

namespace {

using namespace udptest;
using HotFix_Common::FaultRates;
using HotFix_Common::GameData;
using HotFix_Common::RelayServer;
using HotFix_Common::RelayServerOptions;
using HotFix_Common::UDPManager;

// Seats are numbered upwards from kPlayerId and teams alternate, so four people get teams 1, 2, 1,
// 2. There are no computer seats: the relay waits for every seat listed.
Packet::GameInitPacket SetUpFor(int people) {
  Packet::GameInitPacket p;
  for (int i = 0; i < people; ++i) {
    auto* player = p.add_players();
    player->set_playerid(kPlayerId + i);
    player->set_team(1 + i % 2);
  }
  p.set_gametype(Packet::ROOM_3V3);
  p.set_randomseed(11);
  return p;
}

// One player's exchange, driven by the test thread.
struct Client {
  int playerId = 0;
  std::shared_ptr<UDPManager> exchange;
  FakeLocalPlayer player;
  // The frames in the order this client took them from its exchange, kept whole so they can be
  // compared byte by byte.
  std::vector<Packet::SingleFramePacket> applied;
  int opsMade = 0;

  // Connects this client to the relay's port. The exchange is given a raw pointer to player, a
  // member of this object, so the Client must not move afterwards; the tests size m_clients before
  // the first Join for that reason. The clock is shared by the clients and advanced by the test.
  void Join(std::uint16_t relayPort, std::shared_ptr<const HotFix_Common::NetClock> clock) {
    HotFix_Common::UDPManagerSettings settings;
    settings.host = "127.0.0.1";
    settings.clock = std::move(clock);
    exchange = std::make_shared<UDPManager>(settings);
    Packet::GameMatchedPacket match;
    match.set_gameid(kGameId);
    match.set_ip("127.0.0.1");
    match.set_port(relayPort);
    exchange->SetGameMatchedPacket(match);
    exchange->Init(playerId, nullptr);
    exchange->SetLocalPlayer(&player);
  }
  Packet::GameEnterPacket Enter() const {
    Packet::GameEnterPacket e;
    e.set_gameid(kGameId);
    e.set_playerid(playerId);
    return e;
  }
  // Empties the exchange's queue. The frame number is read before the packet is moved into
  // applied, since a moved-from packet no longer has dependable content.
  void ApplyArrived() {
    while (auto f = exchange->PopFirstPacket()) {
      exchange->SetHandledFrame(f->frame());
      applied.push_back(std::move(*f));
    }
  }
};

class RelayServerTest : public UdpExchangeTest {
 protected:
  // Starts a relay with one seat per person and joins the clients to it. frames is the relay's
  // frame limit, so a test that plays exactly that many sees no extra ones.
  void StartRelay(int people, int frames, FaultRates faults = {}) {
    RelayServerOptions o;
    o.game.setUp = SetUpFor(people);
    o.game.gameId = kGameId;
    o.game.frameLimit = frames;
    o.frameMs = 3;
    o.faults = faults;
    m_relay = std::make_unique<RelayServer>(std::move(o));
    // Must come before the joins, which need the port the running relay listens on.
    m_relay->Start();
    m_clients.resize(static_cast<std::size_t>(people));
    for (int i = 0; i < people; ++i) {
      m_clients[static_cast<std::size_t>(i)].playerId = kPlayerId + i;
      m_clients[static_cast<std::size_t>(i)].Join(m_relay->Port(), m_clock);
    }
    GameData::g_uGameLogicFrame = 100;
  }

  // Entry, set-up, loading and ready, as the screens do it, resending what
  // the links lose.
  void EnterAndStart() {
    // Each step sends first and checks afterwards, so a round in which the link lost something is
    // simply followed by another send.
    ASSERT_TRUE(Repeat([&](Client& c) {
      c.exchange->SendData(c.Enter(), Packet::GAME_ENTER);
      return c.exchange->gameInitPacket().players_size() > 0;
    }));
    // Asks the relay, not the clients, whether the game started. It starts when the last seat is
    // prepared, so all clients keep sending until then.
    ASSERT_TRUE(Repeat([&](Client& c) {
      c.exchange->SendData(c.Enter(), Packet::GAME_PREPARED);
      return m_relay->Snapshot().started;
    }));
  }

  // Runs step for every client until all succeed in the same round, for at most 200 rounds with 10
  // ms of sleep each, about 2 s.
  bool Repeat(const std::function<bool(Client&)>& step) {
    for (int round = 0; round < 200; ++round) {
      bool all = true;
      for (auto& c : m_clients) {
        c.exchange->DispatchToMainThread();
        // With &= step runs for each client even after one has returned false. A short-circuiting
        // && would leave the later clients without their resend in that round.
        all &= step(c);
      }
      if (all) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  // Send ticks until every client applied `frames` frames: each client makes
  // `ops` operations early on, sends a heartbeat each tick and applies what
  // arrived. Each round is 100 ms on the clients' clock (some 40 times
  // real time), so 5 s of silence take about 50 rounds.
  void Play(int frames, int ops, const std::function<void(int)>& onRound = {}) {
    // The time limit runs on real time, while the exchanges run on m_clock, which moves only when
    // this loop advances it.
    const auto deadline = Clock::now() + 20s;
    for (int round = 0; Clock::now() < deadline; ++round) {
      if (onRound) onRound(round);
      bool done = true;
      for (auto& c : m_clients) {
        c.exchange->DispatchToMainThread();
        // One operation every second round, so 20 operations are made in rounds 0 to 38.
        if (c.opsMade < ops && round % 2 == 0) {
          c.exchange->SetChangedCard(true);
          c.exchange->AddCommand();
          ++c.opsMade;
        }
        // The heartbeat leaves before this round's frames are applied, so the progress it can
        // report is that of earlier rounds.
        c.exchange->SendCommand();
        c.ApplyArrived();
        c.exchange->OnUDPUpdate(0.02f);
        // Clients that have all their frames go on sending and applying until the slowest one has
        // caught up.
        done &= static_cast<int>(c.applied.size()) >= frames;
      }
      if (done) return;
      m_clock->Advance(100);
      std::this_thread::sleep_for(2ms);
    }
    // Records the failure without stopping the test, so the comparison that follows can show which
    // client fell short.
    ADD_FAILURE() << "the clients did not get every frame in time";
  }

  // Every client applied the same frames 1..n, and every operation made
  // arrived exactly once, in its sender's order.
  void ExpectTheSameBattle(int frames, int ops) {
    // The first client is the yardstick: its frames are checked for number and order, and the
    // others must match it byte for byte.
    const auto& first = m_clients.front().applied;
    ASSERT_EQ(static_cast<int>(first.size()), frames);
    for (int i = 0; i < frames; ++i) EXPECT_EQ(first[static_cast<std::size_t>(i)].frame(), i + 1);
    for (const auto& c : m_clients) {
      ASSERT_EQ(c.applied.size(), first.size()) << c.playerId;
      for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(c.applied[i].SerializeAsString(), first[i].SerializeAsString()) << c.playerId << " frame " << i + 1;
    }
    // Reading the first client's frames is enough, as the others were just shown to be identical.
    // A lost, repeated or swapped operation makes a sender's list differ from 1, 2, 3 and so on.
    std::map<int, std::vector<int>> opsOf;
    for (const auto& f : first)
      for (const auto& op : f.ops()) opsOf[op.playerid()].push_back(op.packetid());
    for (const auto& c : m_clients) {
      std::vector<int> expected;
      for (int i = 1; i <= ops; ++i) expected.push_back(i);
      EXPECT_EQ(opsOf[c.playerId], expected) << c.playerId;
    }
    // The relay's log is what they applied.
    const auto log = m_relay->FrameLog().packet;
    // The log has the empty frame zero in front, hence one entry more, and entry i + 1 pairs with
    // applied frame i.
    ASSERT_EQ(log.frames_size(), frames + 1);
    for (int i = 0; i < frames; ++i)
      EXPECT_EQ(log.frames(i + 1).SerializeAsString(), first[static_cast<std::size_t>(i)].SerializeAsString());
  }

  void TearDown() override {
    // The clients go first, while the relay they talk to still runs. The relay may be null if a
    // test failed before making one.
    m_clients.clear();
    if (m_relay) m_relay->Stop();
    m_relay.reset();
    UdpExchangeTest::TearDown();
  }

  std::unique_ptr<RelayServer> m_relay;
  std::vector<Client> m_clients;
};

struct LinkCase {
  const char* name;
  int people;
  FaultRates faults;
};

// The case by name in test listings, not as bytes.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the existing fixture, so TEST_P can be used here while the other tests
// stay plain TEST_F.
class RelayLinks : public RelayServerTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(RelayLinks, EveryClientAppliesTheSameFramesWithEveryOperationOnce) {
  const LinkCase& c = GetParam();
  constexpr int kFrames = 150;
  constexpr int kOps = 20;
  StartRelay(c.people, kFrames, c.faults);
  EnterAndStart();
  Play(kFrames, kOps);
  ExpectTheSameBattle(kFrames, kOps);
  // Shows that the faults really happened; otherwise a run with no fault at all would pass as
  // proof that the exchange copes with them.
  if (c.faults.Any()) {
    const auto s = m_relay->Snapshot().server;
    EXPECT_GT(s.lost, 0u);
    EXPECT_GT(s.duplicated, 0u);
    EXPECT_GT(s.reordered, 0u);
  }
}

// The last argument names each case after its own name field. GoogleTest needs these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Loopback, RelayLinks,
    ::testing::Values(LinkCase{"TwoClean", 2, {}}, LinkCase{"SixClean", 6, {}},
                      LinkCase{"FourWithFaults", 4,
                               FaultRates{.loss = 0.2, .duplicate = 0.2, .reorder = 0.2, .delay = 0.1,
                                          .delayMs = 15, .reorderHoldMs = 10, .seed = 7}}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(RelayServerTest, ARelayThatGoesSilentMakesTheClientsReconnectAndTheBattleGoesOn) {
  constexpr int kFrames = 150;
  StartRelay(2, kFrames);
  EnterAndStart();
  // Noted before the silence, because a reconnect is expected to leave each client on a different
  // local port.
  std::vector<std::uint16_t> ports;
  for (auto& c : m_clients) ports.push_back(c.exchange->LocalPort());
  // Silent for 100 rounds: 10 s of the clients' time.
  Play(kFrames, 10, [&](int round) {
    // The ten operations are made by round 18, so the silence begins after the last of them. It
    // lasts about twice the 50 rounds that count as silence for a client.
    if (round == 30) m_relay->SetSilent(true);
    if (round == 130) m_relay->SetSilent(false);
  });
  ExpectTheSameBattle(kFrames, 10);
  const auto snapshot = m_relay->Snapshot();
  for (std::size_t i = 0; i < m_clients.size(); ++i) {
    // Checked from both sides: the client counts a reconnect and has a new port, and the relay has
    // moved that seat at least once.
    EXPECT_GE(m_clients[i].exchange->Stats().reconnects, 1u);
    EXPECT_NE(m_clients[i].exchange->LocalPort(), ports[i]);
    EXPECT_GE(snapshot.clients.at(m_clients[i].playerId).rekeys, 1);
  }
}

TEST_F(RelayServerTest, TheEndOfBattleExchangeCompletes) {
  StartRelay(1, 10);
  EnterAndStart();
  UDPManager& m = *m_clients[0].exchange;
  HotFix_Common::IFrameExchange::Scores scores(2);
  scores[0].set_playerid(kPlayerId);
  scores[0].set_win(1);
  scores[0].set_race(2);
  scores[1].set_playerid(2002);
  scores[1].set_race(3);
  GameData::g_bBattleEnd = true;
  m.GameToEnd(&scores, 17);
  EXPECT_EQ(m.EndStep(), 0);
  // The condition also does the work: each try delivers what arrived and calls EndGame again,
  // until the end step has gone from 0 to 3.
  ASSERT_TRUE(WaitFor(
      [&] {
        m.DispatchToMainThread();
        m.EndGame();
        std::this_thread::sleep_for(2ms);
        return m.EndStep() == 3;
      },
      5000ms));
  ASSERT_TRUE(m.GameResult());
  EXPECT_EQ(m.GameResult()->settlemented(), 1);
  EXPECT_EQ(m.GameResult()->score(), 17);
  EXPECT_TRUE(m.ShowResult());
  // The match is cleared once the end exchange is complete, which leaves the last SendCommand of
  // this test nothing to send for.
  EXPECT_FALSE(m.GameMatchedPacket());
  ASSERT_EQ(m_scripts->calls.size(), 1u);
  // The values line up with the scores above: the other player's id, the own win 1 and race 2, the
  // other's race 3, and then the game type from the set-up.
  EXPECT_EQ(m_scripts->calls[0], (std::vector<HotFix_Common::ScriptArg>{2002, 1, 2, 3, Packet::ROOM_3V3}));
  // The client can be finished before the relay has handled its last confirmation, so this has to
  // be waited for.
  ASSERT_TRUE(WaitFor([&] { return m_relay->Snapshot().clients.at(kPlayerId).confirmedEnd; }));
  const auto s = m_relay->Snapshot();
  EXPECT_TRUE(s.clients.at(kPlayerId).toEnd);
  EXPECT_TRUE(s.clients.at(kPlayerId).gotFinalResult);
  // The match is over: nothing more is sent.
  m.SendCommand();
}

TEST_F(RelayServerTest, TheFrameLogIsWrittenAsAReplayFileOnceTheLimitIsReached) {
  // The process id in the name keeps test processes that run at the same time from writing to one
  // file.
  const auto file = std::filesystem::temp_directory_path() /
                    ("ostrelle-relay-log-" + std::to_string(::getpid()) + ".rpl");
  // The same steps as StartRelay, written out because that helper takes neither a record path nor
  // a server configuration.
  RelayServerOptions o;
  o.game.setUp = SetUpFor(1);
  o.game.gameId = kGameId;
  o.game.frameLimit = 20;
  o.frameMs = 2;
  o.record = file;
  o.serverConfig = {{"game_energy_inited", 4}};
  m_relay = std::make_unique<RelayServer>(std::move(o));
  m_relay->Start();
  m_clients.resize(1);
  m_clients[0].playerId = kPlayerId;
  m_clients[0].Join(m_relay->Port(), m_clock);
  GameData::g_uGameLogicFrame = 100;
  EnterAndStart();
  // Nobody applies frames here: once started, the relay makes its 20 by itself. The file is read
  // only after the relay reports it as recorded.
  ASSERT_TRUE(WaitFor([&] { return m_relay->Snapshot().recorded; }));
  const auto replay = HotFix_Common::ReadReplayFile(file);
  // Twenty frames and the empty frame zero, so index 20 holds frame 20.
  ASSERT_EQ(replay.packet.frames_size(), 21);
  EXPECT_EQ(replay.packet.frames(20).frame(), 20);
  EXPECT_EQ(replay.packet.randomseed(), 11);
  EXPECT_EQ(replay.serverConfig.at("game_energy_inited"), 4);
  std::filesystem::remove(file);
}

TEST_F(RelayServerTest, BadDatagramsToTheRelayAreRefusedAndItGoesOn) {
  StartRelay(1, 0);
  UdpTestPeer stranger;
  // Four datagrams of 0, 1, 4 and 2000 bytes, so both the empty and the oversized end are covered.
  const std::vector<Packet::Bytes> junk = {{}, {0x01}, {0x4D, 0x00, 0xFF, 0xFF}, Packet::Bytes(2000, 0x08)};
  for (const auto& j : junk) stranger.SendTo(m_relay->Port(), j);
  // A well-formed entry for another game, and one for a seat nobody has.
  Packet::GameEnterPacket wrong;
  wrong.set_gameid(kGameId + 1);
  wrong.set_playerid(kPlayerId);
  stranger.SendTo(m_relay->Port(),
                  Packet::EncodeDatagramToServer(kGameId + 1, Packet::WrapUnchecked(Packet::GAME_ENTER, wrong)).value());
  wrong.set_gameid(kGameId);
  wrong.set_playerid(4242);
  stranger.SendTo(m_relay->Port(),
                  Packet::EncodeDatagramToServer(kGameId, Packet::WrapUnchecked(Packet::GAME_ENTER, wrong)).value());
  // Four junk datagrams and two wrong entries make six. The two counters are added up, so it does
  // not matter whether one fails in decoding or in the game.
  ASSERT_TRUE(WaitFor([&] {
    const auto s = m_relay->Snapshot();
    return s.server.undecodable + s.game.dropped >= junk.size() + 2;
  }));
  // Comes after the wait on purpose: all six have been handled by now, so silence means they were
  // refused and not that an answer is still on its way.
  EXPECT_FALSE(stranger.Receive(50ms));
  // The real client still gets in.
  EnterAndStart();
}

}  // namespace
