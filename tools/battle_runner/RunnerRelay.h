#pragma once
// The battle runner's way into a battle that a relay server plays the game
// server's part in: the steps the hall and loading screens take before the
// battle (match, connection, entry, set-up, loading, ready, start), then the
// battle on the UDP frame exchange.
//
// The runner's rendered frames are simulated time; the exchange's silence
// watch runs on that same time, so a run at --speed 10 sees ten seconds of
// silence in one real second, time-outs and reconnects included.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "battle/BattleSession.h"
#include "net/NetClock.h"
#include "net/UDPManager.h"
#include "tools/battle_runner/RunnerOptions.h"

namespace HotFix_Common {

// The relay did not let the battle start (no answer in time, a refused
// socket); the message says which step.
class RelayJoinError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RelayLink {
 public:
  // Real seconds the battle may go without a new frame before the run is
  // given up (a relay that is gone for good).
  static constexpr double kStallSeconds = 60.0;

  // Connects and waits for the set-up. Throws RelayJoinError.
  explicit RelayLink(const RunnerOptions& options);
  ~RelayLink();

  const Packet::GameInitPacket& SetUpPacket() const { return m_setUp; }
  // The session runs on this exchange, as this player, with the script's
  // operations of this player entering through the send ticks.
  void Configure(BattleSessionOptions& options, FrameScript script);
  // After the session's set-up: loading done, ready, and wait for the
  // start. Throws RelayJoinError.
  void AwaitStart();
  // One rendered frame of simulated time passed.
  void Advance(float renderSeconds);
  // Real time one rendered frame takes.
  std::chrono::duration<double> RealPeriod(double rate) const;
  // No new frame for kStallSeconds of real time.
  bool Stalled(int frame);
  void Close();
  UDPManager& Exchange() { return *m_exchange; }

 private:
  class SimulatedClock;
  class StartWatch;

  template <class Done, class Resend>
  void waitFor(const char* what, Done done, Resend resend);

  RunnerOptions m_options;
  std::shared_ptr<SimulatedClock> m_clock;
  std::shared_ptr<StartWatch> m_startWatch;
  std::shared_ptr<UDPManager> m_exchange;
  Packet::GameInitPacket m_setUp;
  int m_lastFrame = -1;
  std::chrono::steady_clock::time_point m_lastProgress{};
};

}  // namespace HotFix_Common
