/*
 * Carries UDP datagrams between battle clients and one RelayGame, with configurable faults on the
 * links. An incoming datagram passes through arrive, throughFaults, deliver and process into the
 * game; packets the game returns, from a datagram or a frame tick, pass through send,
 * throughFaults, deliver and transmit to the socket. Handlers share the game and counters under
 * one mutex with Snapshot, FrameLog and SetSilent, which other threads may call. Start binds
 * before it posts the first receive and tick; Stop posts the shutdown to the same thread and waits
 * for it.
 */
#include "tools/relay_server/RelayServer.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <utility>

#include <asio/ip/address_v4.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include "battle/ports/LogTools.h"
#include "net/IoThread.h"
#include "net/wire/Datagram.h"

namespace HotFix_Common {
namespace {

std::int64_t utcNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The other direction draws from its own generator, so that traffic one way
// does not change the faults of the other.
FaultRates otherDirection(FaultRates rates) {
  // Unsigned arithmetic, so a large seed simply wraps. The added constant matters for seed 0,
  // which the multiplication alone would leave at 0, equal to the incoming link's seed.
  rates.seed = rates.seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
  return rates;
}

}  // namespace

// Each pending receive or timer handler captures shared_from_this, which keeps this object alive
// until the handler has run. The helpers from arrive down to transmit expect the mutex to be held
// and must not lock it: std::mutex is not recursive and they call one another.
struct RelayServer::Impl : std::enable_shared_from_this<Impl> {
  using Endpoint = asio::ip::udp::endpoint;
  using Clock = std::chrono::steady_clock;

  // Members are initialised in declaration order, so options and io must stay declared ahead of
  // the socket, timer, game and injectors that read them. The 65536-byte buffer exceeds the
  // largest UDP payload over IPv4, 65507 bytes, so no datagram is cut short.
  Impl(RelayServerOptions o, std::shared_ptr<asio::io_context> context)
      : options(std::move(o)),
        io(std::move(context)),
        socket(*io),
        tickTimer(*io),
        game(options.game),
        faultsIn(options.faults),
        faultsOut(otherDirection(options.faults)),
        buffer(64 * 1024) {}

  // --- receiving ---
  void startReceive() {
    socket.async_receive_from(asio::buffer(buffer), from,
                              [self = shared_from_this()](const std::error_code& ec, std::size_t n) {
                                self->onReceive(ec, n);
                              });
  }

