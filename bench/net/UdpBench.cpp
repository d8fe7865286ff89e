// The frame exchange's work per send tick and per arriving frame.
//
// Heartbeat: SendCommand with 24 unacknowledged operations (joystick moves,
// status words, some placements): the heartbeat built, the operations that
// fit chosen, the datagram encoded and queued to the socket of a live
// connection on 127.0.0.1 (drained by a reader thread). Receive: a datagram
// of one frame of six operations parsed and handled as the completion
// thread does (acknowledgement, frame queue, delay sample), then popped by
// the loop; over loopback, the same with the socket in between (the time
// from the server's send to the frame being in the queue).

#include <benchmark/benchmark.h>

#include <poll.h>

#include <atomic>
#include <thread>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/address_v4.hpp>
#include <asio/ip/udp.hpp>

#include "battle/GameData.h"
#include "battle/exchange/LocalPlayerLink.h"
#include "battle/exchange/PlacedCardData.h"
#include "battle/ports/LogTools.h"
#include "net/UDPManager.h"
#include "net/wire/Datagram.h"
#include "net/wire/Envelope.h"

namespace {

using namespace HotFix_Common;
using Endpoint = asio::ip::udp::endpoint;

class BenchPlayer final : public LocalPlayerLink {
 public:
  bool HasLivingHero() const override { return true; }
  std::int64_t GetStatus() const override { return status; }
  JoystickVector JoystickPosition() const override { return stick; }
  std::string GetData() const override { return {}; }
  std::int64_t status = 0;
  JoystickVector stick{};
};

// A server socket on 127.0.0.1; when draining, a reader thread throws away
// what comes (and the socket is not used for anything else).
class Sink {
 public:
  explicit Sink(bool drain) : m_socket(m_io, Endpoint(asio::ip::address_v4::loopback(), 0)) {
    m_socket.set_option(asio::socket_base::receive_buffer_size(1 << 22));
    if (!drain) return;
    m_reader = std::thread([this] {
      std::vector<std::uint8_t> buffer(64 * 1024);
      while (!m_stop.load()) {
        pollfd p{m_socket.native_handle(), POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        std::error_code ec;
        m_socket.receive(asio::buffer(buffer), 0, ec);
      }
    });
  }
  ~Sink() {
    m_stop = true;
    if (m_reader.joinable()) m_reader.join();
  }
  std::uint16_t Port() const { return m_socket.local_endpoint().port(); }
  asio::ip::udp::socket& Socket() { return m_socket; }

 private:
  asio::io_context m_io;
  asio::ip::udp::socket m_socket;
  std::atomic<bool> m_stop{false};
  std::thread m_reader;
};

std::shared_ptr<UDPManager> LiveExchange(std::uint16_t serverPort, BenchPlayer& player) {
  LogTools::SetErrorSink([](std::string_view) {});
  GameData::ResetForBattle();
  UDPManagerSettings settings;
  settings.host = "127.0.0.1";
  auto m = std::make_shared<UDPManager>(settings);
  Packet::GameMatchedPacket match;
  match.set_gameid(1234);
  match.set_ip("127.0.0.1");
  match.set_port(serverPort);
  m->SetGameMatchedPacket(match);
  m->Init(100001, nullptr);
  m->SetLocalPlayer(&player);
  GameData::g_uGameLogicFrame = 5000;
  return m;
}

void BM_Heartbeat24PendingOperations(benchmark::State& state) {
  Sink sink(true);
  BenchPlayer player;
  auto m = LiveExchange(sink.Port(), player);
  for (int i = 0; i < 24; ++i) {
    player.status = std::int64_t{1} << (i % 20);
    player.stick = {i % 2 ? -0.71f : 0.70f, i % 3 ? 0.70f : -0.71f};
    if (i % 8 == 0) m->SetPlacedCard(PlacedCardData(2, 100101, -40960 * 3, 40960 * 5));
    m->AddCommand();
  }
  if (m->UnacknowledgedCount() != 24) state.SkipWithError("expected 24 pending operations");
  for (auto _ : state) {
    m->SendCommand();
    // One send is in flight at a time; let the queue drain now and then so
    // that it does not grow without bound.
    if (m->Stats().heartbeatsSent % 64 == 0) {
      state.PauseTiming();
      while (m->IsConnected() && m->Stats().socket.sent + m->Stats().socket.notSent < m->Stats().heartbeatsSent)
        std::this_thread::yield();
      state.ResumeTiming();
    }
  }
  const auto s = m->Stats();
  state.counters["cut"] = static_cast<double>(s.heartbeatsCut);
  m->CloseUdpConnection();
  GameData::ResetForBattle();
}
BENCHMARK(BM_Heartbeat24PendingOperations);

// The same heartbeat without the socket: built, cut to fit, encoded.
void BM_HeartbeatBuildAndEncode(benchmark::State& state) {
  BenchPlayer player;
  LogTools::SetErrorSink([](std::string_view) {});
  GameData::ResetForBattle();
  UDPManager m;
  m.Init(100001, nullptr);
  m.SetLocalPlayer(&player);
  GameData::g_uGameLogicFrame = 5000;
  for (int i = 0; i < 24; ++i) {
    player.status = std::int64_t{1} << (i % 20);
    player.stick = {i % 2 ? -0.71f : 0.70f, i % 3 ? 0.70f : -0.71f};
    if (i % 8 == 0) m.SetPlacedCard(PlacedCardData(2, 100101, -40960 * 3, 40960 * 5));
    m.AddCommand();
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto heartbeat = m.BuildHeartbeat(1767225600000LL);
    auto datagram = Packet::EncodeDatagramToServer(1234, Packet::WrapUnchecked(Packet::GAME, heartbeat));
    bytes = datagram.value().size();
    benchmark::DoNotOptimize(datagram);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  GameData::ResetForBattle();
}
BENCHMARK(BM_HeartbeatBuildAndEncode);

// Datagrams from the server, each with the next frame number.
std::vector<Packet::DecodedPacket> Arrivals(std::size_t n) {
  std::vector<Packet::DecodedPacket> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    Packet::GamePacket p;
    p.set_ackpacketid(static_cast<int>(i));
    p.set_heartid(static_cast<int>(i));
    p.set_clientsendstamp(1767225600000LL);
    p.set_serverrecvstamp(1767225600031LL);
    p.set_serversendstamp(1767225600035LL);
    auto* frame = p.add_frames();
    frame->set_frame(static_cast<int>(i) + 1);
    for (int k = 0; k < 6; ++k) {
      auto* op = frame->add_ops();
      op->set_playerid(100000 + k);
      op->set_packetid(static_cast<int>(i));
      op->set_x(k % 2 ? -71 : 70);
      op->set_y(70);
    }
    const auto bytes = Packet::EncodeDatagramFromServer(Packet::WrapUnchecked(Packet::GAME, p)).value();
    out.push_back(Packet::DecodeDatagramFromServer(bytes).value());
  }
  return out;
}

void BM_ReceiveAndQueueOneFrame(benchmark::State& state) {
  constexpr std::size_t kBatch = 4096;
  std::vector<Packet::Bytes> datagrams;
  for (const auto& d : Arrivals(kBatch))
    datagrams.push_back(Packet::EncodeDatagramFromServer(d.envelope).value());
  LogTools::SetErrorSink([](std::string_view) {});
  GameData::ResetForBattle();
  UDPManager m;
  Packet::GameInitPacket setUp;
  std::size_t next = 0;
  for (auto _ : state) {
    if (next == kBatch) {
      state.PauseTiming();
      m.Init(100001, &setUp);  // frame numbers start over
      next = 0;
      state.ResumeTiming();
    }
    auto decoded = Packet::DecodeDatagramFromServer(datagrams[next++]);
    m.OnUDPClientReceiveData(decoded.value());
    auto frame = m.PopFirstPacket();
    benchmark::DoNotOptimize(frame);
  }
  GameData::ResetForBattle();
}
BENCHMARK(BM_ReceiveAndQueueOneFrame);

void BM_ReceiveOneFrameOverLoopback(benchmark::State& state) {
  Sink server(false);
  BenchPlayer player;
  auto m = LiveExchange(server.Port(), player);
  constexpr std::size_t kBatch = 4096;
  std::vector<Packet::Bytes> datagrams;
  for (const auto& d : Arrivals(kBatch))
    datagrams.push_back(Packet::EncodeDatagramFromServer(d.envelope).value());
  const Endpoint client(asio::ip::address_v4::loopback(), m->LocalPort());
  std::size_t next = 0;
  for (auto _ : state) {
    if (next == kBatch) {
      state.PauseTiming();
      Packet::GameInitPacket setUp;
      m->Init(100001, &setUp);  // keeps the connection; frame numbers start over
      m->SetLocalPlayer(&player);
      next = 0;
      state.ResumeTiming();
    }
    server.Socket().send_to(asio::buffer(datagrams[next++]), client);
    while (m->WaitingFrameCount() == 0) {
    }
    auto frame = m->PopFirstPacket();
    benchmark::DoNotOptimize(frame);
  }
  m->CloseUdpConnection();
  GameData::ResetForBattle();
}
BENCHMARK(BM_ReceiveOneFrameOverLoopback)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
