#pragma once
// The screen's side of the frame transport: whether the battle is a matched
// game with the game server, and the messages the screen sends it (loading
// progress, ready to start). A battle against the computer and a replay use
// the local transport, which is never matched and sends nothing.

#include <memory>

#include <google/protobuf/message_lite.h>

#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {
class UDPManager;
}

namespace view::battle {

class BattleTransport {
 public:
  virtual ~BattleTransport() = default;
  // The transport holds a matched-game packet.
  virtual bool Matched() const = 0;
  // The matched game's id; 0 when there is none.
  virtual int GameId() const = 0;
  // False when the message could not go out.
  virtual bool SendData(const google::protobuf::MessageLite& message, Packet::OpCode opCode) = 0;
};

class LocalBattleTransport final : public BattleTransport {
 public:
  bool Matched() const override { return false; }
  int GameId() const override { return 0; }
  bool SendData(const google::protobuf::MessageLite&, Packet::OpCode) override { return false; }
};

// A battle through the game server's UDP exchange (the same exchange the
// battle plays on).
class UdpBattleTransport final : public BattleTransport {
 public:
  explicit UdpBattleTransport(std::shared_ptr<HotFix_Common::UDPManager> udp) : m_udp(std::move(udp)) {}
  bool Matched() const override;
  int GameId() const override;
  bool SendData(const google::protobuf::MessageLite& message, Packet::OpCode opCode) override;

 private:
  std::shared_ptr<HotFix_Common::UDPManager> m_udp;
};

}  // namespace view::battle
