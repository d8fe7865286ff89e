#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "net/wire/Bytes.h"
#include "net/wire/Result.h"
#include "net/wire/WireLimits.h"

namespace Packet {

// Cuts a TCP byte stream, arriving in chunks of any size, into whole frames
// and hands on each frame's message (without its length prefix).
//
// Memory grows only with bytes actually received: a frame's buffer is grown
// as its bytes arrive, never sized from the length field alone, and a length
// field below 4 or above the limit stops the stream before anything is kept
// for it. After such an error the stream cannot be resynchronised: every
// later Feed returns the same error until Reset (a new connection).
class TcpFrameSplitter {
 public:
  // Receives one message; the view is valid only during the call. It must not
  // call Feed or Reset on the same splitter.
  using MessageSink = std::function<void(ByteView message)>;

  explicit TcpFrameSplitter(std::size_t maxFrameSize = kMaxTcpFrameSize);

  // Takes the next bytes of the stream; every frame they complete goes to
  // `onMessage`, in stream order, before Feed returns.
  Result<void> Feed(ByteView bytes, const MessageSink& onMessage);

  // Forgets a partial frame and any error: the next byte starts a new frame.
  // Bytes of a new connection must never be joined to the old one's.
  void Reset();

  bool Failed() const { return m_error.has_value(); }
  // Bytes held for the frame in progress (prefix included).
  std::size_t PendingBytes() const;
  std::size_t MaxFrameSize() const { return m_maxFrameSize; }

 private:
  Result<void> fail(WireError error);

  std::size_t m_maxFrameSize;
  std::array<std::uint8_t, kTcpLengthPrefixSize> m_prefix{};
  std::size_t m_prefixBytes = 0;
  std::size_t m_messageSize = 0;  // of the frame in progress, once its prefix is complete
  bool m_inMessage = false;
  Bytes m_message;
  std::optional<WireError> m_error;
};

}  // namespace Packet
