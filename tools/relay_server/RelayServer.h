#pragma once
// The relay server: a stand-in for the game server's battle service, for
// tests and development. It listens on 127.0.0.1 only, plays one game
// (RelayGame), makes a frame every frame period once the game has started,
// and can make its links faulty (FaultInjector) or go silent for a while.
//
// All socket work and every change to the game runs on the relay's own
// completion thread; the accessors below may be called from any thread.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "battle/replay/ReplayFile.h"
#include "tools/relay_server/FaultInjector.h"
#include "tools/relay_server/RelayGame.h"

namespace HotFix_Common {

class IoThread;

struct RelayServerOptions {
  RelayGameSettings game;
  // 0: any free port.
  std::uint16_t port = 0;
  // Real time between two frames; the battle's frame length is 66.65 ms.
  int frameMs = 67;
  // Applied to every datagram in and every datagram out, each direction
  // with a generator of its own.
  FaultRates faults;
  // The frame log as a replay file: written once the frame limit is
  // reached, else when the relay stops.
  std::optional<std::filesystem::path> record;
  // The configuration the replay file names (the clients' server configuration).
  nlohmann::json serverConfig = nlohmann::json::object();
  // Once frame silenceAtFrame has been made, nothing is sent for silenceMs.
  int silenceAtFrame = 0;
  int silenceMs = 0;
  // Once frame straySetUpAtFrame has been made, every client gets set-up
  // messages no server sends mid-battle (its answer again, and the bare
  // bytes of an empty one), past the faults: a client must ignore them.
  int straySetUpAtFrame = 0;
};

struct RelayServerStats {
  std::uint64_t received = 0;
  std::uint64_t undecodable = 0;  // not a datagram to the server
  std::uint64_t sent = 0;
  std::uint64_t lost = 0;
  std::uint64_t duplicated = 0;
  std::uint64_t reordered = 0;
  std::uint64_t delayed = 0;
  std::uint64_t silenced = 0;     // not sent while silent
};

struct RelaySnapshot {
  bool started = false;
  int frames = 0;
  bool recorded = false;
  std::map<int, RelayClientState> clients;
  std::optional<Packet::GameResultPacket> finalResult;
  RelayGameStats game;
  RelayServerStats server;
};

class RelayServer {
 public:
  explicit RelayServer(RelayServerOptions options);
  ~RelayServer();
  RelayServer(const RelayServer&) = delete;
  RelayServer& operator=(const RelayServer&) = delete;

  // Binds 127.0.0.1 and starts; throws std::runtime_error when the port
  // cannot be had.
  void Start();
  // Stops (writing the frame log when asked and not written yet). Idempotent.
  void Stop();

  std::uint16_t Port() const;
  RelaySnapshot Snapshot() const;
  // The frame log as it stands.
  ReplayData FrameLog() const;
  // While set nothing is sent (the silence of a dead link).
  void SetSilent(bool silent);

 private:
  struct Impl;
  // The completion thread outlives nothing it runs handlers for: the
  // destructor stops the relay, then joins it.
  std::unique_ptr<IoThread> m_io;
  std::shared_ptr<Impl> m_impl;
  std::uint16_t m_port = 0;
};

}  // namespace HotFix_Common
