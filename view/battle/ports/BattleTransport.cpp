/*
 * Answers the screen from the shared UDP exchange; with no exchange there is no match, the id is 0
 * and sending fails.
 */
#include "view/battle/ports/BattleTransport.h"

#include "net/UDPManager.h"

namespace view::battle {

bool UdpBattleTransport::Matched() const { return m_udp && m_udp->GameMatchedPacket().has_value(); }

int UdpBattleTransport::GameId() const {
  if (!m_udp) return 0;
  const auto match = m_udp->GameMatchedPacket();
  return match ? match->gameid() : 0;
}

bool UdpBattleTransport::SendData(const google::protobuf::MessageLite& message, Packet::OpCode opCode) {
  return m_udp && m_udp->SendData(message, opCode);
}

}  // namespace view::battle
