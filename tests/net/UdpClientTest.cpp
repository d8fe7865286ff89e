// The battle's datagram socket against a hand-driven peer on 127.0.0.1.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <asio/post.hpp>

#include "UdpTestPeer.h"
#include "battle/GameData.h"
#include "battle/ports/LogTools.h"
#include "net/IoThread.h"
#include "net/UDPClientUtils.h"
#include "net/wire/MessageOps.h"

namespace {

using namespace udptest;
using HotFix_Common::GameData;
using HotFix_Common::IoThread;
using HotFix_Common::LogTools;
using HotFix_Common::UDPClientTarget;
using HotFix_Common::UDPClientUtils;
using HotFix_Common::UdpClientError;
using ::testing::HasSubstr;

Packet::NetPacket Signal(Packet::OpCode op) {
  Packet::NetPacket p;
  p.set_opcode(op);
  return p;
}

Packet::NetPacket WithData(Packet::OpCode op, std::string data) {
  Packet::NetPacket p;
  p.set_opcode(op);
  p.set_opdata(std::move(data));
  return p;
}

// What the data callback saw, for the test thread.
struct Inbox {
  // The data callback runs on the IoThread while the test thread polls, so both go through this
  // lock.
  std::mutex lock;
  std::vector<Packet::DecodedPacket> packets;

  void Add(const Packet::DecodedPacket& p) {
    std::lock_guard g(lock);
    packets.push_back(p);
  }
  std::size_t Size() {
    std::lock_guard g(lock);
    return packets.size();
  }
  // Returns a copy: a reference would outlive the lock, and the next Add could move the vector's
  // storage.
  Packet::DecodedPacket At(std::size_t i) {
    std::lock_guard g(lock);
    return packets.at(i);
  }
};

class UdpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogTools::SetErrorSink([this](std::string_view line) {
      std::lock_guard g(m_logLock);
      m_errors.emplace_back(line);
    });
  }
  void TearDown() override {
    // Disconnect comes first: once it returns no callback can still touch the fixture, and only
    // then does the sink that captures `this` go. Some tests have disconnected already, so a
    // second call has to be harmless.
    if (m_client) m_client->Disconnect();
    LogTools::SetErrorSink({});
    GameData::g_bRplayMode = false;
  }

  // Replaces m_client, so a test that calls this twice must disconnect the earlier client itself;
  // TearDown reaches only the last one.
  std::shared_ptr<UDPClientUtils> Connect(std::int32_t gameId = 7) {
    m_client = UDPClientUtils::Create(m_io.Context());
    UDPClientTarget target{"127.0.0.1", m_server.Port(), gameId, "10.0.0.1"};
    m_client->InitSocket(target, [this] { ++m_inited; }, [this](const Packet::DecodedPacket& p) { m_inbox.Add(p); });
    return m_client;
  }

  std::vector<std::string> Errors() {
    std::lock_guard g(m_logLock);
    return m_errors;
  }

  // Members die in reverse order: declared first, the thread that runs the clients' handlers goes
  // last.
  IoThread m_io;
  UdpTestPeer m_server;
  Inbox m_inbox;
  std::atomic<int> m_inited{0};
  std::shared_ptr<UDPClientUtils> m_client;
  std::mutex m_logLock;
  std::vector<std::string> m_errors;
};

TEST_F(UdpClientTest, SetUpConnectsAndCallsTheSetUpCallbackOnce) {
  auto client = Connect();
  EXPECT_TRUE(client->IsConnected());
  // Read without waiting, so the set-up callback has to run before InitSocket returns.
  EXPECT_EQ(m_inited.load(), 1);
  EXPECT_NE(client->LocalPort(), 0);
  // An instance serves one connection.
  EXPECT_THROW(client->InitSocket({"127.0.0.1", m_server.Port(), 7, ""}, {}, {}), UdpClientError);
}

TEST_F(UdpClientTest, EveryDatagramStartsWithTheGameIdsLow16BitsLowByteFirst) {
  struct Case {
    std::int32_t gameId;
    std::uint8_t b0, b1;
  };
  // 258 is 0x0102, so 2 then 1. 70000 is 65536 + 4464 and 4464 is 17 * 256 + 112, so 112 then 17.
  // -1 has every bit set.
  for (const Case c : {Case{258, 2, 1}, Case{70000, 112, 17}, Case{-1, 255, 255}}) {
    SCOPED_TRACE(c.gameId);
    auto client = Connect(c.gameId);
    ASSERT_TRUE(client->SocketSend(WithData(Packet::GAME_END, "xy")));
    auto d = m_server.Receive();
    ASSERT_TRUE(d);
    ASSERT_GE(d->bytes.size(), 2u);
    EXPECT_EQ(d->bytes[0], c.b0);
    EXPECT_EQ(d->bytes[1], c.b1);
    Packet::NetPacket rest;
    ASSERT_TRUE(rest.ParseFromArray(d->bytes.data() + 2, static_cast<int>(d->bytes.size() - 2)));
    EXPECT_EQ(rest.opcode(), Packet::GAME_END);
    EXPECT_EQ(rest.opdata(), "xy");
    client->Disconnect();
  }
}

