// The hall client against a scripted server on 127.0.0.1.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TcpHallServer.h"
#include "battle/ports/GameConfig.h"
#include "battle/ports/LogTools.h"
#include "net/TCPClientUtils.h"
#include "net/wire/TcpFrame.h"
#include "net/wire/WireLimits.h"

namespace {

using namespace tcptest;
using HotFix_Common::GameConfig;
using HotFix_Common::LogTools;
using HotFix_Common::TCPClientSettings;
using HotFix_Common::TCPClientUtils;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

Packet::NetPacket MakePacket(Packet::OpCode op, std::string data) {
  Packet::NetPacket p;
  p.set_opcode(op);
  p.set_opdata(std::move(data));
  return p;
}

Packet::Bytes Frame(const Packet::NetPacket& p) { return Packet::EncodeTcpFrame(p).value(); }

Packet::Bytes Encoded(const Packet::NetPacket& p) {
  std::string s = p.SerializeAsString();
  return Packet::Bytes(s.begin(), s.end());
}

Packet::Bytes LittleEndian(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

Packet::Bytes Join(std::initializer_list<Packet::Bytes> parts) {
  Packet::Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// What the client reported, with waits bounded by condition variables.
class Recorder {
 public:
  TCPClientUtils::OnTCPInitedDelegate Inited() {
    return [this](bool ok) {
      std::lock_guard g(m_lock);
      m_inited.push_back(ok);
      m_cv.notify_all();
    };
  }
  TCPClientUtils::OnTCPReceiveDataDelegate Data() {
    return [this](Packet::ByteView m) {
      std::lock_guard g(m_lock);
      m_messages.emplace_back(m.begin(), m.end());
      m_cv.notify_all();
    };
  }
  bool WaitInited(std::size_t count, std::chrono::milliseconds timeout = 3000ms) {
    std::unique_lock l(m_lock);
    return m_cv.wait_for(l, timeout, [&] { return m_inited.size() >= count; });
  }
  bool WaitMessages(std::size_t count, std::chrono::milliseconds timeout = 3000ms) {
    std::unique_lock l(m_lock);
    return m_cv.wait_for(l, timeout, [&] { return m_messages.size() >= count; });
  }
  std::vector<bool> inited() {
    std::lock_guard g(m_lock);
    return m_inited;
  }
  std::vector<Packet::Bytes> messages() {
    std::lock_guard g(m_lock);
    return m_messages;
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_cv;
  std::vector<bool> m_inited;
  std::vector<Packet::Bytes> m_messages;
};

// Captures the error log; tests wait for a line instead of sleeping.
class TcpClient : public ::testing::Test {
 protected:
  void SetUp() override {
    LogTools::SetErrorSink([this](std::string_view line) {
      std::lock_guard g(m_logLock);
      m_errors.emplace_back(line);
      m_logCv.notify_all();
    });
    TCPClientUtils::SetErrorMessage({});
  }
  void TearDown() override { LogTools::SetErrorSink({}); }

  bool WaitError(const std::string& part, std::chrono::milliseconds timeout = 3000ms) {
    std::unique_lock l(m_logLock);
    return m_logCv.wait_for(l, timeout, [&] {
      for (const auto& e : m_errors)
        if (e.find(part) != std::string::npos) return true;
      return false;
    });
  }
  std::string Errors() {
    std::lock_guard g(m_logLock);
    std::string all;
    for (const auto& e : m_errors) all += e + "\n";
    return all;
  }

  static TCPClientSettings Local(std::uint16_t port) {
    TCPClientSettings s;
    s.host = "127.0.0.1";
    s.port = port;
    s.retryDelay = 50ms;  // the pacing is not under test here; the attempts are
    return s;
  }

 private:
  std::mutex m_logLock;
  std::condition_variable m_logCv;
  std::vector<std::string> m_errors;
};

TEST_F(TcpClient, ExchangesMessagesBothWays) {
  HallServer server;
  ASSERT_TRUE(server.ok());
  Recorder rec;
  TCPClientUtils client(Local(server.port()));
  client.InitSocket(rec.Inited(), rec.Data());
  auto conn = server.Accept();
  ASSERT_TRUE(conn);
  ASSERT_TRUE(rec.WaitInited(1));
  EXPECT_THAT(rec.inited(), ElementsAre(true));
  EXPECT_TRUE(client.Connected());
  EXPECT_GE(client.Id(), 1);

  // A 10-byte message travels as 14, 0, 0, 0 and the message.
  const auto hello = MakePacket(Packet::HALL, "abcdef");
  ASSERT_EQ(hello.ByteSizeLong(), 10u);
  ASSERT_TRUE(client.SocketSend(hello));
  EXPECT_EQ(conn->ReadFrame(2000ms), Join({{14, 0, 0, 0}, Encoded(hello)}));

  const auto room = MakePacket(Packet::ROOM, std::string(300, 'r'));
  const auto unknownOp = MakePacket(static_cast<Packet::OpCode>(77), "x");
  ASSERT_TRUE(conn->SendPacket(room));
  ASSERT_TRUE(conn->SendPacket(unknownOp));
  ASSERT_TRUE(rec.WaitMessages(2));
  EXPECT_THAT(rec.messages(), ElementsAre(Encoded(room), Encoded(unknownOp)));
  EXPECT_EQ(Errors(), "");
}

TEST_F(TcpClient, CallbackMayReplyOnTheReceiveThread) {
  HallServer server;
  TCPClientUtils client(Local(server.port()));
  client.InitSocket([&](bool ok) { if (ok) client.SocketSend(MakePacket(Packet::HALL, "login")); },
                    [&](Packet::ByteView m) {
                      Packet::NetPacket p;
                      p.ParseFromArray(m.data(), static_cast<int>(m.size()));
                      client.SocketSend(MakePacket(Packet::ROOM, "re:" + p.opdata()));
                    });
  auto conn = server.Accept();
  ASSERT_TRUE(conn);
  auto login = conn->ReadPacket(2000ms);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->opdata(), "login");
  ASSERT_TRUE(conn->SendPacket(MakePacket(Packet::ROOM, "ping")));
  auto reply = conn->ReadPacket(2000ms);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->opdata(), "re:ping");
}

TEST_F(TcpClient, FramesSplitAcrossReadsAndSeveralInOneRead) {
  HallServer server;
  Recorder rec;
  TCPClientUtils client(Local(server.port()));
  client.InitSocket(rec.Inited(), rec.Data());
  auto conn = server.Accept();
  ASSERT_TRUE(conn);
  ASSERT_TRUE(rec.WaitInited(1));

  const auto a = MakePacket(Packet::HALL, "split after two bytes");
  const auto big = MakePacket(Packet::ROOM, std::string(2991, 'b'));  // a frame of 3000 bytes
  const auto c = MakePacket(Packet::HALL, "c"), d = MakePacket(Packet::ROOM, ""), e = MakePacket(Packet::HALL, "e");
  const auto tail = MakePacket(Packet::HALL, "last two bytes alone");
  ASSERT_EQ(Frame(big).size(), 3000u);

  // The pauses give the client's reads a chance to see each piece alone; the
  // outcome must not depend on whether they do.
  auto sendPieces = [&](const Packet::Bytes& bytes, std::vector<std::size_t> cuts) {
    std::size_t from = 0;
    cuts.push_back(bytes.size());
    for (std::size_t to : cuts) {
      ASSERT_TRUE(conn->SendRaw(Packet::ByteView(bytes).subspan(from, to - from)));
      from = to;
      std::this_thread::sleep_for(5ms);
    }
  };
  sendPieces(Frame(a), {2});
  sendPieces(Frame(big), {1000, 2000});
  ASSERT_TRUE(conn->SendRaw(Join({Frame(c), Frame(d), Frame(e)})));
  std::this_thread::sleep_for(5ms);
  sendPieces(Frame(tail), {Frame(tail).size() - 2});

  ASSERT_TRUE(rec.WaitMessages(6));
  const auto got = rec.messages();
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0], Encoded(a));
  EXPECT_EQ(got[1].size(), 2996u);
  EXPECT_EQ(got[1], Encoded(big));
  EXPECT_EQ(got[2], Encoded(c));
  EXPECT_EQ(got[3], Encoded(d));
  EXPECT_EQ(got[4], Encoded(e));
  EXPECT_EQ(got[5], Encoded(tail));
}

