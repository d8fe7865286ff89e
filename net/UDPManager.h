#pragma once
// The battle's frame exchange with the game server: LocalFrameExchange with
// a socket.
//
// Everything that needs no socket (the operation caches, the frame queue,
// the heartbeat's contents, the end-of-battle steps, the handling of what
// arrives) is the local exchange's; this class adds the match, the
// connection (a new UDPClientUtils for every connection and reconnect), the
// sends, the silence watch with its reconnect, and the calls the script
// screens make.
//
// Threads: the main thread calls everything here. The socket's completion
// thread delivers datagrams to OnUDPClientReceiveData, which touches only
// the queue (under the exchange's lock), the receive stamp (atomic) and the
// main-thread mailbox: notifications and everything the battle or the
// screens read are handed to the main thread, applied at its next
// DispatchToMainThread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <google/protobuf/message_lite.h>

#include "battle/exchange/LocalFrameExchange.h"
#include "net/IoThread.h"
#include "net/NetClock.h"
#include "net/RateLimitedLog.h"
#include "net/UDPClientUtils.h"
#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

struct UDPManagerSettings {
  // Monotonic time for the silence watch, wall-clock time for the stamps;
  // the system clocks when none.
  std::shared_ptr<const NetClock> clock;
  // Whether the device reaches a local network or carrier data; a reconnect
  // waits while it does not. Always reachable when none.
  std::function<bool()> networkReachable;
  // The game server host (GameConfig::TcpClient when none).
  std::optional<std::string> host;
};

struct UDPManagerStats {
  std::uint64_t reconnects = 0;
  std::uint64_t heartbeatsSent = 0;
  // Heartbeats that carried fewer unacknowledged operations than were
  // waiting (at most 24), because more would not fit a datagram.
  std::uint64_t heartbeatsCut = 0;
  // Frame packets refused whole for a frame number outside the window.
  std::uint64_t refused = 0;
  UDPClientStats socket;  // of the current connection
};

class UDPManager : public LocalFrameExchange {
 public:
  // Silence longer than this (ms) counts as a lost connection.
  static constexpr std::int64_t kSilenceMs = 5000;
  // Seconds of silence between two reconnects.
  static constexpr float kReconnectSeconds = 15.0f;

  explicit UDPManager(UDPManagerSettings settings = {});
  ~UDPManager() override;

  // The single instance of the application, made on first use; a test may
  // drop it (the next call makes a new one).
  static std::shared_ptr<UDPManager> Instance();
  static void ResetInstance();

  // --- the match (set by the script screens before Init) ---
  void SetGameMatchedPacket(std::optional<Packet::GameMatchedPacket> match);
  std::optional<Packet::GameMatchedPacket> GameMatchedPacket() const;

  // Resets for a new battle (LocalFrameExchange::Init) and, with a match
  // whose ip is set, a player id other than 0 and no set-up packet given,
  // opens the connection. Throws UdpClientError when the socket cannot be
  // set up; the exchange is then reset but has no connection.
  void Init(int playerId, const Packet::GameInitPacket* gameInitPacket) override;

  void SendCommand() override;
  void OnUDPUpdate(float frameSeconds) override;

  // --- the script screens' calls ---
  // Wraps and sends any message under any op code; false when there is no
  // connected socket or the datagram would be too long.
  bool SendData(const google::protobuf::MessageLite& message, Packet::OpCode opCode);
  // A signal without a payload.
  bool SendData(Packet::OpCode opCode);
  void CloseUdpConnection();
  std::optional<Packet::GameResultPacket::PlayerScorePacket> GetPlayerScore(int playerId) const;
  bool IsConnected() const;

  // --- state, for the HUD and tests ---
  float ReconnectTime() const { return m_fReconnectTime; }
  // The monotonic time of the last datagram; none before the first.
  std::optional<std::int64_t> LastReceiveMs() const;
  UDPManagerStats Stats() const;
  // The current connection's local port (0 without one).
  std::uint16_t LocalPort() const;

  // The socket's data callback (the completion thread).
  void OnUDPClientReceiveData(const Packet::DecodedPacket& packet);

 protected:
  bool HasMatch() const override;
  int MatchGameId() const override;
  void SendGameToEnd() override;
  void SendGameToExit() override;
  void SendResult() override;
  void GameEndConfirm() override;
  void ClearMatch() override;

 private:
  void OnUDPClientInited();
  void OnUDPClientReconnected();
  void UDPReconnect();
  // Replaces the connection with a new one; throws UdpClientError.
  void connect(bool reconnect);
  void disconnect();
  std::shared_ptr<UDPClientUtils> client() const;
  void notify(const std::string& name);
  void sendEndPacket(Packet::OpCode opCode);

  UDPManagerSettings m_settings;
  std::shared_ptr<const NetClock> m_clock;

  mutable std::mutex m_matchLock;
  std::optional<Packet::GameMatchedPacket> g_gameMatchedPacket;

  // Declared before the client: the completion thread is joined only after
  // the client has been closed.
  IoThread m_io;
  mutable std::mutex m_clientLock;
  std::shared_ptr<UDPClientUtils> m_UDPClientUtils;

  // Seconds of silence counted since the last reconnect; 100 at first, so
  // the first silence of the application reconnects at once.
  float m_fReconnectTime = 100.0f;
  // Monotonic ms of the last datagram; kNever before the first.
  static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min();
  std::atomic<std::int64_t> m_lLastUDPReceiveStamp{kNever};

  std::atomic<std::uint64_t> m_reconnects{0};
  std::atomic<std::uint64_t> m_heartbeatsSent{0};
  std::atomic<std::uint64_t> m_heartbeatsCut{0};
  std::atomic<std::uint64_t> m_refused{0};
  RateLimitedLog m_refusedLog;
};

}  // namespace HotFix_Common