TEST_F(UdpClientTest, QueuedSendsLeaveInCallOrderOneAtATimeAndTheirBuffersAreReused) {
  auto client = Connect();
  // Hold the completion thread so the three sends queue behind each other.
  std::promise<void> release;
  // Set inside the posted handler. Waiting for it proves the completion thread is blocked before
  // the first send; otherwise a send could finish early and the counts below would depend on
  // timing.
  std::promise<void> holding;
  asio::post(*m_io.Context(), [&] {
    holding.set_value();
    release.get_future().wait();
  });
  holding.get_future().wait();
  for (const char* data : {"one", "two", "three"}) ASSERT_TRUE(client->SocketSend(WithData(Packet::GAME, data)));
  EXPECT_TRUE(client->Sending());
  // Counts the datagram already being sent too, as its completion cannot run yet.
  EXPECT_EQ(client->QueuedCount(), 3u);
  EXPECT_EQ(client->FreeBufferCount(), 0u);
  release.set_value();

  for (const char* data : {"one", "two", "three"}) {
    auto d = m_server.Receive();
    ASSERT_TRUE(d);
    Packet::NetPacket p;
    ASSERT_TRUE(p.ParseFromArray(d->bytes.data() + 2, static_cast<int>(d->bytes.size() - 2)));
    EXPECT_EQ(p.opdata(), data);
  }
  // The peer may get the last datagram before the client's completion handler has run, so the
  // counters wait for Sending to turn false.
  EXPECT_TRUE(WaitFor([&] { return !client->Sending(); }));
  EXPECT_EQ(client->FreeBufferCount(), 3u);
  EXPECT_EQ(client->Stats().sent, 3u);

  // The next send takes a buffer from the free queue instead of a new one.
  ASSERT_TRUE(client->SocketSend(Signal(Packet::GAME_END)));
  ASSERT_TRUE(m_server.Receive());
  EXPECT_TRUE(WaitFor([&] { return !client->Sending(); }));
  // Taken out and put back: a freshly made buffer would bring this to four.
  EXPECT_EQ(client->FreeBufferCount(), 3u);
}

TEST_F(UdpClientTest, ADatagramLongerThanTheSendBufferIsNotSentAndTheNextOneIs) {
  auto client = Connect();
  // 2 id bytes, 2 of op code, 3 of data tag and length, 1017 of data: 1024.
  EXPECT_TRUE(client->SocketSend(WithData(Packet::GAME, std::string(1017, 'a'))));
  auto fits = m_server.Receive();
  ASSERT_TRUE(fits);
  EXPECT_EQ(fits->bytes.size(), UDPClientUtils::kSendBufferSize);
  // 1018 bytes of data make 1025, one over; the length field still takes two bytes.
  EXPECT_FALSE(client->SocketSend(WithData(Packet::GAME, std::string(1018, 'b'))));
  EXPECT_TRUE(client->SocketSend(WithData(Packet::GAME, "small")));
  auto next = m_server.Receive();
  ASSERT_TRUE(next);
  // 2 id bytes, 2 of op code, 2 of tag and length, 5 of data: 11. The bound tells it from the
  // refused datagram.
  EXPECT_LT(next->bytes.size(), 20u);
  EXPECT_EQ(client->Stats().notSent, 1u);
}

TEST_F(UdpClientTest, DatagramsFromAnyOtherAddressOrPortNeverReachTheCallback) {
  auto client = Connect();
  UdpTestPeer stranger;
  stranger.SendPacketTo(client->LocalPort(), Signal(Packet::GAME_START));
  m_server.SendPacketTo(client->LocalPort(), Signal(Packet::GAME_END));
  ASSERT_TRUE(WaitFor([&] { return m_inbox.Size() >= 1; }));
  // Time for the stranger's datagram to turn up late, before the count is taken as final.
  std::this_thread::sleep_for(50ms);
  ASSERT_EQ(m_inbox.Size(), 1u);
  EXPECT_EQ(m_inbox.At(0).opCode, Packet::GAME_END);
}