TEST_F(TcpClient, ConnectAttemptGivesUpAfter1000ms) {
  FullBacklogListener listener;
  ASSERT_TRUE(listener.full()) << "could not fill the listener's accept queue";
  Recorder rec;
  TCPClientSettings s = Local(listener.port());
  s.maxFailedAttempts = 1;
  ASSERT_EQ(s.connectTimeout, 1000ms);
  TCPClientUtils client(s);
  const auto start = Clock::now();
  client.InitSocket(rec.Inited(), rec.Data());
  ASSERT_TRUE(rec.WaitInited(1, 3000ms));
  const auto took = Clock::now() - start;
  EXPECT_THAT(rec.inited(), ElementsAre(false));
  EXPECT_GE(took, 950ms);
  EXPECT_LT(took, 1500ms);
  EXPECT_THAT(Errors(), HasSubstr("no answer in time"));
}

TEST_F(TcpClient, ThreeFailedAttemptsReportFalseAndEndTheClient) {
  const std::uint16_t port = ClosedPort();
  Recorder rec;
  TCPClientUtils client(Local(port));
  client.InitSocket(rec.Inited(), rec.Data());
  ASSERT_TRUE(rec.WaitInited(1));
  EXPECT_THAT(rec.inited(), ElementsAre(false));
  EXPECT_FALSE(client.Connected());
  EXPECT_FALSE(client.Connecting());
  const std::string retry = "\n连接超时,重试...";
  EXPECT_EQ(TCPClientUtils::ErrorMessage(),
            retry + retry + retry + "\n[3]@连接超时127.0.0.1:" + std::to_string(port));
  EXPECT_THAT(Errors(), HasSubstr("3 connect attempts to 127.0.0.1:" + std::to_string(port) + " failed"));

  // Ended for good: nothing is sent, and it is not restarted.
  EXPECT_FALSE(client.SocketSend(MakePacket(Packet::HALL, "x")));
  client.InitSocket(rec.Inited(), rec.Data());
  EXPECT_THAT(Errors(), HasSubstr("an ended client is not restarted"));
  client.SocketQuit();
  EXPECT_THAT(rec.inited(), ElementsAre(false));
}

