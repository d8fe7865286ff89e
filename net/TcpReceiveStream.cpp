/*
 * Passes each chunk through the splitter and parses every message before the sink sees it; the
 * first error is kept and returned by later Feed calls.
 */
#include "net/TcpReceiveStream.h"

#include <string>

#include "net/wire/TcpFrame.h"

namespace HotFix_Common {

Packet::Result<void> TcpReceiveStream::Feed(Packet::ByteView bytes, const Sink& sink) {
  if (m_error) return *m_error;
  std::optional<Packet::WireError> bad;
  auto fed = m_splitter.Feed(bytes, [&](Packet::ByteView message) {
    // The callback cannot stop the splitter, so later frames of the chunk are skipped here and the
    // first error stands.
    if (bad) return;
    auto envelope = Packet::DecodeTcpMessage(message);
    if (!envelope.ok()) {
      bad = Packet::MakeError(envelope.error().code, "message of " + std::to_string(message.size()) +
                                                         " bytes is not a NetPacket: " + envelope.error().message);
      return;
    }
    sink(message, envelope.value());
  });
  if (bad) m_error = std::move(bad);
  else if (!fed.ok()) m_error = fed.error();
  if (m_error) return *m_error;
  return {};
}

void TcpReceiveStream::Reset() {
  m_splitter.Reset();
  m_error.reset();
}

}  // namespace HotFix_Common
