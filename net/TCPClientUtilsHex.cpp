// The hexadecimal helpers of the hall client, kept for the screens' own
// diagnostics.

#include <stdexcept>
#include <string>

#include "net/TCPClientUtils.h"
#include "net/wire/HexText.h"

namespace HotFix_Common {

// The length is checked before the prefix is taken: asking for 4 of 3 bytes throws, while a length
// of 0 is accepted.
std::string TCPClientUtils::bytestohexstring(Packet::ByteView bytes, std::size_t length) {
  if (length > bytes.size()) {
    throw std::out_of_range("bytestohexstring: length " + std::to_string(length) + " exceeds the " +
                            std::to_string(bytes.size()) + " bytes given");
  }
  return Packet::HexText(bytes.first(length));
}

int TCPClientUtils::hexCharToInt(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // 'C' gives 2 + 10 = 12.
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

// "1aFF" gives two bytes: 1 * 16 + 10 = 26 and 15 * 16 + 15 = 255. Characters that are not digits
// do not throw but count as 0, so "g5" becomes 5. Empty text gives no bytes.
Packet::Bytes TCPClientUtils::hexstringToBytes(std::string_view s) {
  if (s.size() % 2 != 0) {
    throw std::invalid_argument("hexstringToBytes: the text has an odd length (" + std::to_string(s.size()) + ")");
  }
  Packet::Bytes bytes(s.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<std::uint8_t>(hexCharToInt(s[2 * i]) * 16 + hexCharToInt(s[2 * i + 1]));
  }
  return bytes;
}

}  // namespace HotFix_Common