TEST_F(UdpClientTest, DatagramsThatDoNotParseAreDroppedAndTheLoopGoesOn) {
  auto client = Connect();
  // The first three break the envelope's wire format, the fourth is a readable envelope with an
  // unknown op code, and the fifth a good envelope around a broken payload.
  const std::vector<Packet::Bytes> bad = {
      {0xFF, 0xFF, 0xFF},                      // a varint that never ends
      {0x12, 0x40, 0x01},                      // opData longer than the datagram
      {0x0F},                                  // wire type 7
      Packet::Encode(Signal(static_cast<Packet::OpCode>(99))),           // an op code outside the enumeration
      Packet::Encode(WithData(Packet::GAME, std::string("\xFF\xFF", 2))),  // a GamePacket that does not parse
  };
  for (const auto& b : bad) m_server.SendTo(client->LocalPort(), b);
  // Sent last, so that its arrival shows the bad ones before it were handled and the drop count
  // needs no wait of its own.
  m_server.SendPacketTo(client->LocalPort(), Signal(Packet::GAME_START));
  ASSERT_TRUE(WaitFor([&] { return m_inbox.Size() >= 1; }));
  EXPECT_EQ(m_inbox.At(0).opCode, Packet::GAME_START);
  EXPECT_EQ(client->Stats().dropped, bad.size());
  // Logged at most once a second, however many arrive.
  std::size_t dropLines = 0;
  for (const auto& e : Errors())
    if (e.find("dropped a datagram") != std::string::npos) ++dropLines;
  EXPECT_EQ(dropLines, 1u);
}

TEST_F(UdpClientTest, AnEmptyDatagramArrivesAsAPacketOfOpUnknown) {
  auto client = Connect();
  // Zero bytes are a valid protobuf message with no field set, so this is no parse failure and the
  // fields read as their defaults.
  m_server.SendTo(client->LocalPort(), Packet::Bytes{});
  ASSERT_TRUE(WaitFor([&] { return m_inbox.Size() >= 1; }));
  EXPECT_EQ(m_inbox.At(0).opCode, Packet::OP_UNKNOWN);
  EXPECT_TRUE(m_inbox.At(0).envelope.opdata().empty());
}

TEST_F(UdpClientTest, ALargeDatagramArrivesWhole) {
  auto client = Connect();
  // Far above the 1024 bytes the client itself may send, yet below the 65507 that UDP over IPv4
  // can carry: receiving must not be bound by kSendBufferSize.
  const std::string data(60000, 'z');
  m_server.SendPacketTo(client->LocalPort(), WithData(Packet::HALL, data));
  ASSERT_TRUE(WaitFor([&] { return m_inbox.Size() >= 1; }));
  EXPECT_EQ(m_inbox.At(0).envelope.opdata(), data);
}

TEST_F(UdpClientTest, AnUnreachablePortReportDoesNotEndTheReceiveLoop) {
  std::uint16_t port = 0;
  std::shared_ptr<UDPClientUtils> client;
  {
    // Lends its port only: leaving the scope closes this socket while the client stays connected
    // to the address.
    UdpTestPeer gone;
    port = gone.Port();
    client = UDPClientUtils::Create(m_io.Context());
    client->InitSocket({"127.0.0.1", port, 7, ""}, {}, [this](const Packet::DecodedPacket& p) { m_inbox.Add(p); });
  }
  m_client = client;
  // Nobody listens: the system answers with port unreachable, which the
  // connected socket reports to the pending receive.
  ASSERT_TRUE(client->SocketSend(Signal(Packet::GAME)));
  ASSERT_TRUE(WaitFor([&] { return client->Stats().receiveErrors >= 1; }, 2000ms));
  // Takes the same port again, since the client accepts datagrams from no other. Its packet
  // arriving shows that a new receive was started after the error.
  UdpTestPeer back(port);
  back.SendPacketTo(client->LocalPort(), Signal(Packet::GAME_START));
  ASSERT_TRUE(WaitFor([&] { return m_inbox.Size() >= 1; }));
  EXPECT_EQ(m_inbox.At(0).opCode, Packet::GAME_START);
}

TEST_F(UdpClientTest, AfterDisconnectNothingIsSentAndNothingIsDelivered) {
  auto client = Connect();
  const std::uint16_t port = client->LocalPort();
  client->Disconnect();
  EXPECT_FALSE(client->IsConnected());
  EXPECT_FALSE(client->SocketSend(Signal(Packet::GAME)));
  EXPECT_FALSE(m_server.Receive(50ms));
  m_server.SendPacketTo(port, Signal(Packet::GAME_START));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(m_inbox.Size(), 0u);
  EXPECT_EQ(client->FreeBufferCount(), 0u);
}

