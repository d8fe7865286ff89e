/*
 * Reads the current frame exchange and the battle's global state into the public fields, then
 * writes the rows from those fields. The panel and a reader of the fields therefore see the same
 * values.
 */
#include "app/debug/BattleDebugMessage.h"

#include "battle/GameData.h"
#include "battle/exchange/FrameExchange.h"
#include "net/UDPManager.h"
#include "app/debug/DebugFormat.h"
#include "net/wire/Json.h"

namespace app {

using HotFix_Common::GameData;

void BattleDebugMessage::Compose(std::vector<PanelLine>& out) {
  const HotFix_Common::IFrameExchange& exchange = HotFix_Common::FrameExchange::Current();
  const Packet::GameInitPacket& setUp = exchange.gameInitPacket();
  // A set-up packet without players counts as no set-up yet.
  UdpCurrentFrame = setUp.players_size() > 0 ? setUp.currentframe() : -1;
  GameLogicFrame = static_cast<unsigned>(GameData::g_uGameLogicFrame);
  UdpStep = exchange.EndStep();
  // Without a result the text is emptied, so one from an earlier battle does not linger.
  UdpGameResult = exchange.GameResult() ? Packet::ToJson(*exchange.GameResult()) : std::string();
  UdpShowResultWindow = exchange.ShowResult();
  // The reconnect time is read from a UDPManager; for another kind of exchange the cast gives
  // null.
  const auto* udp = dynamic_cast<const HotFix_Common::UDPManager*>(&exchange);
  UdpReconnectTime = udp ? udp->ReconnectTime() : 0.0f;
  GameEnd = GameData::g_bBattleEnd;
  auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
  out.push_back({"UdpCurrentFrame: " + std::to_string(UdpCurrentFrame)});
  out.push_back({"GameLogicFrame: " + std::to_string(GameLogicFrame)});
  out.push_back({"UdpStep: " + std::to_string(UdpStep)});
  out.push_back({"UdpGameResult: " + UdpGameResult});
  out.push_back({"UdpShowResultWindow: " + flag(UdpShowResultWindow)});
  out.push_back({"UdpReconnectTime: " + debugtext::Number(UdpReconnectTime)});
  out.push_back({"GameEnd: " + flag(GameEnd)});
}

}  // namespace app