  void onReceive(const std::error_code& ec, std::size_t n) {
    if (stopped) return;
    if (ec == asio::error::operation_aborted) return;
    if (!ec) {
      Packet::Bytes datagram(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
      std::lock_guard lock(mutex);
      ++stats.received;
      arrive(from, std::move(datagram));
    }
    // Requested only after the datagram has been copied out and handled, so one receive is
    // outstanding at a time and buffer and from are not overwritten while in use.
    startReceive();
  }

  // A datagram in, through the faults of the incoming link.
  void arrive(const Endpoint& source, Packet::Bytes datagram) {
    throughFaults(faultsIn.Decide(), source, datagram, true);
  }

  // One datagram through the faults of its direction: lost, copied, delayed,
  // held back to change places with the next one on its link, or passed on.
  void throughFaults(const FaultDecision& d, const Endpoint& link, const Packet::Bytes& bytes, bool incoming) {
    if (d.lost) {
      ++stats.lost;
      return;
    }
    if (d.copies > 1) ++stats.duplicated;
    HeldMap& held = incoming ? heldIn : heldOut;
    // Delay takes precedence over reordering, and a delayed copy leaves a held datagram waiting.
    // With A held and B passing on the same link in two plain copies, the order delivered is B, A,
    // B. Two reordered copies go through hold in turn: the second pushes out the first and then
    // waits itself.
    for (int i = 0; i < d.copies; ++i) {
      if (d.delayMs > 0) {
        ++stats.delayed;
        later(d.delayMs, [link, bytes, incoming](Impl& self) { self.deliver(link, bytes, incoming); });
      } else if (d.reordered) {
        ++stats.reordered;
        hold(held, link, bytes, incoming);
      } else {
        deliver(link, bytes, incoming);
        releaseHeld(held, link, incoming);
      }
    }
  }

  // Past the faults: an incoming datagram is processed, an outgoing one sent.
  void deliver(const Endpoint& link, const Packet::Bytes& bytes, bool incoming) {
    if (incoming)
      process(link, bytes);
    else
      transmit(link, bytes);
  }

  void process(const Endpoint& source, const Packet::Bytes& datagram) {
    auto decoded = Packet::DecodeDatagramToServer(Packet::ByteView(datagram.data(), datagram.size()));
    if (!decoded) {
      ++stats.undecodable;
      return;
    }
    const std::int64_t now = utcNowMs();
    for (auto& out : game.OnDatagram(decoded.value(), source, now)) send(out.to, out.packet);
  }

  // --- sending ---
  bool silentNow() const { return silent || (silentUntil && Clock::now() < *silentUntil); }

  void send(const Endpoint& to, const Packet::NetPacket& packet) {
    auto encoded = Packet::EncodeDatagramFromServer(packet);
    if (!encoded) {
      LogTools::LogError("relay: not sent: " + encoded.error().message);
      return;
    }
    throughFaults(faultsOut.Decide(), to, encoded.value(), false);
  }

  void transmit(const Endpoint& to, const Packet::Bytes& bytes) {
    // Checked at the moment of sending, not when the packet is made, so a held or delayed datagram
    // that comes due during a silence is dropped too, and one that comes due later goes out.
    if (silentNow()) {
      ++stats.silenced;
      return;
    }
    std::error_code ec;
    socket.send_to(asio::buffer(bytes), to, 0, ec);
    if (!ec) ++stats.sent;
  }

  // --- held and delayed datagrams ---
  struct Held {
    Packet::Bytes bytes;
    std::shared_ptr<asio::steady_timer> timer;
  };
  using HeldMap = std::map<Endpoint, Held>;

  void hold(HeldMap& held, const Endpoint& link, Packet::Bytes bytes, bool incoming) {
    // One waits per link: an earlier one goes now, before the new one.
    releaseHeld(held, link, incoming);
    auto timer = std::make_shared<asio::steady_timer>(*io);
    timer->expires_after(std::chrono::milliseconds(options.faults.reorderHoldMs));
    // Leaves when a later datagram on its link is passed on or held, or after reorderHoldMs,
    // whichever comes first; without the timer the last datagram of a burst could wait for good.
    held[link] = Held{std::move(bytes), timer};
    timer->async_wait([self = shared_from_this(), link, incoming, timer](const std::error_code& ec) {
      if (ec) return;
      std::lock_guard lock(self->mutex);
      if (self->stopped) return;
      HeldMap& map = incoming ? self->heldIn : self->heldOut;
      const auto it = map.find(link);
      // Cancelling cannot recall a handler already queued as successful. Comparing timers keeps
      // such a stale handler from releasing a newer datagram held on the same link.
      if (it != map.end() && it->second.timer == timer) self->releaseHeld(map, link, incoming);
    });
  }

  void releaseHeld(HeldMap& held, const Endpoint& link, bool incoming) {
    const auto it = held.find(link);
    if (it == held.end()) return;
    Held h = std::move(it->second);
    held.erase(it);
    h.timer->cancel();
    deliver(link, h.bytes, incoming);
  }

  // Runs work under the lock after ms milliseconds, unless the relay has stopped. The handler owns
  // the timer; the list holds weak pointers, and expired ones are swept out once it grows past
  // 256.
  template <class F>
  void later(int ms, F work) {
    auto timer = std::make_shared<asio::steady_timer>(*io);
    timer->expires_after(std::chrono::milliseconds(ms));
    // Kept so that a stop cancels it: its handler holds the relay.
    if (delayed.size() > 256)
      delayed.erase(std::remove_if(delayed.begin(), delayed.end(), [](const auto& t) { return t.expired(); }),
                    delayed.end());
    delayed.push_back(timer);
    timer->async_wait([self = shared_from_this(), timer, work = std::move(work)](const std::error_code& ec) {
      if (ec) return;
      std::lock_guard lock(self->mutex);
      if (!self->stopped) work(*self);
    });
  }

  // --- frames ---
  void scheduleTick() {
    // Steps from the previous due time, not from now: with 67 ms frames, a tick due at 67 that
    // runs at 80 is followed by one due at 134.
    nextTick += std::chrono::milliseconds(options.frameMs);
    tickTimer.expires_at(nextTick);
    tickTimer.async_wait([self = shared_from_this()](const std::error_code& ec) {
      if (ec) return;
      self->onTick();
    });
  }

  void onTick() {
    {
      std::lock_guard lock(mutex);
      if (stopped) return;
      // A tick need not make a frame, so the counts before and after are compared; otherwise the
      // silence and the stray set-ups would trigger again on every tick while the count stands
      // still.
      const std::size_t before = game.Frames().size();
      auto out = game.Tick();
      const int frames = static_cast<int>(game.Frames().size());
      // Decided before the sends below, so the silence already covers the packets of that frame.
      if (frames != static_cast<int>(before) && options.silenceAtFrame > 0 && frames == options.silenceAtFrame &&
          options.silenceMs > 0)
        silentUntil = Clock::now() + std::chrono::milliseconds(options.silenceMs);
      for (auto& o : out) send(o.to, o.packet);
      if (frames != static_cast<int>(before) && frames == options.straySetUpAtFrame) sendStraySetUps();
      if (game.FrameLimitReached()) writeRecord();
    }
    // A tick that comes late does not make the next ones late too; ticks
    // missed entirely are made up at once, as a server catching up would.
    scheduleTick();
  }

  void sendStraySetUps() {
    const auto answer = Packet::EncodeDatagramFromServer(game.SetUpAnswer());
    const Packet::Bytes empty = {0x08, 0x04};  // op code GAME_INIT, no body
    for (const auto& [id, client] : game.Clients()) {
      if (answer) transmit(client.endpoint, answer.value());
      transmit(client.endpoint, empty);
    }
  }

  void writeRecord() {
    // Both the tick at the frame limit and shutdown come here; the flag lets only the first of
    // them write.
    if (!options.record || recorded) return;
    recorded = true;
    try {
      WriteReplayFile(*options.record, frameLog());
    } catch (const std::exception& e) {
      LogTools::LogError(std::string("relay: ") + e.what());
    }
  }

  ReplayData frameLog() const {
    ReplayData data;
    data.packet = game.FrameLog();
    data.serverConfig = options.serverConfig;
    return data;
  }

  // Pending handlers then either complete with an abort error or find stopped set, and let go of
  // their share of this object. Datagrams still held or delayed are discarded, not delivered. A
  // second call returns at the first check.
  void shutdown() {
    std::lock_guard lock(mutex);
    if (stopped) return;
    writeRecord();
    stopped = true;
    std::error_code ignored;
    tickTimer.cancel();
    for (auto& [link, h] : heldIn) h.timer->cancel();
    for (auto& [link, h] : heldOut) h.timer->cancel();
    heldIn.clear();
    heldOut.clear();
    for (auto& t : delayed)
      if (auto timer = t.lock()) timer->cancel();
    delayed.clear();
    socket.close(ignored);
  }

  RelayServerOptions options;
  std::shared_ptr<asio::io_context> io;
  asio::ip::udp::socket socket;
  asio::steady_timer tickTimer;
  Clock::time_point nextTick{};

  // Guards everything below against the accessors.
  mutable std::mutex mutex;
  RelayGame game;
  FaultInjector faultsIn;
  FaultInjector faultsOut;
  HeldMap heldIn;
  HeldMap heldOut;
  std::vector<std::weak_ptr<asio::steady_timer>> delayed;
  RelayServerStats stats;
  bool silent = false;
  std::optional<Clock::time_point> silentUntil;
  bool recorded = false;
  bool stopped = false;

  std::vector<std::uint8_t> buffer;
  Endpoint from;
};

RelayServer::RelayServer(RelayServerOptions options) : m_io(std::make_unique<IoThread>()) {
  // Checked before Impl exists: a period of 0 would leave nextTick standing still and the timer
  // firing without pause.
  if (options.frameMs < 1) throw std::invalid_argument("relay: the frame period must be at least 1 ms");
  m_impl = std::make_shared<Impl>(std::move(options), m_io->Context());
}

RelayServer::~RelayServer() {
  Stop();
  // Joins the completion thread once the cancelled handlers have run.
  m_io.reset();
}

void RelayServer::Start() {
  Impl& impl = *m_impl;
  const asio::ip::udp::endpoint local(asio::ip::address_v4::loopback(), impl.options.port);
  std::error_code ec;
  impl.socket.open(local.protocol(), ec);
  if (!ec) impl.socket.bind(local, ec);
  if (ec) {
    std::error_code ignored;
    impl.socket.close(ignored);
    throw std::runtime_error("relay: cannot listen on 127.0.0.1:" + std::to_string(impl.options.port) + ": " +
                             ec.message());
  }
  impl.socket.set_option(asio::socket_base::receive_buffer_size(1 << 20), ec);
  impl.socket.set_option(asio::socket_base::send_buffer_size(1 << 20), ec);
  // Read back from the socket, because port 0 lets the system choose one.
  m_port = impl.socket.local_endpoint(ec).port();
  impl.nextTick = Impl::Clock::now();
  asio::post(*impl.io, [self = m_impl] {
    self->startReceive();
    self->scheduleTick();
  });
}

void RelayServer::Stop() {
  if (!m_impl) return;
  // On the relay's thread, so no handler is half way through a change.
  auto done = std::make_shared<std::promise<void>>();
  auto finished = done->get_future();
  // The handler owns a share of the promise, because it may still run after the wait below has
  // timed out and this function has returned.
  asio::post(*m_impl->io, [self = m_impl, done] {
    self->shutdown();
    done->set_value();
  });
  if (finished.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
    LogTools::LogError("relay: the completion thread did not stop in time");
}

std::uint16_t RelayServer::Port() const { return m_port; }

// Copied under one lock, so the counts, clients and result belong to the same moment.
RelaySnapshot RelayServer::Snapshot() const {
  std::lock_guard lock(m_impl->mutex);
  RelaySnapshot s;
  s.started = m_impl->game.Started();
  s.frames = static_cast<int>(m_impl->game.Frames().size());
  s.recorded = m_impl->recorded;
  s.clients = m_impl->game.Clients();
  s.finalResult = m_impl->game.FinalResult();
  s.game = m_impl->game.Stats();
  s.server = m_impl->stats;
  return s;
}

ReplayData RelayServer::FrameLog() const {
  std::lock_guard lock(m_impl->mutex);
  return m_impl->frameLog();
}

void RelayServer::SetSilent(bool silent) {
  std::lock_guard lock(m_impl->mutex);
  m_impl->silent = silent;
}

}  // namespace HotFix_Common