TEST_F(TcpClient, FailedReconnectsCountTowardTheLimitAndClearConnected) {
  HallServer server;
  Recorder rec;
  TCPClientUtils client(Local(server.port()));
  client.InitSocket(rec.Inited(), rec.Data());
  auto conn = server.Accept();
  ASSERT_TRUE(conn);
  ASSERT_TRUE(rec.WaitInited(1));
  EXPECT_TRUE(client.Connected());

  server.Close();
  conn->Close();
  ASSERT_TRUE(rec.WaitInited(2));
  EXPECT_THAT(rec.inited(), ElementsAre(true, false));
  EXPECT_FALSE(client.Connected());
}

TEST_F(TcpClient, ReconnectAfterDropMidFrameStartsWithAFreshFrame) {
  HallServer server;
  Recorder rec;
  TCPClientUtils client(Local(server.port()));
  client.InitSocket(rec.Inited(), rec.Data());
  auto first = server.Accept();
  ASSERT_TRUE(first);
  ASSERT_TRUE(rec.WaitInited(1));

  // A frame announcing 100 bytes, cut after 34.
  ASSERT_TRUE(first->SendRaw(Join({LittleEndian(100), Packet::Bytes(30, 0x08)})));
  std::this_thread::sleep_for(10ms);
  first->Close();

  auto second = server.Accept();
  ASSERT_TRUE(second);
  ASSERT_TRUE(rec.WaitInited(2));
  const auto fresh = MakePacket(Packet::ROOM, "first message of the new connection");
  ASSERT_TRUE(second->SendPacket(fresh));
  ASSERT_TRUE(rec.WaitMessages(1));
  EXPECT_THAT(rec.messages(), ElementsAre(Encoded(fresh)));
  EXPECT_THAT(rec.inited(), ElementsAre(true, true));
  EXPECT_THAT(Errors(), HasSubstr("in the middle of a frame; 34 bytes dropped"));
}

TEST_F(TcpClient, QuitWhileAReadIsBlockedReturnsPromptly) {
  HallServer server;
  Recorder rec;
  TCPClientUtils client(Local(server.port()));
  client.InitSocket(rec.Inited(), rec.Data());
  auto conn = server.Accept();
  ASSERT_TRUE(conn);
  ASSERT_TRUE(rec.WaitInited(1));
  std::this_thread::sleep_for(20ms);  // let the receive thread settle into its read

  const auto start = Clock::now();
  client.SocketQuit();
  EXPECT_LT(Clock::now() - start, 500ms);
  EXPECT_TRUE(conn->WaitClosed(1000ms));
  EXPECT_FALSE(client.Connected());
  EXPECT_FALSE(client.SocketSend(MakePacket(Packet::HALL, "late")));
}

TEST_F(TcpClient, QuitDuringAConnectAttemptReturnsPromptly) {
  FullBacklogListener listener;
  ASSERT_TRUE(listener.full());
  Recorder rec;
  TCPClientUtils client(Local(listener.port()));
  client.InitSocket(rec.Inited(), rec.Data());
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(client.Connecting());
  const auto start = Clock::now();
  client.SocketQuit();
  EXPECT_LT(Clock::now() - start, 500ms);
  EXPECT_TRUE(rec.inited().empty());  // a stop is not a failed attempt
}

