// The frame exchange with its socket, against a hand-driven server on
// 127.0.0.1 and a clock the test moves.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "UdpExchangeFixture.h"
#include "battle/exchange/FrameScript.h"
#include "battle/exchange/PlacedCardData.h"
#include "net/wire/Envelope.h"
#include "net/wire/HeartbeatFit.h"
#include "net/wire/MessageOps.h"

namespace {

using namespace udptest;
using HotFix_Common::GameData;
using HotFix_Common::PlacedCardData;
using HotFix_Common::UDPManager;
using ::testing::ElementsAre;

Packet::SingleFramePacket Frame(int n) {
  Packet::SingleFramePacket f;
  f.set_frame(n);
  f.add_ops()->set_playerid(n);
  return f;
}

Packet::GamePacket Frames(std::initializer_list<int> numbers, int ack = 0) {
  Packet::GamePacket p;
  p.set_ackpacketid(ack);
  for (int n : numbers) *p.add_frames() = Frame(n);
  return p;
}

Packet::NetPacket Signal(Packet::OpCode op) {
  Packet::NetPacket p;
  p.set_opcode(op);
  return p;
}

std::vector<int> OpIds(const Packet::GamePacketToServer& h) {
  std::vector<int> ids;
  for (const auto& op : h.ops()) ids.push_back(op.packetid());
  return ids;
}

// Both ends count: Range(11, 30) has 20 entries. It is empty when `to` is below `from`.
std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

// One operation per send tick: a hand change is always worth sending.
void MakeOperations(UDPManager& m, int n) {
  for (int i = 0; i < n; ++i) {
    m.SetChangedCard(true);
    m.AddCommand();
  }
}

class UdpManagerTest : public UdpExchangeTest {};

TEST_F(UdpManagerTest, InitOpensAConnectionOnlyForAMatchedLiveBattle) {
  struct Case {
    const char* what;
    bool match;
    std::string ip;
    int playerId;
    bool packet;
    bool connected;
  };
  // The first four rows each lack one condition and the last has them all. Player id 0 stands for
  // a replay, and a set-up packet passed to Init keeps even a matched battle off the network.
  const Case cases[] = {
      {"no match", false, "127.0.0.1", kPlayerId, false, false},
      {"a match without an address", true, "", kPlayerId, false, false},
      {"a replay", true, "127.0.0.1", 0, false, false},
      {"a battle from a given set-up", true, "127.0.0.1", kPlayerId, true, false},
      {"a matched live battle", true, "127.0.0.1", kPlayerId, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HotFix_Common::UDPManagerSettings settings;
    settings.host = "127.0.0.1";
    UDPManager m(settings);
    if (c.match) {
      auto match = Match(m_server.Port());
      match.set_ip(c.ip);
      m.SetGameMatchedPacket(match);
    }
    Packet::GameInitPacket setUp;
    // Notices pile up across the rows, so a row is judged by the difference.
    const auto before = m_notices->Names().size();
    m.Init(c.playerId, c.packet ? &setUp : nullptr);
    EXPECT_EQ(m.IsConnected(), c.connected);
    EXPECT_EQ(GameData::g_bRplayMode, c.playerId == 0);
    const auto names = m_notices->Names();
    EXPECT_EQ(names.size() - before, c.connected ? 1u : 0u);
    if (c.connected) {
      EXPECT_EQ(names.back(), "UDP_INITED");
    }
  }
}

TEST_F(UdpManagerTest, InitDropsTheLastBattlesLocalPlayer) {
  UDPManager& m = Connect();
  ASSERT_EQ(m.LocalPlayer(), &m_player);
  m.Init(kPlayerId, nullptr);
  EXPECT_EQ(m.LocalPlayer(), nullptr);
  // Without a local player no operation is made.
  m.SetChangedCard(true);
  m.AddCommand();
  EXPECT_EQ(m.PacketId(), 0);
}

TEST_F(UdpManagerTest, EveryHeartbeatResendsTheOldestUnacknowledgedOperationsUntilAcknowledged) {
  UDPManager& m = Connect();
  MakeOperations(m, 30);
  m.SetHandledFrame(12);
  m.SendCommand();
  auto first = NextHeartbeat();
  ASSERT_TRUE(first);
  // 30 operations wait but a heartbeat takes 24 at most, oldest first; 25 to 30 stay queued.
  EXPECT_EQ(OpIds(*first), Range(1, 24));
  EXPECT_EQ(first->heartid(), 1);
  EXPECT_EQ(first->gameid(), kGameId);
  EXPECT_EQ(first->playerid(), kPlayerId);
  EXPECT_EQ(first->currentframe(), 12);
  // Exact equality holds because the clock stands still unless a test advances it.
  EXPECT_EQ(first->clientsendstamp(), m_clock->UtcMs());
  EXPECT_EQ(first->ops(0).status(), m_player.status);

  // Acknowledgements are cumulative: 10 settles 1 to 10 and leaves 30 - 10 = 20, few enough for
  // one heartbeat.
  ToClient(Frames({}, 10));
  ASSERT_TRUE(WaitFor([&] { return m.UnacknowledgedCount() == 20; }));
  m.SendCommand();
  auto second = NextHeartbeat();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->heartid(), 2);
  EXPECT_EQ(OpIds(*second), Range(11, 30));

  // An old acknowledgement arriving late takes nothing back.
  ToClient(Frames({}, 30));
  ToClient(Frames({}, 4));
  ASSERT_TRUE(WaitFor([&] { return m.UnacknowledgedCount() == 0; }));
  MakeOperations(m, 1);
  m.SendCommand();
  auto third = NextHeartbeat();
  ASSERT_TRUE(third);
  EXPECT_THAT(OpIds(*third), ElementsAre(31));
}

TEST_F(UdpManagerTest, AHeartbeatNeverOutgrowsADatagramAndTheOperationsBehindFollowOnceAcknowledged) {
  UDPManager& m = Connect();
  // The largest operations there are: every coordinate negative (ten bytes
  // each on the wire) and a status word with the top bit set.
  m_player.status = std::numeric_limits<std::int64_t>::min() + 1;
  m_player.stick = {-1.0f, -1.0f};
  for (int i = 0; i < 24; ++i) {
    m.SetPlacedCard(PlacedCardData(-3, 1201, -409600000, -409600000));
    m.SetChangedCard(true);
    m.SetDrawCard(true);
    m.AddCommand();
  }
  ASSERT_EQ(m.UnacknowledgedCount(), 24u);
  int acked = 0;
  // Each round sends, checks, then acknowledges just what came, so the next must start one id
  // later. Ten rounds bound the loop should nothing move.
  for (int round = 0; acked < 24 && round < 10; ++round) {
    std::size_t size = 0;
    m.SendCommand();
    auto h = NextHeartbeat(&size);
    ASSERT_TRUE(h);
    EXPECT_LE(size, Packet::kMaxDatagramToServer);
    ASSERT_GT(h->ops_size(), 0) << "input stalled";
    EXPECT_EQ(h->ops(0).packetid(), acked + 1) << "oldest first";
    EXPECT_EQ(OpIds(*h), Range(acked + 1, acked + h->ops_size()));
    // In the last round the queue, not the size, may set the limit, so the check is made only
    // while operations are left over.
    if (acked + h->ops_size() < 24) {
      // As many as fit: one more would not.
      Packet::GamePacketToServer bigger = *h;
      bigger.clear_ops();
      std::vector<Packet::GameOpToServer> all;
      // One more copy than was sent. Copies of the first operation can stand for its followers
      // because the ids 1 to 24 each take one byte, so all are equally long.
      for (int i = 0; i <= h->ops_size(); ++i) all.push_back(h->ops(0));
      EXPECT_EQ(Packet::CountOpsThatFit(bigger, all), static_cast<std::size_t>(h->ops_size()));
    }
    acked += h->ops_size();
    ToClient(Frames({}, acked));
    // Without this wait the next heartbeat could repeat operations the manager has not yet seen
    // acknowledged.
    ASSERT_TRUE(WaitFor([&] { return m.UnacknowledgedCount() == static_cast<std::size_t>(24 - acked); }));
  }
  EXPECT_EQ(acked, 24);
  EXPECT_GE(m.Stats().heartbeatsCut, 1u);
}

TEST_F(UdpManagerTest, FramesEnterTheQueueStrictlyInNumberOrderOnly) {
  UDPManager& m = Connect();
  std::uint64_t sent = 0;
  // Waits after every packet, so they are handled one at a time and the counters below are exact.
  auto send = [&](const Packet::GamePacket& p) {
    ToClient(p);
    ++sent;
    ASSERT_TRUE(Delivered(sent));
  };
  send(Frames({1, 2, 3, 4}));
  send(Frames({5, 6, 8}));  // 8 lies past a gap
  // 1 to 6 are in; 8 is not kept, so the server has to send it again after 7.
  EXPECT_EQ(m.WaitingFrameCount(), 6);
  send(Frames({3, 6}));  // repeats
  // A frame far outside the window marks a packet no server sent: refused
  // whole, its acknowledgement too.
  MakeOperations(m, 2);
  // 7 alone would be next in line, but the packet is refused as one: the queue stays at 6 and
  // operations 1 and 2 stay unacknowledged.
  send(Frames({7, std::numeric_limits<std::int32_t>::max()}, 2));
  send(Frames({-1}, 2));
  // 6 is the newest frame queued, so this number lies one past the window's edge.
  send(Frames({7, 6 + HotFix_Common::LocalFrameExchange::kFrameWindow + 1}, 2));
  EXPECT_EQ(m.Stats().refused, 3u);
  EXPECT_EQ(m.UnacknowledgedCount(), 2u);
  EXPECT_EQ(m.WaitingFrameCount(), 6);
  // Bytes that are no packet never reach the queue.
  m_server.SendTo(m.LocalPort(), Packet::Bytes{0x1A, 0xFF, 0xFF});
  Packet::NetPacket cut;
  cut.set_opcode(Packet::GAME);
  cut.set_opdata(std::string("\x32\x7F\x08", 3));  // a frame list longer than the datagram
  ToClient(cut);
  send(Frames({7, 8}));
  std::vector<int> popped;
  while (auto f = m.PopFirstPacket()) popped.push_back(f->frame());
  EXPECT_EQ(popped, Range(1, 8));
  // Live play waits for the server rather than making a frame.
  EXPECT_FALSE(m.PopFirstPacket());
  EXPECT_EQ(m.WaitingFrameCount(), 0);
  // The order outlives the queue: after 8 was popped, 9 is still the number expected.
  send(Frames({9}));
  auto next = m.PopFirstPacket();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->frame(), 9);
}

