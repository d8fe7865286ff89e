#pragma once
// Bytes as lower-case hexadecimal text, two digits a byte: how the clients'
// diagnostics and error messages show raw bytes.

#include <string>

#include "net/wire/Bytes.h"

namespace Packet {

inline std::string HexText(ByteView bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * bytes.size());
  for (const std::uint8_t b : bytes) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0x0F]);
  }
  return text;
}

}  // namespace Packet