struct BadStream {
  const char* name;
  Packet::Bytes bytes;
  std::string logged;
};

TEST_F(TcpClient, BadFramesCloseTheConnectionWithAClearError) {
  const auto good = MakePacket(Packet::HALL, "good");
  const BadStream cases[] = {
      {"length 0", LittleEndian(0), "frame length 0 is below the 4 bytes of its own prefix"},
      {"length 3", Join({LittleEndian(3), {1, 2, 3}}), "frame length 3 is below"},
      {"length above the limit", LittleEndian(static_cast<std::uint32_t>(Packet::kMaxTcpFrameSize + 1)),
       "exceeds the limit of " + std::to_string(Packet::kMaxTcpFrameSize)},
      {"length 0xFFFFFFFF", LittleEndian(0xFFFFFFFFu), "exceeds the limit"},
      {"not a NetPacket", Join({LittleEndian(6), {0x08, 0x80}}), "message of 2 bytes is not a NetPacket"},
  };
  for (const BadStream& c : cases) {
    SCOPED_TRACE(c.name);
    HallServer server;
    Recorder rec;
    TCPClientUtils client(Local(server.port()));
    client.InitSocket(rec.Inited(), rec.Data());
    auto conn = server.Accept();
    ASSERT_TRUE(conn);
    ASSERT_TRUE(rec.WaitInited(1));
    // In one write: a good frame, the bad bytes, another good frame.
    ASSERT_TRUE(conn->SendRaw(Join({Frame(good), c.bytes, Frame(good)})));
    EXPECT_TRUE(WaitError(c.logged)) << Errors();
    EXPECT_THAT(Errors(), HasSubstr("SocketReceive: "));
    EXPECT_TRUE(conn->WaitClosed(2000ms));
    client.SocketQuit();
    EXPECT_THAT(rec.messages(), ElementsAre(Encoded(good)));
  }
}

TEST_F(TcpClient, ConcurrentSendsKeepEveryFrameWhole) {
  HallServer server;
  Recorder rec;
  TCPClientUtils client(Local(server.port()));
  client.InitSocket(rec.Inited(), rec.Data());
  auto conn = server.Accept();
  ASSERT_TRUE(conn);
  ASSERT_TRUE(rec.WaitInited(1));

  // Large enough that the socket buffer fills and writes come out short.
  constexpr int kThreads = 4, kEach = 12;
  constexpr std::size_t kSize = 256 * 1024;
  std::atomic<int> failed{0};
  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t) {
    senders.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        std::string data(kSize, static_cast<char>('a' + t));
        data.replace(0, 8, std::to_string(10000000 + i));
        if (!client.SocketSend(MakePacket(Packet::ROOM, data))) ++failed;
      }
    });
  }
  std::vector<int> next(kThreads, 0);
  int frames = 0;
  for (; frames < kThreads * kEach; ++frames) {
    auto p = conn->ReadPacket(5000ms);
    if (!p) break;
    ASSERT_EQ(p->opdata().size(), kSize);
    const int t = p->opdata().back() - 'a';
    ASSERT_TRUE(t >= 0 && t < kThreads);
    ASSERT_EQ(p->opdata().find_first_not_of(static_cast<char>('a' + t), 8), std::string::npos);
    EXPECT_EQ(p->opdata().substr(0, 8), std::to_string(10000000 + next[t]++));
  }
  for (auto& s : senders) s.join();
  EXPECT_EQ(frames, kThreads * kEach);
  EXPECT_EQ(failed.load(), 0);
}

TEST_F(TcpClient, ASendThatCannotFinishClosesTheConnection) {
  HallServer server;
  Recorder rec;
  TCPClientSettings s = Local(server.port());
  s.sendTimeout = 200ms;
  TCPClientUtils client(s);
  client.InitSocket(rec.Inited(), rec.Data());
  auto conn = server.Accept();  // and never read
  ASSERT_TRUE(conn);
  ASSERT_TRUE(rec.WaitInited(1));

  const auto big = MakePacket(Packet::ROOM, std::string(3 * 1024 * 1024, 'z'));
  bool refused = false;
  for (int i = 0; i < 40 && !refused; ++i) refused = !client.SocketSend(big);
  ASSERT_TRUE(refused);
  EXPECT_THAT(Errors(), HasSubstr("could not be written within 200 ms"));
  // The cut stream is abandoned and a new connection made.
  ASSERT_TRUE(rec.WaitInited(2));
  EXPECT_THAT(rec.inited(), ElementsAre(true, true));
}