TEST_F(UdpManagerTest, TheRoundTripDelayLeavesOutTheServersOwnTime) {
  UDPManager& m = Connect();
  Packet::GamePacket p;
  // Sent 100 ms before it came back; the server held it 10 ms.
  p.set_clientsendstamp(m_clock->UtcMs() - 100);
  // These stamps are in the server's own time; only their difference counts, so the two clocks
  // need not agree: 100 - (1050 - 1040) = 90.
  p.set_serverrecvstamp(1040);
  p.set_serversendstamp(1050);
  ToClient(p);
  ASSERT_TRUE(Delivered(1));
  EXPECT_EQ(m.GetUDPDelay(), 90);
  // Without both stamps there is no sample.
  p.set_serverrecvstamp(0);
  // A sample from this would be far from 90, so an unchanged delay shows it was skipped.
  p.set_clientsendstamp(m_clock->UtcMs() - 500);
  ToClient(p);
  ASSERT_TRUE(Delivered(2));
  EXPECT_EQ(m.GetUDPDelay(), 90);
}

TEST_F(UdpManagerTest, WhatArrivesReachesTheBattleAndTheScreensOnlyOnTheMainThread) {
  UDPManager& m = Connect();
  GameData::g_bBattleEnd = false;  // a battle in play
  m_notices->Register("BattleLoadMediator");
  m_notices->Register("Battle3V3LoadMediator");
  const auto mainThread = std::this_thread::get_id();
  // Taken after Connect, whose own UDP_INITED notice is thus left out.
  const auto noticesBefore = m_notices->Notices().size();

  Packet::GameInitPacket setUp;
  setUp.set_gametype(Packet::ROOM_2V2);
  setUp.set_randomseed(99);
  setUp.add_players()->set_playerid(kPlayerId);
  Packet::PlayerInitProgressPacket progress;
  progress.add_players()->set_progress(40);
  Packet::GameResultPacket result;
  result.set_settlemented(1);
  result.add_scores()->set_playerid(kPlayerId);
  ToClient(Packet::WrapUnchecked(Packet::GAME_INIT, setUp));
  ToClient(Packet::WrapUnchecked(Packet::GAME_INIT_PROGRESS, progress));
  ToClient(Signal(Packet::GAME_START));
  ToClient(Signal(Packet::GAME_END));
  ToClient(Packet::WrapUnchecked(Packet::GAME_RESULT, result));
  // The socket has taken in all five, away from the main thread; from here on only
  // DispatchToMainThread may make them visible.
  ASSERT_TRUE(Delivered(5));

  // Nothing changed behind the main thread's back.
  EXPECT_EQ(m.gameInitPacket().players_size(), 0);
  EXPECT_FALSE(GameData::g_bBattleEnd);
  EXPECT_FALSE(m.GameResult());
  EXPECT_EQ(m.EndStep(), 0);
  EXPECT_EQ(m_notices->Notices().size(), noticesBefore);

  m.DispatchToMainThread();
  EXPECT_EQ(m.gameInitPacket().randomseed(), 99);
  EXPECT_EQ(GameData::g_GameType, HotFix_Common::Room2V2);
  ASSERT_TRUE(m.GameResult());
  EXPECT_EQ(m.GameResult()->settlemented(), 1);
  EXPECT_TRUE(m.ShowResult());
  EXPECT_TRUE(GameData::g_bBattleEnd);
  EXPECT_EQ(m.EndStep(), 2);
  ASSERT_TRUE(m.GetPlayerScore(kPlayerId));
  EXPECT_FALSE(m.GetPlayerScore(4242));

  // Five packets give three notices: GAME_END and GAME_RESULT change state only.
  const auto notices = m_notices->Notices();
  std::vector<std::string> names;
  for (std::size_t i = noticesBefore; i < notices.size(); ++i) {
    names.push_back(notices[i].name);
    EXPECT_EQ(notices[i].thread, mainThread) << notices[i].name;
  }
  // Progress goes to the first loading screen that is there.
  EXPECT_THAT(names, ElementsAre("UDP_ENTER_GAME", "BattleLoadMediator.GAME_INIT_PROGRESS", "GAME_START"));
  // any_cast throws on any other type, so the notice must carry the packet itself, by value. Index
  // + 1 is the progress notice, second in the order checked above.
  const auto& body = std::any_cast<const Packet::PlayerInitProgressPacket&>(notices[noticesBefore + 1].body);
  EXPECT_EQ(body.players(0).progress(), 40);
}

