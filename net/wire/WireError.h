#pragma once

#include <string>
#include <string_view>

namespace Packet {

// Why bytes or text from outside could not be turned into a message. Every
// decoder in net/wire reports one of these as a value: a socket loop drops the
// datagram or ends the connection, it never has to catch anything.
enum class WireErrorCode {
  DatagramTooShort,   // a datagram to the server without its 2-byte game id
  DatagramTooLong,    // larger than a datagram of that direction may be
  FrameLengthTooSmall,  // a TCP length field below 4 (it counts itself)
  FrameLengthTooLarge,  // a TCP length field above our frame limit
  MessageTooLarge,    // a message too large to frame or to parse
  MalformedEnvelope,  // the bytes are not a NetPacket
  MalformedPayload,   // opData is not the message its op code carries
  UnknownOpCode,      // an op code outside the enumeration
  PayloadMismatch,    // encoding: this message does not travel under this op code
  MalformedJson,      // not JSON text
  JsonShapeMismatch,  // JSON, but not the form of the requested message
};

std::string_view ToText(WireErrorCode code);

struct WireError {
  WireErrorCode code;
  std::string message;  // what exactly was wrong, for the log
};

}  // namespace Packet
