/*
 * Runs a two-state machine over the incoming chunks: collect the 4 prefix bytes, then the message
 * they announce. All progress lives in members, so a frame may break off at any byte and go on in
 * the next Feed. A message lying whole in one chunk is passed on as a view into it; otherwise its
 * pieces gather in m_message.
 */
#include "net/wire/TcpFrameSplitter.h"

#include <algorithm>
#include <string>

namespace Packet {
namespace {

// A first buffer for a frame split across reads; it grows as bytes come.
constexpr std::size_t kInitialReserve = 64 * 1024;

}  // namespace

// A limit below 4 is raised to 4, the length of a frame with an empty message.
TcpFrameSplitter::TcpFrameSplitter(std::size_t maxFrameSize)
    : m_maxFrameSize(std::max(maxFrameSize, kTcpLengthPrefixSize)) {}

void TcpFrameSplitter::Reset() {
  m_prefixBytes = 0;
  m_messageSize = 0;
  m_inMessage = false;
  m_message = Bytes();
  m_error.reset();
}

std::size_t TcpFrameSplitter::PendingBytes() const {
  return m_inMessage ? kTcpLengthPrefixSize + m_message.size() : m_prefixBytes;
}

// Drops the partial frame, so PendingBytes is 0 afterwards, and stores the error that Feed checks
// first.
Result<void> TcpFrameSplitter::fail(WireError error) {
  m_prefixBytes = 0;
  m_inMessage = false;
  m_message = Bytes();
  m_error = error;
  return error;
}

Result<void> TcpFrameSplitter::Feed(ByteView bytes, const MessageSink& onMessage) {
  if (m_error) return *m_error;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (!m_inMessage) {
      const std::size_t take = std::min(kTcpLengthPrefixSize - m_prefixBytes, bytes.size() - pos);
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(pos), take, m_prefix.begin() + m_prefixBytes);
      m_prefixBytes += take;
      pos += take;
      if (m_prefixBytes < kTcpLengthPrefixSize) break;

      const std::uint32_t length = static_cast<std::uint32_t>(m_prefix[0]) |
                                   (static_cast<std::uint32_t>(m_prefix[1]) << 8) |
                                   (static_cast<std::uint32_t>(m_prefix[2]) << 16) |
                                   (static_cast<std::uint32_t>(m_prefix[3]) << 24);
      // Cleared now so that the next frame's prefix starts at index 0 again.
      m_prefixBytes = 0;
      if (length < kTcpLengthPrefixSize) {
        return fail(MakeError(WireErrorCode::FrameLengthTooSmall,
                              "frame length " + std::to_string(length) + " is below the 4 bytes of its own prefix"));
      }
      if (length > m_maxFrameSize) {
        return fail(MakeError(WireErrorCode::FrameLengthTooLarge, "frame length " + std::to_string(length) +
                                                                      " exceeds the limit of " +
                                                                      std::to_string(m_maxFrameSize)));
      }
      // Cannot wrap below zero, as lengths under 4 were refused above. A length of 4 gives 0, and
      // the empty message is delivered in this same pass, even with no bytes left in the chunk.
      m_messageSize = length - kTcpLengthPrefixSize;
      m_inMessage = true;
    }

    const std::size_t missing = m_messageSize - m_message.size();
    const std::size_t available = bytes.size() - pos;
    // Once part of the message is buffered, the rest must join it there, however much this chunk
    // holds.
    if (m_message.empty() && available >= missing) {
      // The whole message is in this chunk: hand it on without copying.
      m_inMessage = false;
      const ByteView message = bytes.subspan(pos, missing);
      pos += missing;
      onMessage(message);
      continue;
    }
    const std::size_t take = std::min(missing, available);
    if (m_message.empty()) m_message.reserve(std::min(m_messageSize, kInitialReserve));
    m_message.insert(m_message.end(), bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                     bytes.begin() + static_cast<std::ptrdiff_t>(pos + take));
    pos += take;
    if (m_message.size() == m_messageSize) {
      m_inMessage = false;
      // Moved to a local first, so the splitter already stands at a frame start while the sink
      // runs.
      const Bytes message = std::move(m_message);
      m_message = Bytes();
      onMessage(message);
    }
  }
  return {};
}

}  // namespace Packet