TEST_F(UdpClientTest, DisconnectWaitsForACallbackInProgressAndNoneRunsAfterIt) {
  std::promise<void> entered;
  std::promise<void> leave;
  std::atomic<bool> inside{false};
  std::atomic<int> calls{0};
  auto client = UDPClientUtils::Create(m_io.Context());
  m_client = client;
  client->InitSocket({"127.0.0.1", m_server.Port(), 7, ""}, {}, [&](const Packet::DecodedPacket&) {
    // Only the first call signals and blocks; a second set_value would throw. A late call is just
    // counted, for the check at the end.
    if (calls.fetch_add(1) == 0) {
      inside = true;
      entered.set_value();
      leave.get_future().wait();
      // Keeps the callback busy after its release, so a Disconnect that returned too soon would
      // find `inside` still true.
      std::this_thread::sleep_for(20ms);
      inside = false;
    }
  });
  m_server.SendPacketTo(client->LocalPort(), Signal(Packet::GAME_START));
  entered.get_future().wait();
  // Disconnect blocks the test thread, so another one must release the callback; the delay makes
  // it likely that Disconnect is waiting by then.
  std::thread releaser([&] {
    std::this_thread::sleep_for(20ms);
    leave.set_value();
  });
  client->Disconnect();
  // Disconnect returned: the callback has finished.
  EXPECT_FALSE(inside.load());
  releaser.join();
  m_server.SendPacketTo(client->LocalPort(), Signal(Packet::GAME_START));
  std::this_thread::sleep_for(30ms);
  EXPECT_EQ(calls.load(), 1);
}

TEST_F(UdpClientTest, TheCallbackMayDisconnectItsOwnClient) {
  auto client = UDPClientUtils::Create(m_io.Context());
  m_client = client;
  std::atomic<int> calls{0};
  client->InitSocket({"127.0.0.1", m_server.Port(), 7, ""}, {}, [&](const Packet::DecodedPacket&) {
    ++calls;
    // Called from the very callback that Disconnect otherwise waits for; waiting here would never
    // end.
    client->Disconnect();
  });
  m_server.SendPacketTo(client->LocalPort(), Signal(Packet::GAME_START));
  m_server.SendPacketTo(client->LocalPort(), Signal(Packet::GAME_START));
  ASSERT_TRUE(WaitFor([&] { return !client->IsConnected(); }));
  std::this_thread::sleep_for(30ms);
  EXPECT_EQ(calls.load(), 1);
}

TEST_F(UdpClientTest, AClientDroppedWithOperationsPendingIsReleasedCleanly) {
  // m_client stays empty here, so beside the local pointer only pending operations own the client,
  // and `weak` expires with the last of them.
  std::weak_ptr<UDPClientUtils> weak;
  {
    auto client = UDPClientUtils::Create(m_io.Context());
    client->InitSocket({"127.0.0.1", m_server.Port(), 7, ""}, {}, [](const Packet::DecodedPacket&) {});
    for (int i = 0; i < 20; ++i) client->SocketSend(Signal(Packet::GAME));
    weak = client;
    // The pending receive holds the client...
    client->Disconnect();
  }
  // ... until the closed socket's handlers have run.
  EXPECT_TRUE(WaitFor([&] { return weak.expired(); }));
}

TEST_F(UdpClientTest, SetUpIsRefusedInReplayModeAndForBadPorts) {
  GameData::g_bRplayMode = true;
  auto client = UDPClientUtils::Create(m_io.Context());
  // No EXPECT_THROW here because the message is checked as well, to the byte.
  try {
    client->InitSocket({"127.0.0.1", m_server.Port(), 7, ""}, {}, {});
    FAIL() << "no error in replay mode";
  } catch (const UdpClientError& e) {
    EXPECT_STREQ(e.what(), "录像播放，不初始化UDP链接");
  }
  EXPECT_FALSE(client->IsConnected());
  // Off again before the port checks, or they would pass on the replay error alone.
  GameData::g_bRplayMode = false;

  // Ports travel as int so that bad ones can be told: cut to 16 bits, -1 would pass as 65535 and
  // 65536 as 0.
  for (int port : {0, -1, 65536}) {
    auto c = UDPClientUtils::Create(m_io.Context());
    EXPECT_THROW(c->InitSocket({"127.0.0.1", port, 7, ""}, {}, {}), UdpClientError) << port;
    EXPECT_FALSE(c->IsConnected());
  }
}

TEST_F(UdpClientTest, SendBeforeSetUpSendsNothing) {
  auto client = UDPClientUtils::Create(m_io.Context());
  EXPECT_FALSE(client->SocketSend(Signal(Packet::GAME)));
  client->Disconnect();
}

TEST(UdpClientHex, LowercaseTwoDigitsPerByteOfTheFirstLengthBytes) {
  const Packet::Bytes bytes{0x00, 0x0f, 0xa0, 0xff};
  EXPECT_EQ(UDPClientUtils::bytestohexstring(bytes, 4), "000fa0ff");
  EXPECT_EQ(UDPClientUtils::bytestohexstring(bytes, 2), "000f");
  EXPECT_EQ(UDPClientUtils::bytestohexstring(bytes, 0), "");
  // Asking for five of four bytes throws instead of reading past the end.
  EXPECT_THROW(UDPClientUtils::bytestohexstring(bytes, 5), std::out_of_range);
}

}  // namespace
