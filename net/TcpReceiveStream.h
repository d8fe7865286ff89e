#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "net/wire/Bytes.h"
#include "net/wire/NetPacket.pb.h"
#include "net/wire/Result.h"
#include "net/wire/TcpFrameSplitter.h"
#include "net/wire/WireLimits.h"

namespace HotFix_Common {

// The receive side of a hall connection, without the socket: cuts the byte
// stream into frames and lets through only messages that are NetPackets.
//
// A bad length field or a message that is not a NetPacket ends the stream:
// nothing after it is delivered, not even later frames of the same chunk,
// because the bytes that follow can no longer be trusted to be frames. The
// error then stays until Reset, which a new connection calls before its first
// byte so that nothing of the old stream is ever joined to it.
class TcpReceiveStream {
 public:
  // `message` is the frame without its length prefix (valid during the call),
  // `envelope` its parsed form.
  using Sink = std::function<void(Packet::ByteView message, const Packet::NetPacket& envelope)>;

  explicit TcpReceiveStream(std::size_t maxFrameSize = Packet::kMaxTcpFrameSize) : m_splitter(maxFrameSize) {}

  Packet::Result<void> Feed(Packet::ByteView bytes, const Sink& sink);
  void Reset();

  bool Failed() const { return m_error.has_value(); }
  // Bytes held for a frame not yet complete.
  std::size_t PendingBytes() const { return m_splitter.PendingBytes(); }

 private:
  Packet::TcpFrameSplitter m_splitter;
  std::optional<Packet::WireError> m_error;
};

}  // namespace HotFix_Common