TEST_F(UdpManagerTest, SilenceMakesANewSocketAtOnceThenEvery15SecondsAndArrivalsHideTheErrorView) {
  UDPManager& m = Connect();
  const std::uint16_t firstPort = m.LocalPort();
  ToClient(Frames({}));
  ASSERT_TRUE(Delivered(1));
  m.OnUDPUpdate(0.016f);
  EXPECT_EQ(m_errorView->hides.load(), 1);
  EXPECT_EQ(m.Stats().reconnects, 0u);

  // 5 s and a little more without a datagram: the first time-out of the
  // application reconnects at once.
  m_clock->Advance(UDPManager::kSilenceMs + 1);
  m.OnUDPUpdate(0.016f);
  EXPECT_EQ(m.Stats().reconnects, 1u);
  EXPECT_EQ(m_errorView->shows.load(), 1);
  EXPECT_EQ(m.ReconnectTime(), 0.0f);
  // A new socket gets its own local port from the system, which is how the test tells a reconnect
  // from a kept socket.
  const std::uint16_t secondPort = m.LocalPort();
  EXPECT_NE(secondPort, firstPort);
  // The new socket announces itself with the same game and player ids, sent from the new port, so
  // the server can tie the two together.
  auto back = m_server.ReceiveOp(Packet::GAME_RECONNECTED);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->second.port(), secondPort);
  const auto& enter = std::get<Packet::GameEnterPacket>(back->first.packet.payload);
  EXPECT_EQ(enter.gameid(), kGameId);
  EXPECT_EQ(enter.playerid(), kPlayerId);
  const auto names = m_notices->Names();
  EXPECT_THAT(std::vector<std::string>(names.end() - 2, names.end()), ElementsAre("UDP_DISCONNECTED", "UDP_RECONNECTED"));

  // Still silent: the next reconnect waits for 15 s of rendered time.
  for (int i = 0; i < 16; ++i) m.OnUDPUpdate(1.0f);
  EXPECT_EQ(m.Stats().reconnects, 1u);
  m.OnUDPUpdate(1.0f);
  EXPECT_EQ(m.Stats().reconnects, 2u);

  // The old sockets hear nothing any more; the new one does.
  m_server.SendPacketTo(firstPort, Packet::WrapUnchecked(Packet::GAME, Frames({1})));
  ToClient(Frames({1}));
  ASSERT_TRUE(WaitFor([&] { return m.WaitingFrameCount() == 1; }));
  const int hides = m_errorView->hides.load();
  m.OnUDPUpdate(0.016f);
  EXPECT_EQ(m_errorView->hides.load(), hides + 1);
  EXPECT_EQ(m.Stats().reconnects, 2u);
}

