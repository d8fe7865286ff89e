/*
 * Builds and opens op-code envelopes, with the route table deciding which message type belongs to
 * an op code in a given direction. The Wrap overloads consult it before filling a packet; on
 * receipt ParseEnvelope reads the outer message and Unwrap selects the payload parser by
 * PayloadKind. Parse failures get a different error code for each layer, so a caller can tell a
 * broken envelope from a broken payload.
 */
#include "net/wire/Envelope.h"

#include <string>

#include "net/wire/MessageOps.h"

namespace Packet {
namespace {

// OpCode_Name gives an empty string for a number outside the enumeration, so the number itself is
// shown then.
std::string OpCodeText(OpCode opCode) {
  const std::string& name = OpCode_Name(opCode);
  return name.empty() ? std::to_string(static_cast<int>(opCode)) : name;
}

template <class M>
Result<void> ParsePayload(const std::string& data, Payload& out) {
  // Parses in place inside the variant. After a failure `out` still holds an M, so the result must
  // be checked before the payload is used.
  auto& message = out.emplace<M>();
  return ParseInto(message, std::string_view(data));
}

Result<void> ParsePayload(PayloadKind kind, const std::string& data, Payload& out) {
  switch (kind) {
    // Both kinds leave the payload at monostate without looking at `data`, so stray bytes under
    // such an op code cause no error.
    case PayloadKind::Ignored:
    case PayloadKind::NoPayload: return {};
    case PayloadKind::GamePacketToServer: return ParsePayload<GamePacketToServer>(data, out);
    case PayloadKind::GamePacket: return ParsePayload<GamePacket>(data, out);
    case PayloadKind::PlayerInitPacket: return ParsePayload<PlayerInitPacket>(data, out);
    case PayloadKind::GameInitPacket: return ParsePayload<GameInitPacket>(data, out);
    case PayloadKind::PlayerInitProgressPacket: return ParsePayload<PlayerInitProgressPacket>(data, out);
    case PayloadKind::GameEnterPacket: return ParsePayload<GameEnterPacket>(data, out);
    case PayloadKind::GameResultPacket: return ParsePayload<GameResultPacket>(data, out);
    case PayloadKind::GameEndPacket: return ParsePayload<GameEndPacket>(data, out);
  }
  return {};
}

}  // namespace

NetPacket WrapUnchecked(OpCode opCode, const google::protobuf::MessageLite& payload) {
  NetPacket packet;
  packet.set_opcode(opCode);
  payload.SerializeToString(packet.mutable_opdata());
  return packet;
}

Result<NetPacket> Wrap(Direction direction, OpCode opCode, const google::protobuf::Message& payload) {
  if (FindRoute(opCode) != nullptr) {
    const PayloadKind kind = PayloadOf(opCode, direction);
    // Compares descriptor identity, not names: objects of one generated message class share a
    // single descriptor.
    if (DescriptorOf(kind) != payload.GetDescriptor()) {
      return MakeError(WireErrorCode::PayloadMismatch,
                       OpCodeText(opCode) + " " + std::string(ToText(direction)) + " carries " +
                           std::string(ToText(kind)) + ", not " + payload.GetDescriptor()->name());
    }
  }
  return WrapUnchecked(opCode, payload);
}

Result<NetPacket> Wrap(Direction direction, OpCode opCode) {
  // A routed op code whose kind is Ignored in this direction is refused too, not just one that
  // needs a payload.
  if (FindRoute(opCode) != nullptr && PayloadOf(opCode, direction) != PayloadKind::NoPayload) {
    return MakeError(WireErrorCode::PayloadMismatch,
                     OpCodeText(opCode) + " " + std::string(ToText(direction)) + " carries " +
                         std::string(ToText(PayloadOf(opCode, direction))) + ", not a bare signal");
  }
  NetPacket packet;
  packet.set_opcode(opCode);
  return packet;
}

Result<NetPacket> ParseEnvelope(ByteView bytes) {
  NetPacket packet;
  if (auto r = ParseInto(packet, bytes); !r) {
    return MakeError(WireErrorCode::MalformedEnvelope, r.error().message);
  }
  return packet;
}

Result<DecodedPacket> Unwrap(Direction direction, NetPacket envelope) {
  const OpCode opCode = envelope.opcode();
  // Proto3 enums are open, so parsing keeps an unlisted number and it has to be caught here.
  if (!OpCode_IsValid(opCode)) {
    return MakeError(WireErrorCode::UnknownOpCode, "op code " + std::to_string(static_cast<int>(opCode)) +
                                                       " is not in the enumeration");
  }
  DecodedPacket decoded;
  decoded.opCode = opCode;
  decoded.kind = PayloadOf(opCode, direction);
  if (auto r = ParsePayload(decoded.kind, envelope.opdata(), decoded.payload); !r) {
    return MakeError(WireErrorCode::MalformedPayload, OpCodeText(opCode) + ": " + r.error().message);
  }
  // Moved only now because the payload parse above reads opdata from it.
  decoded.envelope = std::move(envelope);
  return decoded;
}

}  // namespace Packet
