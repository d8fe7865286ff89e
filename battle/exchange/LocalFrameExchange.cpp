#include "battle/exchange/LocalFrameExchange.h"

#include <algorithm>
#include <limits>

#include "battle/GameData.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/LogTools.h"
#include "fixedpoint/Errors.h"
#include "maps/MapObject.h"
#include "net/wire/HeartbeatFit.h"

namespace HotFix_Common {
namespace {

constexpr std::size_t kMaxDelaySamples = 30;

// Stamps come from the other side of the network: their differences are
// taken with wrap-around, never with signed overflow.
std::int64_t wrapSub(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

}  // namespace

void LocalFrameExchange::Init(int playerId, const Packet::GameInitPacket* gameInitPacket) {
  {
    std::lock_guard lock(m_lock);
    m_listCachedSendCommand.clear();
    m_listCachedLocalRenderCommand.clear();
    m_listCachedCommand.clear();
    m_nCachedFrame = 0;
    m_listDelay.clear();
    m_nPacketId = 0;
  }
  m_mailbox.Clear();
  m_EndStep = 0;
  m_nPlayerId = playerId;
  m_nHeartBeatId = 0;
  m_nHandledFrame = 0;
  m_placedCard.reset();
  m_gameResultPacket.reset();
  m_gameCommand = Packet::Normal;
  m_bShowResult = false;
  // Nothing of the previous battle carries over: not a draw or change still
  // pending from its last send tick, not its move counts, and not its local
  // player, which went with that battle's objects (the new battle's local
  // player registers itself when it is set up).
  m_bChangedCard = false;
  m_bDrawCard = false;
  m_nSendMoveCommandCount = 0;
  m_nRecvMoveCommandCount = 0;
  m_player = nullptr;
  m_scriptedInput.clear();
  m_nScore = 0;
  m_gameInitPacket.Clear();
  // Given a set-up, the battle is made from it: from here on a set-up from
  // the server is not this battle's.
  m_bSetUpTaken = gameInitPacket != nullptr;
  m_bLateSetUpLogged = false;
  if (gameInitPacket) initLogData(*gameInitPacket);
  // Player id 0 replays the packet's frames; any other plays.
  GameData::g_bRplayMode = playerId == 0;
}

void LocalFrameExchange::initLogData(const Packet::GameInitPacket& packet) {
  m_gameInitPacket = packet;
  GameData::g_GameType = packet.gametype();
  if (packet.gameresult_size() > 0) m_gameResultPacket = packet.gameresult(0);
  std::lock_guard lock(m_lock);
  for (const auto& frame : packet.frames()) m_listCachedCommand.push_back(frame);
  // A recorded packet's first frame is not applied: the recording starts with
  // a frame the battle already had. A set-up without frames has none to drop.
  if (!m_listCachedCommand.empty()) m_listCachedCommand.pop_front();
}

void LocalFrameExchange::DispatchToMainThread() { m_mailbox.Drain(); }

void LocalFrameExchange::SetScriptedInput(const FrameScript& script, int playerId) {
  m_scriptedInput.clear();
  for (const auto& [frame, ops] : script.ByFrame())
    for (const auto& op : ops)
      if (op.playerid() == playerId) m_scriptedInput.emplace_back(frame, op);
}

void LocalFrameExchange::AddCommand() {
  using G = GameData;
  if (!(G::g_uGameLogicFrame > G::g_uGameStartFrame) || !m_player) return;
  const bool actsWhileDead =
      G::g_GameType == Room3V3Treasure || G::g_GameType == Room2V2 || (G::g_map && G::g_map->Catalog == 6);
  if (!actsWhileDead && !m_player->HasLivingHero()) return;

  Packet::GameOpToServer op;
  op.set_status(m_player->GetStatus());
  bool worthSending = false;
  if (m_gameCommand != Packet::Normal) {
    // Stays set until the next battle, so every later tick sends it again.
    op.set_command(m_gameCommand);
    worthSending = true;
  }
  if (!m_scriptedInput.empty() && m_scriptedInput.front().first <= G::g_uGameLogicFrame) {
    // The script's operation in place of this tick's input, integers as they
    // are (a joystick value through floats would turn 53 into 52).
    Packet::GameOpToClient scripted = std::move(m_scriptedInput.front().second);
    m_scriptedInput.pop_front();
    if (scripted.x() != 0 || scripted.y() != 0) {
      op.set_x(scripted.x());
      op.set_y(scripted.y());
      ++m_nSendMoveCommandCount;
      worthSending = true;
    }
    if (scripted.cardid() != 0) {
      op.set_cardid(scripted.cardid());
      op.set_placecardx(scripted.placecardx());
      op.set_placecardy(scripted.placecardy());
      op.set_slotid(scripted.slotid());
      worthSending = true;
    }
    if (scripted.changecard() != 0) {
      op.set_changecard(scripted.changecard());
      worthSending = true;
    }
    if (scripted.command() != Packet::Normal) {
      op.set_command(scripted.command());
      worthSending = true;
    }
  } else {
    const JoystickVector stick = m_player->JoystickPosition();
    const float lengthSquared = stick.x * stick.x + stick.y * stick.y;
    if (static_cast<double>(lengthSquared) >= 1e-10) {
      op.set_x(LockStep::FloatToInt32(stick.x * 100.0f));
      op.set_y(LockStep::FloatToInt32(stick.y * 100.0f));
      ++m_nSendMoveCommandCount;
      worthSending = true;
    }
    if (m_placedCard) {
      op.set_cardid(m_placedCard->m_nCardId);
      op.set_placecardx(m_placedCard->m_lX);
      op.set_placecardy(m_placedCard->m_lY);
      op.set_slotid(m_placedCard->m_nSlotId);
      m_placedCard.reset();
      worthSending = true;
    }
    int change = 0;
    if (m_bChangedCard) change |= 1;
    if (m_bDrawCard) change |= 2;
    m_bChangedCard = false;
    m_bDrawCard = false;
    if (change != 0) {
      op.set_changecard(change);
      worthSending = true;
    }
  }
  // The status alone is never sent.
  if (!worthSending) return;

  std::lock_guard lock(m_lock);
  ++m_nPacketId;
  op.set_packetid(m_nPacketId);
  m_listCachedSendCommand.push_back(op);
  m_listCachedLocalRenderCommand.push_back(op);
}

std::optional<Packet::SingleFramePacket> LocalFrameExchange::PopFirstPacket() {
  {
    std::lock_guard lock(m_lock);
    if (!m_listCachedCommand.empty()) {
      Packet::SingleFramePacket frame = std::move(m_listCachedCommand.front());
      m_listCachedCommand.pop_front();
      return frame;
    }
  }
  // In live play the battle waits for the server.
  if (IsLivePlay()) return std::nullopt;

  Packet::SingleFramePacket frame;
  frame.set_frame(GameData::g_uGameLogicFrame + 1);
  {
    std::lock_guard lock(m_lock);
    if (!m_listCachedSendCommand.empty()) {
      // At most one local operation per frame; its command and status do not
      // travel in a local frame.
      const Packet::GameOpToServer op = m_listCachedSendCommand.front();
      m_listCachedSendCommand.erase(m_listCachedSendCommand.begin());
      Packet::GameOpToClient* out = frame.add_ops();
      out->set_playerid(m_nPlayerId);
      out->set_x(op.x());
      out->set_y(op.y());
      out->set_cardid(op.cardid());
      out->set_placecardx(op.placecardx());
      out->set_placecardy(op.placecardy());
      out->set_slotid(op.slotid());
      out->set_changecard(op.changecard());
      out->set_packetid(op.packetid());
    }
  }
  if (const auto* scripted = m_script.OpsFor(frame.frame()))
    for (const auto& op : *scripted) *frame.add_ops() = op;
  return frame;
}

int LocalFrameExchange::WaitingFrameCount() const {
  std::lock_guard lock(m_lock);
  return static_cast<int>(std::min<std::size_t>(m_listCachedCommand.size(), std::numeric_limits<int>::max()));
}

std::size_t LocalFrameExchange::LocalRenderCommandCount() const {
  std::lock_guard lock(m_lock);
  return m_listCachedLocalRenderCommand.size();
}

std::optional<Packet::GameOpToServer> LocalFrameExchange::LocalRenderCommand(std::size_t index) const {
  std::lock_guard lock(m_lock);
  if (index >= m_listCachedLocalRenderCommand.size()) return std::nullopt;
  return m_listCachedLocalRenderCommand[index];
}

int LocalFrameExchange::PacketId() const {
  std::lock_guard lock(m_lock);
  return m_nPacketId;
}

std::size_t LocalFrameExchange::UnacknowledgedCount() const {
  std::lock_guard lock(m_lock);
  return m_listCachedSendCommand.size();
}

void LocalFrameExchange::buildResult(const Scores& scores, bool withScoreAndData) {
  Packet::GameResultPacket result;
  result.set_gameid(MatchGameId());
  result.set_playerid(m_nPlayerId);
  result.set_frame(GameData::g_uGameLogicFrame);
  if (withScoreAndData) {
    result.set_score(m_nScore);
    // A battle without a local player (all seats computer players) has no
    // record to report, rather than no result at all.
    if (m_player) result.set_playerdata(m_player->GetData());
  }
  for (const auto& s : scores) *result.add_scores() = s;
  m_gameResultPacket = std::move(result);
}

void LocalFrameExchange::GameToEnd(const Scores* scores, int score) {
  if (GameData::g_bRplayMode) return;
  m_nScore = score;
  if (scores && !m_gameResultPacket) buildResult(*scores, true);
  if (HasMatch()) {
    SendGameToEnd();
  } else {
    RaiseEndStep(2);
    m_bShowResult = true;
  }
}

void LocalFrameExchange::GameToExit(const Scores* scores) {
  if (GameData::g_bRplayMode) return;
  if (scores && !m_gameResultPacket) buildResult(*scores, false);
  if (HasMatch()) {
    SendGameToExit();
  } else {
    RaiseEndStep(2);
    m_bShowResult = true;
  }
}

void LocalFrameExchange::uploadResult() {
  const auto& scores = m_gameResultPacket->scores();
  int win = 1;
  int ownRace = 0;
  int otherId = 0;
  int otherRace = 0;
  bool foundOwn = false;
  for (const auto& s : scores) {
    if (s.playerid() == m_nPlayerId) {
      if (!foundOwn) {
        win = s.win() == 1 ? 1 : 0;
        ownRace = s.race();
        foundOwn = true;
      }
    } else {
      otherId = s.playerid();
      otherRace = s.race();
    }
  }
  ScriptHost& host = *BattleServices::Current().scriptHost;
  static const std::string kType = "HotFix_Common.BattleResultUpload";
  if (host.HasMethod(kType, "Save", 5))
    host.InvokeStatic(kType, "Save",
                      {otherId, win, ownRace, otherRace, static_cast<std::int32_t>(m_gameInitPacket.gametype())});
}

void LocalFrameExchange::EndGame() {
  switch (m_EndStep) {
    case 0:
      GameToEnd(nullptr, m_nScore);
      break;
    case 1:
      SendResult();
      break;
    case 2:
      if (!m_gameResultPacket) break;
      uploadResult();
      GameEndConfirm();
      RaiseEndStep(3);
      ClearMatch();
      break;
    default:
      break;
  }
}

bool LocalFrameExchange::ReceiveGamePacket(const Packet::GamePacket& packet, std::int64_t receiveStampMs) {
  {
    std::lock_guard lock(m_lock);
    // Compared in 64 bits: the last frame plus the window must not overflow.
    const std::int64_t last = static_cast<std::int64_t>(m_nCachedFrame) + kFrameWindow;
    for (const auto& frame : packet.frames())
      if (frame.frame() < 1 || frame.frame() > last) return false;
    auto acked = std::find_if(m_listCachedSendCommand.begin(), m_listCachedSendCommand.end(),
                              [&](const Packet::GameOpToServer& op) { return op.packetid() > packet.ackpacketid(); });
    m_listCachedSendCommand.erase(m_listCachedSendCommand.begin(), acked);
    for (const auto& frame : packet.frames()) {
      if (frame.frame() != m_nCachedFrame + 1) continue;
      m_listCachedCommand.push_back(frame);
      ++m_nCachedFrame;
    }
  }
  if (packet.clientsendstamp() > 0 && packet.serverrecvstamp() > 0) {
    const std::int64_t sample = wrapSub(wrapSub(receiveStampMs, packet.clientsendstamp()),
                                        wrapSub(packet.serversendstamp(), packet.serverrecvstamp()));
    if (sample > 0) {
      std::lock_guard lock(m_lock);
      m_listDelay.push_back(sample);
      if (m_listDelay.size() >= kMaxDelaySamples) m_listDelay.erase(m_listDelay.begin());
    }
  }
  return true;
}

void LocalFrameExchange::ReceiveGameInit(Packet::GameInitPacket packet) {
  m_mailbox.Post([this, packet = std::move(packet)] {
    // A late repeat of the answer, or a stray datagram, would change this
    // client's room type in the middle of its battle, and no peer's.
    if (m_bSetUpTaken) {
      if (!m_bLateSetUpLogged) LogTools::LogError("udp: a set-up arrived after the battle was set up; ignored");
      m_bLateSetUpLogged = true;
      return;
    }
    m_gameInitPacket = packet;
    GameData::g_GameType = packet.gametype();
    BattleServices::Current().notifications->SendNotification("UDP_ENTER_GAME");
  });
}

void LocalFrameExchange::ReceiveGameResult(Packet::GameResultPacket result) {
  m_mailbox.Post([this, result = std::move(result)] {
    m_gameResultPacket = result;
    m_bShowResult = true;
    RaiseEndStep(2);
    GameData::g_bBattleEnd = true;
  });
}

void LocalFrameExchange::ReceiveGameEnd() {
  m_mailbox.Post([this] {
    if (m_EndStep == 0) RaiseEndStep(1);
  });
}

std::int64_t LocalFrameExchange::GetUDPDelay() const {
  std::lock_guard lock(m_lock);
  if (m_listDelay.empty()) return 0;
  std::uint64_t sum = 0;
  for (auto d : m_listDelay) sum += static_cast<std::uint64_t>(d);
  return static_cast<std::int64_t>(sum / m_listDelay.size());
}

Packet::GamePacketToServer LocalFrameExchange::BuildHeartbeat(std::int64_t clientSendStampMs) {
  Packet::GamePacketToServer heartbeat;
  ++m_nHeartBeatId;
  heartbeat.set_heartid(m_nHeartBeatId);
  heartbeat.set_clientsendstamp(clientSendStampMs);
  heartbeat.set_playerid(m_nPlayerId);
  heartbeat.set_gameid(MatchGameId());
  heartbeat.set_currentframe(m_nHandledFrame);
  std::lock_guard lock(m_lock);
  Packet::AppendOpsThatFit(heartbeat, m_listCachedSendCommand);
  return heartbeat;
}

}  // namespace HotFix_Common