TEST_F(UdpManagerTest, AReconnectWaitsWhileTheNetworkIsUnreachable) {
  UDPManager& m = Connect();
  const std::uint16_t port = m.LocalPort();
  m_reachable = false;
  m_clock->Advance(UDPManager::kSilenceMs + 1);
  m.OnUDPUpdate(0.016f);
  m.OnUDPUpdate(0.016f);
  // Each of the two updates shows the view, though neither may reconnect.
  EXPECT_EQ(m_errorView->shows.load(), 2);
  EXPECT_EQ(m.Stats().reconnects, 0u);
  EXPECT_EQ(m.LocalPort(), port);
  m_reachable = true;
  // A small step is enough: the attempts held back did not use up the immediate first reconnect.
  m.OnUDPUpdate(0.016f);
  EXPECT_EQ(m.Stats().reconnects, 1u);
  EXPECT_NE(m.LocalPort(), port);
}

TEST_F(UdpManagerTest, NoSilenceWatchOutsideLivePlay) {
  HotFix_Common::UDPManagerSettings settings;
  settings.clock = m_clock;
  UDPManager m(settings);
  m.Init(kPlayerId, nullptr);  // no match: a local battle
  m_clock->Advance(60'000);
  // 50 s of updates on top of 60 s of clock time pass both the 5 s and the 15 s limit.
  for (int i = 0; i < 5; ++i) m.OnUDPUpdate(10.0f);
  EXPECT_EQ(m_errorView->shows.load(), 0);
  EXPECT_EQ(m.Stats().reconnects, 0u);
}

TEST_F(UdpManagerTest, SendDataNeedsAConnectedSocket) {
  HotFix_Common::UDPManagerSettings settings;
  UDPManager idle(settings);
  Packet::GameEnterPacket enter;
  // Never initialised, so it has no socket; the call reports failure instead of throwing.
  EXPECT_FALSE(idle.SendData(enter, Packet::GAME_ENTER));

  UDPManager& m = Connect();
  enter.set_playerid(kPlayerId);
  EXPECT_TRUE(m.SendData(enter, Packet::GAME_ENTER));
  auto got = m_server.ReceiveOp(Packet::GAME_ENTER);
  ASSERT_TRUE(got);
  m.CloseUdpConnection();
  EXPECT_FALSE(m.IsConnected());
  EXPECT_FALSE(m.SendData(enter, Packet::GAME_ENTER));
  m.SendCommand();
  EXPECT_FALSE(m_server.Receive(50ms));
}

TEST_F(UdpManagerTest, ScriptedInputGoesUpThroughTheSendTicksAsTheIntegersItCarries) {
  UDPManager& m = Connect();
  // Frames are listed out of order and one belongs to player 1002, which must not show up in
  // player 1001's input. The placing coordinates are strings, read as integers.
  const auto script = HotFix_Common::FrameScript::FromJson(R"([
    {"frame": 120, "ops": [{"playerId": 1001, "x": 53, "y": -7},
                           {"playerId": 1001, "cardId": 101, "slotId": 2, "placeCardX": "-4096", "placeCardY": "8192"}]},
    {"frame": 110, "ops": [{"playerId": 1002, "x": 1}]},
    {"frame": 130, "ops": [{"playerId": 1001, "changeCard": 3, "command": "Surrender"}]}])");
  m.SetScriptedInput(script, kPlayerId);
  // The player's own joystick at 0.53 goes through floats: 52.
  m_player.stick = {0.53f, 0.0f};
  GameData::g_uGameLogicFrame = 119;
  m.AddCommand();
  GameData::g_uGameLogicFrame = 120;
  m.AddCommand();  // the script's first operation of frame 120
  m.AddCommand();  // its second, one tick later
  m.AddCommand();  // nothing scripted is due: the joystick again
  // The logic jumps from 120 to 135; the operation of frame 130 is overdue and still sent, not
  // lost.
  GameData::g_uGameLogicFrame = 135;
  m.AddCommand();
  m.SendCommand();
  auto h = NextHeartbeat();
  ASSERT_TRUE(h);
  ASSERT_EQ(h->ops_size(), 5);
  EXPECT_EQ(h->ops(0).x(), 52);
  EXPECT_EQ(h->ops(1).x(), 53);
  EXPECT_EQ(h->ops(1).y(), -7);
  EXPECT_EQ(h->ops(1).cardid(), 0);
  EXPECT_EQ(h->ops(2).cardid(), 101);
  EXPECT_EQ(h->ops(2).slotid(), 2);
  EXPECT_EQ(h->ops(2).placecardx(), -4096);
  EXPECT_EQ(h->ops(2).placecardy(), 8192);
  // A scripted operation takes the tick whole: the joystick's 52 is not mixed in.
  EXPECT_EQ(h->ops(2).x(), 0);
  EXPECT_EQ(h->ops(3).x(), 52);
  EXPECT_EQ(h->ops(4).changecard(), 3);
  EXPECT_EQ(h->ops(4).command(), Packet::Surrender);
  for (const auto& op : h->ops()) EXPECT_EQ(op.status(), m_player.status);
  // The three with a move are operations 0, 1 and 3; placing a card and changing one do not count.
  EXPECT_EQ(m.SendMoveCommandCount(), 3);

  // A new battle forgets what the last one's script had left.
  m.SetScriptedInput(HotFix_Common::FrameScript::FromJson(R"([{"frame": 1, "ops": [{"playerId": 1001, "x": 9}]}])"),
                     kPlayerId);
  m.Init(kPlayerId, nullptr);
  // Init dropped the player. Without this line no operation would be made whatever the script did,
  // and the check would prove nothing.
  m.SetLocalPlayer(&m_player);
  m_player.stick = {};
  m.AddCommand();
  EXPECT_EQ(m.PacketId(), 0);
}

TEST_F(UdpManagerTest, ALocalBattleEndsWithoutTheServer) {
  HotFix_Common::UDPManagerSettings settings;
  UDPManager m(settings);
  m.Init(kPlayerId, nullptr);
  HotFix_Common::IFrameExchange::Scores scores(1);
  scores[0].set_playerid(kPlayerId);
  scores[0].set_win(1);
  // Scores handed over locally bring the battle to step 2 with no result from a server; EndGame
  // takes it to 3.
  m.GameToEnd(&scores, 3);
  EXPECT_EQ(m.EndStep(), 2);
  m.EndGame();
  EXPECT_EQ(m.EndStep(), 3);
  // The result went to the script once, through the five-argument Save that the recording host
  // admits to having.
  ASSERT_EQ(m_scripts->calls.size(), 1u);
}

}  // namespace
