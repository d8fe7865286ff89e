/*
 * Connects the frame exchange to the game server through one UDPClientUtils at a time. connect
 * replaces the client, and the SendData overloads send through whichever one is current. Incoming
 * packets reach OnUDPClientReceiveData on the completion thread, which stamps the time and passes
 * the payload to the exchange or, for the screens, to the mailbox. OnUDPUpdate compares that stamp
 * with the clock and reconnects after a long enough silence. The match and the client pointer each
 * have their own lock, released before any call into the client.
 */
#include "net/UDPManager.h"

#include <algorithm>
#include <any>
#include <array>
#include <utility>
#include <variant>

#include "battle/GameData.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/GameConfig.h"
#include "battle/ports/LogTools.h"
#include "net/wire/Envelope.h"
#include "net/wire/WireLimits.h"

namespace HotFix_Common {
namespace {

// The loading screens that may show every player's progress, in the order
// they are asked; the first registered one gets it.
constexpr std::array<const char*, 4> kLoadMediators = {"Battle1V1LoadMediator", "BattleLoadMediator",
                                                       "Battle3V3LoadMediator", "Battle2V2LoadMediator"};

std::mutex g_instanceLock;
std::shared_ptr<UDPManager> g_instance;

}  // namespace

// The clock is taken from the stored settings, as the parameter has been moved from; without one
// the system clock is used.
UDPManager::UDPManager(UDPManagerSettings settings)
    : m_settings(std::move(settings)), m_clock(m_settings.clock ? m_settings.clock : NetClock::System()) {}

UDPManager::~UDPManager() {
  // No data callback runs once the socket is disconnected, so nothing of
  // this object is touched from the completion thread afterwards.
  disconnect();
}

std::shared_ptr<UDPManager> UDPManager::Instance() {
  std::lock_guard lock(g_instanceLock);
  if (!g_instance) g_instance = std::make_shared<UDPManager>();
  return g_instance;
}

void UDPManager::ResetInstance() {
  std::shared_ptr<UDPManager> old;
  {
    // Only the swap happens under the lock. If this was the last share, the destructor runs after
    // the lock is released; it may wait for a data callback, which could itself be waiting in
    // Instance.
    std::lock_guard lock(g_instanceLock);
    old.swap(g_instance);
  }
}

void UDPManager::SetGameMatchedPacket(std::optional<Packet::GameMatchedPacket> match) {
  std::lock_guard lock(m_matchLock);
  g_gameMatchedPacket = std::move(match);
}

// Hands out a copy, so the caller can read it without the lock while another thread sets or clears
// the match.
std::optional<Packet::GameMatchedPacket> UDPManager::GameMatchedPacket() const {
  std::lock_guard lock(m_matchLock);
  return g_gameMatchedPacket;
}

bool UDPManager::HasMatch() const {
  std::lock_guard lock(m_matchLock);
  return g_gameMatchedPacket.has_value();
}

// Without a match the id is 0.
int UDPManager::MatchGameId() const {
  std::lock_guard lock(m_matchLock);
  return g_gameMatchedPacket ? g_gameMatchedPacket->gameid() : 0;
}

void UDPManager::ClearMatch() {
  std::lock_guard lock(m_matchLock);
  g_gameMatchedPacket.reset();
}

void UDPManager::Init(int playerId, const Packet::GameInitPacket* gameInitPacket) {
  LocalFrameExchange::Init(playerId, gameInitPacket);
  // Cleared before connecting, so a new battle is not judged by a packet from the one before.
  m_lLastUDPReceiveStamp.store(kNever, std::memory_order_release);
  // A replay, or a battle from a given set-up, has no connection to open.
  if (playerId == 0 || gameInitPacket) return;
  const auto match = GameMatchedPacket();
  // The match's address is not what gets dialled, yet an empty one means no connection is opened.
  if (!match || match->ip().empty()) return;
  // A UdpClientError from here leaves Init, whereas UDPReconnect catches it.
  connect(false);
}

// The returned share keeps the client alive for the caller even if another thread swaps it out
// meanwhile.
std::shared_ptr<UDPClientUtils> UDPManager::client() const {
  std::lock_guard lock(m_clientLock);
  return m_UDPClientUtils;
}

void UDPManager::disconnect() {
  std::shared_ptr<UDPClientUtils> old;
  {
    std::lock_guard lock(m_clientLock);
    old.swap(m_UDPClientUtils);
  }
  // Called without m_clientLock: Disconnect can wait for a running data callback, and one that
  // sends needs that lock in client().
  if (old) old->Disconnect();
}

void UDPManager::connect(bool reconnect) {
  const auto match = GameMatchedPacket();
  if (!match) return;
  UDPClientTarget target;
  // The host in the settings, when given, goes before the configured one.
  target.host = m_settings.host ? *m_settings.host : GameConfig::TcpClient;
  target.port = match->port();
  target.gameId = match->gameid();
  target.matchedIp = match->ip();

  // One socket per connection: the old one goes first.
  disconnect();
  auto fresh = UDPClientUtils::Create(m_io.Context());
  {
    std::lock_guard lock(m_clientLock);
    // Published before InitSocket because the reconnect callback runs inside it and sends through
    // client(); it would find no client otherwise.
    m_UDPClientUtils = fresh;
  }
  try {
    auto onInited = reconnect ? UDPClientUtils::OnUDPInitedDelegate([this] { OnUDPClientReconnected(); })
                              : UDPClientUtils::OnUDPInitedDelegate([this] { OnUDPClientInited(); });
    fresh->InitSocket(target, std::move(onInited),
                      [this](const Packet::DecodedPacket& packet) { OnUDPClientReceiveData(packet); });
  } catch (...) {
    std::lock_guard lock(m_clientLock);
    // Withdraws only its own client, as another thread may have put a different one in place
    // since.
    if (m_UDPClientUtils == fresh) m_UDPClientUtils.reset();
    throw;
  }
}

void UDPManager::CloseUdpConnection() { disconnect(); }

bool UDPManager::IsConnected() const {
  const auto c = client();
  return c && c->IsConnected();
}

std::uint16_t UDPManager::LocalPort() const {
  const auto c = client();
  return c ? c->LocalPort() : 0;
}

// True means queued on a connected client, not that the datagram was sent or arrived.
bool UDPManager::SendData(const google::protobuf::MessageLite& message, Packet::OpCode opCode) {
  const auto c = client();
  if (!c || !c->IsConnected()) return false;
  return c->SocketSend(Packet::WrapUnchecked(opCode, message));
}

// For messages that are an op code alone, with no payload.
bool UDPManager::SendData(Packet::OpCode opCode) {
  const auto c = client();
  if (!c || !c->IsConnected()) return false;
  Packet::NetPacket packet;
  packet.set_opcode(opCode);
  return c->SocketSend(packet);
}

void UDPManager::SendCommand() {
  if (!HasMatch()) return;
  // The most this heartbeat could carry, taken before it is built. With 3 operations waiting and 2
  // in the packet, 2 < 3 counts as cut; operations beyond kMaxOpsPerHeartbeat do not count, as min
  // has removed them.
  const std::size_t waiting = std::min(UnacknowledgedCount(), Packet::kMaxOpsPerHeartbeat);
  const Packet::GamePacketToServer heartbeat = BuildHeartbeat(m_clock->UtcMs());
  if (static_cast<std::size_t>(heartbeat.ops_size()) < waiting) m_heartbeatsCut.fetch_add(1, std::memory_order_relaxed);
  if (SendData(heartbeat, Packet::GAME)) m_heartbeatsSent.fetch_add(1, std::memory_order_relaxed);
}

// Adds up frame time while the server is silent. The update that lifts the sum above
// kReconnectSeconds only adds; the next silent one reconnects.
void UDPManager::OnUDPUpdate(float frameSeconds) {
  if (!IsLivePlay() || GameData::g_bRplayMode) return;
  const std::int64_t last = m_lLastUDPReceiveStamp.load(std::memory_order_acquire);
  // A packet exactly kSilenceMs old still counts as contact. Before the first packet the stamp is
  // kNever, which counts as silence.
  if (last != kNever && m_clock->MonotonicMs() - last <= kSilenceMs) {
    BattleServices::Current().netErrorView->Hide();
    return;
  }
  // Arriving packets do not reset the count: it restarts only at a reconnect.
  if (m_fReconnectTime > kReconnectSeconds)
    UDPReconnect();
  else
    m_fReconnectTime += frameSeconds;
}

void UDPManager::UDPReconnect() {
  BattleServices::Current().netErrorView->Show();
  // Leaves m_fReconnectTime as it is, so the next silent update tries again at once instead of
  // waiting a whole interval.
  if (m_settings.networkReachable && !m_settings.networkReachable()) return;
  LogTools::LogError("udp re init" + std::string(55, '+'));
  // Reset before the attempt, so a failed one also waits the full interval before the next.
  m_fReconnectTime = 0.0f;
  m_reconnects.fetch_add(1, std::memory_order_relaxed);
  notify("UDP_DISCONNECTED");
  try {
    // The receive stamp is left alone: the silence lasts until a packet from the server comes in.
    connect(true);
  } catch (const UdpClientError& e) {
    // No connection until the next time-out tries again.
    LogTools::LogError(e.what());
  }
}

void UDPManager::OnUDPClientInited() { notify("UDP_INITED"); }

// Runs inside InitSocket with the new client already connected. The enter packet is queued before
// the notification, so it goes ahead of whatever listeners send in answer.
void UDPManager::OnUDPClientReconnected() {
  const int gameId = MatchGameId();
  LogTools::LogError("OnUDPClientReconnected " + std::to_string(gameId));
  Packet::GameEnterPacket enter;
  enter.set_gameid(gameId);
  enter.set_playerid(PlayerId());
  SendData(enter, Packet::GAME_RECONNECTED);
  notify("UDP_RECONNECTED");
}

void UDPManager::notify(const std::string& name) {
  // Called on the main thread (set-up callbacks run inside Init and the
  // reconnect, both main-thread calls).
  BattleServices::Current().notifications->SendNotification(name);
}

// Runs while the client holds its callback lock, so a slow handler here holds up both receiving
// and a Disconnect on another thread.
void UDPManager::OnUDPClientReceiveData(const Packet::DecodedPacket& packet) {
  // Every packet that parsed counts as contact, including refused frames and op codes ignored
  // below. The stamp is monotonic so that a change of the system time cannot look like silence.
  m_lLastUDPReceiveStamp.store(m_clock->MonotonicMs(), std::memory_order_release);
  const std::int64_t arrivedUtc = m_clock->UtcMs();
  switch (packet.opCode) {
    case Packet::GAME:
      // get_if gives null when the payload is of another type, and the packet is then passed over.
      if (const auto* frames = std::get_if<Packet::GamePacket>(&packet.payload)) {
        if (!ReceiveGamePacket(*frames, arrivedUtc)) {
          m_refused.fetch_add(1, std::memory_order_relaxed);
          m_refusedLog.Write("udp: refused a frame packet naming a frame outside the window");
        }
      }
      break;
    case Packet::GAME_INIT:
      if (const auto* init = std::get_if<Packet::GameInitPacket>(&packet.payload)) ReceiveGameInit(*init);
      break;
    case Packet::GAME_INIT_PROGRESS:
      if (const auto* progress = std::get_if<Packet::PlayerInitProgressPacket>(&packet.payload)) {
        // The body is copied because the packet is only lent for this call, while the mailbox runs
        // the task later. With no loading screen registered the progress is dropped.
        Mailbox().Post([body = *progress] {
          auto& notifications = *BattleServices::Current().notifications;
          for (const char* mediator : kLoadMediators) {
            if (!notifications.HasMediator(mediator)) continue;
            notifications.SendNotification(std::string(mediator) + ".GAME_INIT_PROGRESS", std::any(body));
            break;
          }
        });
      }
      break;
    case Packet::GAME_START:
      Mailbox().Post([] { BattleServices::Current().notifications->SendNotification("GAME_START"); });
      break;
    case Packet::GAME_RESULT:
      if (const auto* result = std::get_if<Packet::GameResultPacket>(&packet.payload)) ReceiveGameResult(*result);
      break;
    case Packet::GAME_END:
      ReceiveGameEnd();
      break;
    default:
      // Every other op code is the screens' or not ours: nothing more.
      break;
  }
}

// The end, exit and confirm messages share this body and differ only in op code. A failed send is
// not reported or repeated.
void UDPManager::sendEndPacket(Packet::OpCode opCode) {
  Packet::GameEndPacket end;
  end.set_gameid(MatchGameId());
  end.set_playerid(PlayerId());
  SendData(end, opCode);
}

void UDPManager::SendGameToEnd() { sendEndPacket(Packet::GAME_TO_END); }
void UDPManager::SendGameToExit() { sendEndPacket(Packet::GAME_TO_EXIT); }

// Does nothing while there is no result.
void UDPManager::SendResult() {
  if (const auto& result = GameResult()) SendData(*result, Packet::GAME_RESULT);
}

void UDPManager::GameEndConfirm() {
  if (HasMatch()) sendEndPacket(Packet::GAME_END);
}

// Gives nullopt both when there is no result yet and when the result has no score for this player.
std::optional<Packet::GameResultPacket::PlayerScorePacket> UDPManager::GetPlayerScore(int playerId) const {
  const auto& result = GameResult();
  if (!result) return std::nullopt;
  for (const auto& score : result->scores())
    if (score.playerid() == playerId) return score;
  return std::nullopt;
}

// Monotonic milliseconds, to be compared with MonotonicMs and not with UTC time.
std::optional<std::int64_t> UDPManager::LastReceiveMs() const {
  const std::int64_t last = m_lLastUDPReceiveStamp.load(std::memory_order_acquire);
  if (last == kNever) return std::nullopt;
  return last;
}

UDPManagerStats UDPManager::Stats() const {
  UDPManagerStats s;
  s.reconnects = m_reconnects.load(std::memory_order_relaxed);
  s.heartbeatsSent = m_heartbeatsSent.load(std::memory_order_relaxed);
  s.heartbeatsCut = m_heartbeatsCut.load(std::memory_order_relaxed);
  s.refused = m_refused.load(std::memory_order_relaxed);
  // The socket figures belong to the current client and start again with each reconnect, while the
  // manager's own counters run on.
  if (const auto c = client()) s.socket = c->Stats();
  return s;
}

}  // namespace HotFix_Common
