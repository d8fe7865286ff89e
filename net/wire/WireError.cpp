/*
 * Gives each error code a fixed text; the views point at string literals, so they stay valid for
 * the whole run.
 */
#include "net/wire/WireError.h"

namespace Packet {

std::string_view ToText(WireErrorCode code) {
  switch (code) {
    case WireErrorCode::DatagramTooShort: return "datagram too short";
    case WireErrorCode::DatagramTooLong: return "datagram too long";
    case WireErrorCode::FrameLengthTooSmall: return "frame length too small";
    case WireErrorCode::FrameLengthTooLarge: return "frame length too large";
    case WireErrorCode::MessageTooLarge: return "message too large";
    case WireErrorCode::MalformedEnvelope: return "malformed envelope";
    case WireErrorCode::MalformedPayload: return "malformed payload";
    case WireErrorCode::UnknownOpCode: return "unknown op code";
    case WireErrorCode::PayloadMismatch: return "payload does not match op code";
    case WireErrorCode::MalformedJson: return "malformed JSON";
    case WireErrorCode::JsonShapeMismatch: return "JSON does not fit the message";
  }
  // Reached only by a value outside the enumeration; a new code needs its own case above, or it
  // gets this text too.
  return "unknown wire error";
}

}  // namespace Packet
