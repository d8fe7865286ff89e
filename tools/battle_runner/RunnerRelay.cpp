/*
 * Joins a relay's battle and ties a local session to it. The constructor opens the exchange and
 * repeats the entry packet until a set-up arrives, Configure puts the exchange and the start watch
 * into the session's options, and AwaitStart repeats the loaded and ready packets until the watch
 * has seen the start. Configure has to come before AwaitStart, because the watch is reached only
 * through the services installed there. Two times run side by side: the exchange gets the
 * simulated clock that Advance moves, while join limits and the stall test use the real steady
 * clock.
 */
#include "tools/battle_runner/RunnerRelay.h"

#include <cmath>
#include <sstream>
#include <thread>
#include <utility>

#include "battle/ports/BattleServices.h"
#include "battle/ports/Notifications.h"

namespace HotFix_Common {
namespace {

// How often a step before the battle is repeated while its answer is
// missing (the datagram or the answer may be lost).
constexpr auto kResendEvery = std::chrono::milliseconds(200);

}  // namespace

// Monotonic time is the runner's rendered time; wall-clock time is real.
class RelayLink::SimulatedClock final : public NetClock {
 public:
  std::int64_t MonotonicMs() const override { return m_ms.load(std::memory_order_acquire); }
  std::int64_t UtcMs() const override { return NetClock::System()->UtcMs(); }
  void Advance(float seconds) {
    // The sum stays in double seconds and is rounded only when published, so rounding errors do
    // not pile up: 60 frames of 1/60 s give 1000 ms, where adding a rounded 17 ms each time would
    // give 1020.
    m_seconds += static_cast<double>(seconds);
    m_ms.store(std::llround(m_seconds * 1000.0), std::memory_order_release);
  }

 private:
  double m_seconds = 0;  // main thread only
  std::atomic<std::int64_t> m_ms{0};
};

// The screens' notifications, headless, except that the start is noticed.
class RelayLink::StartWatch final : public Notifications {
 public:
  void SendNotification(const std::string& name, const std::any&) override {
    if (name == "GAME_START") m_started.store(true, std::memory_order_release);
  }
  bool HasMediator(const std::string&) const override { return false; }
  bool Started() const { return m_started.load(std::memory_order_acquire); }

 private:
  std::atomic<bool> m_started{false};
};

// Runs on the calling thread and returns once done() holds. done() is tested right after the
// dispatch and before the time limit, so an answer taken in on the last pass still counts.
// nextResend begins at the start time, which makes the first pass send at once.
template <class Done, class Resend>
void RelayLink::waitFor(const char* what, Done done, Resend resend) {
  const auto start = std::chrono::steady_clock::now();
  auto nextResend = start;
  for (;;) {
    m_exchange->DispatchToMainThread();
    if (done()) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - start > std::chrono::duration<double>(m_options.joinTimeout)) {
      std::ostringstream bound;
      bound << m_options.joinTimeout;
      throw RelayJoinError("the relay at " + *m_options.relayHost + ":" + std::to_string(m_options.relayPort) +
                           " sent no " + what + " within " + bound.str() + " s");
    }
    if (now >= nextResend) {
      resend();
      nextResend = now + kResendEvery;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

RelayLink::RelayLink(const RunnerOptions& options)
    : m_options(options), m_clock(std::make_shared<SimulatedClock>()), m_startWatch(std::make_shared<StartWatch>()) {
  UDPManagerSettings settings;
  settings.clock = m_clock;
  settings.host = *options.relayHost;
  m_exchange = std::make_shared<UDPManager>(std::move(settings));

  Packet::GameMatchedPacket match;
  match.set_gameid(*options.gameId);
  match.set_ip(*options.relayHost);
  match.set_port(options.relayPort);
  m_exchange->SetGameMatchedPacket(match);
  // A refused socket is turned into RelayJoinError, the same type a missing answer gives, with the
  // relay's host and port in front.
  try {
    m_exchange->Init(*options.playerId, nullptr);
  } catch (const UdpClientError& e) {
    throw RelayJoinError(*options.relayHost + ":" + std::to_string(options.relayPort) + ": " + e.what());
  }

  Packet::GameEnterPacket enter;
  enter.set_gameid(*options.gameId);
  enter.set_playerid(*options.playerId);
  // The set-up counts as arrived once it lists a player; an empty packet keeps the wait going
  // until joinTimeout.
  waitFor(
      "set-up", [&] { return m_exchange->gameInitPacket().players_size() > 0; },
      [&] { m_exchange->SendData(enter, Packet::GAME_ENTER); });
  m_setUp = m_exchange->gameInitPacket();
  bool seated = false;
  // One matching seat is enough. A seat with this player id but aiopen 1 belongs to a computer
  // player and does not count.
  for (const auto& player : m_setUp.players()) seated |= player.playerid() == *options.playerId && player.aiopen() != 1;
  if (!seated)
    throw RelayJoinError("player " + std::to_string(*options.playerId) + " has no seat of a person in the relay's game");
}

RelayLink::~RelayLink() { Close(); }

void RelayLink::Configure(BattleSessionOptions& options, FrameScript script) {
  options.exchange = m_exchange;
  options.localPlayerId = *m_options.playerId;
  BattleServices services = BattleServices::Headless();
  services.notifications = m_startWatch;
  // The services are replaced as a whole, so anything the caller put there earlier is lost.
  options.services = std::move(services);
  // A person's client sends what it does; the script stands in for the
  // person, so its operations go up through the send ticks, as integers.
  options.script = std::move(script);
  options.scriptAsInput = true;
}

void RelayLink::AwaitStart() {
  Packet::PlayerInitPacket loaded;
  loaded.set_gameid(*m_options.gameId);
  loaded.set_playerid(*m_options.playerId);
  loaded.set_progress(100);
  Packet::GameEnterPacket ready;
  ready.set_gameid(*m_options.gameId);
  ready.set_playerid(*m_options.playerId);
  // Both packets go out again on each resend, since nothing here tells which of the two was lost.
  waitFor(
      "start", [&] { return m_startWatch->Started(); },
      [&] {
        m_exchange->SendData(loaded, Packet::GAME_INIT);
        m_exchange->SendData(ready, Packet::GAME_PREPARED);
      });
  // Stall time counts from the start of the battle. Without this, a first Stalled call with frame
  // -1, the initial m_lastFrame, would measure from the clock's epoch and report a stall.
  m_lastProgress = std::chrono::steady_clock::now();
}

void RelayLink::Advance(float renderSeconds) { m_clock->Advance(renderSeconds); }

std::chrono::duration<double> RelayLink::RealPeriod(double rate) const {
  // At rate 60 and speed 2 a frame takes 1/120 s, about 8.3 ms. Both factors must be above 0.
  return std::chrono::duration<double>(1.0 / (rate * m_options.speed));
}

// Call it regularly with the current frame number: a different number, higher or lower, restarts
// the count, and only an unchanged one can report a stall.
bool RelayLink::Stalled(int frame) {
  const auto now = std::chrono::steady_clock::now();
  if (frame != m_lastFrame) {
    m_lastFrame = frame;
    m_lastProgress = now;
    return false;
  }
  return now - m_lastProgress > std::chrono::duration<double>(kStallSeconds);
}

void RelayLink::Close() {
  if (m_exchange) m_exchange->CloseUdpConnection();
}

}  // namespace HotFix_Common