TEST_F(TcpClient, CallbacksMayQuitAndMayThrow) {
  HallServer server;
  {
    TCPClientUtils client(Local(server.port()));
    std::atomic<bool> called{false};
    client.InitSocket([&](bool) { called = true; client.SocketQuit(); }, nullptr);
    auto conn = server.Accept();
    ASSERT_TRUE(conn);
    EXPECT_TRUE(conn->WaitClosed(2000ms));
    EXPECT_TRUE(called);
  }  // joins the thread that quit itself
  {
    Recorder rec;
    TCPClientUtils client(Local(server.port()));
    int calls = 0;
    client.InitSocket(rec.Inited(), [&](Packet::ByteView m) {
      if (++calls == 1) throw std::runtime_error("boom");
      rec.Data()(m);
    });
    auto conn = server.Accept();
    ASSERT_TRUE(conn);
    ASSERT_TRUE(rec.WaitInited(1));
    const auto second = MakePacket(Packet::HALL, "second");
    ASSERT_TRUE(conn->SendRaw(Join({Frame(MakePacket(Packet::HALL, "first")), Frame(second)})));
    ASSERT_TRUE(rec.WaitMessages(1));
    EXPECT_THAT(rec.messages(), ElementsAre(Encoded(second)));
    EXPECT_THAT(Errors(), HasSubstr("the data callback failed: boom"));
  }
}

TEST_F(TcpClient, DefaultsComeFromGameConfigAndNamesResolve) {
  HallServer server;
  const std::string oldHost = GameConfig::TcpClient;
  const int oldPort = GameConfig::TcpPort;
  GameConfig::TcpClient = "localhost";
  GameConfig::TcpPort = server.port();
  Recorder rec;
  TCPClientUtils client;
  client.InitSocket(rec.Inited(), rec.Data());
  GameConfig::TcpClient = oldHost;
  GameConfig::TcpPort = oldPort;
  auto conn = server.Accept();
  ASSERT_TRUE(conn);
  ASSERT_TRUE(rec.WaitInited(1));
  EXPECT_THAT(rec.inited(), ElementsAre(true));
}

TEST_F(TcpClient, BadSettingsFailEachAttemptWithAReason) {
  struct Case {
    std::string host;
    int port;
    const char* reason;
  };
  const Case cases[] = {
      {"", 9000, "no host is configured"},
      {"127.0.0.1", 0, "port 0 is outside 1 to 65535"},
      {"127.0.0.1", 65536, "port 65536 is outside 1 to 65535"},
      {std::string("local\0host", 10), 9000, "NUL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    Recorder rec;
    TCPClientSettings s;
    s.host = c.host;
    s.port = c.port;
    s.maxFailedAttempts = 1;
    TCPClientUtils client(s);
    client.InitSocket(rec.Inited(), rec.Data());
    ASSERT_TRUE(rec.WaitInited(1));
    EXPECT_THAT(rec.inited(), ElementsAre(false));
    EXPECT_THAT(Errors(), HasSubstr(c.reason));
  }
}

TEST_F(TcpClient, ErrorMessageNamesLengthsAndOpCodesOnlyAndStaysBounded) {
  HallServer server;
  Recorder rec;
  TCPClientUtils client(Local(server.port()));
  client.InitSocket(rec.Inited(), rec.Data());
  auto conn = server.Accept();
  ASSERT_TRUE(conn);
  ASSERT_TRUE(rec.WaitInited(1));
  const auto secret = MakePacket(Packet::HALL, "session-token-SECRET");
  Packet::Bytes burst;
  for (int i = 0; i < 300; ++i) burst = Join({burst, Frame(secret)});
  ASSERT_TRUE(conn->SendRaw(burst));
  ASSERT_TRUE(rec.WaitMessages(300));

  const std::string text = TCPClientUtils::ErrorMessage();
  EXPECT_LE(text.size(), TCPClientUtils::kErrorMessageCapacity);
  EXPECT_EQ(text.rfind("\nrecv " + std::to_string(secret.ByteSizeLong()) + " bytes, op 1 HALL", 0), 0u) << text;
  EXPECT_EQ(text.find("SECRET"), std::string::npos);
  const Packet::Bytes enc = Encoded(secret);
  EXPECT_EQ(text.find(TCPClientUtils::bytestohexstring(enc, 6)), std::string::npos);

  // The screens may replace it.
  TCPClientUtils::SetErrorMessage("cleared");
  EXPECT_EQ(TCPClientUtils::ErrorMessage(), "cleared");
}

}  // namespace
