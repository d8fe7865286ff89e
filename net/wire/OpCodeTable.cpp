/*
 * Looks op codes up by a linear scan of kOpCodeRoutes, then turns the payload kind found there
 * into a protobuf descriptor or a short text.
 */
#include "net/wire/OpCodeTable.h"

namespace Packet {

const OpCodeRoute* FindRoute(OpCode opCode) {
  for (const auto& route : kOpCodeRoutes) {
    // The loop must bind by reference: the returned pointer leads into the constant table, which
    // lives as long as the program, while a copy would be gone on return.
    if (route.opCode == opCode) return &route;
  }
  return nullptr;
}

PayloadKind PayloadOf(OpCode opCode, Direction direction) {
  const OpCodeRoute* route = FindRoute(opCode);
  if (route == nullptr) return PayloadKind::Ignored;
  // GAME_START, for example, gives Ignored towards the server and NoPayload towards the client.
  return direction == Direction::ToServer ? route->toServer : route->toClient;
}

const google::protobuf::Descriptor* DescriptorOf(PayloadKind kind) {
  switch (kind) {
    case PayloadKind::Ignored:
    case PayloadKind::NoPayload: return nullptr;
    case PayloadKind::GamePacketToServer: return Packet::GamePacketToServer::descriptor();
    case PayloadKind::GamePacket: return Packet::GamePacket::descriptor();
    case PayloadKind::PlayerInitPacket: return Packet::PlayerInitPacket::descriptor();
    case PayloadKind::GameInitPacket: return Packet::GameInitPacket::descriptor();
    case PayloadKind::PlayerInitProgressPacket: return Packet::PlayerInitProgressPacket::descriptor();
    case PayloadKind::GameEnterPacket: return Packet::GameEnterPacket::descriptor();
    case PayloadKind::GameResultPacket: return Packet::GameResultPacket::descriptor();
    case PayloadKind::GameEndPacket: return Packet::GameEndPacket::descriptor();
  }
  return nullptr;
}

std::string_view ToText(PayloadKind kind) {
  switch (kind) {
    case PayloadKind::Ignored: return "ignored";
    case PayloadKind::NoPayload: return "no payload";
    // Only kinds with a descriptor may get here, since the result is dereferenced; the two without
    // one are answered above.
    default: return DescriptorOf(kind)->name();
  }
}

std::string_view ToText(Direction direction) {
  return direction == Direction::ToServer ? "client to server" : "server to client";
}

}  // namespace Packet
