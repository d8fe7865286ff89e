// The TCP stream splitter: the input is a byte stream fed in chunks whose
// sizes come from its first bytes. However it is cut, the same messages come
// out in the same order and the same error ends the stream; each message is
// decoded as an envelope and routed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzChunkedStream.h"
#include "net/wire/Envelope.h"
#include "net/wire/TcpFrame.h"
#include "net/wire/TcpFrameSplitter.h"

namespace {

struct Outcome {
  std::vector<Packet::Bytes> messages;
  bool failed = false;
  Packet::WireErrorCode code{};
};

Outcome Split(Packet::ByteView stream, const std::vector<std::size_t>& chunks, std::size_t limit) {
  Outcome out;
  Packet::TcpFrameSplitter splitter(limit);
  std::size_t pos = 0;
  for (std::size_t i = 0; pos < stream.size(); ++i) {
    const std::size_t n = std::min(chunks[i % chunks.size()], stream.size() - pos);
    auto r = splitter.Feed(stream.subspan(pos, n), [&](Packet::ByteView m) {
      out.messages.emplace_back(m.begin(), m.end());
      if (auto envelope = Packet::DecodeTcpMessage(m); envelope.ok()) {
        (void)Packet::Unwrap(Packet::Direction::ToClient, envelope.value());
      }
    });
    pos += n;
    if (!r.ok()) {
      out.failed = true;
      out.code = r.error().code;
      // Sticky: more bytes change nothing.
      FUZZ_CHECK(!splitter.Feed(stream.subspan(pos), [](Packet::ByteView) { FUZZ_CHECK(false); }).ok());
      break;
    }
  }
  if (!out.failed) FUZZ_CHECK(splitter.PendingBytes() <= stream.size());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<ChunkedStream> in = ReadChunkedStream(data, size);
  if (!in) return 0;
  const std::vector<std::size_t>& chunks = in->chunks;
  const std::size_t limit = in->limit;
  const Packet::ByteView stream = in->bytes;

  const Outcome whole = Split(stream, {stream.size() + 1}, limit);
  const Outcome cut = Split(stream, chunks, limit);
  const Outcome bytewise = Split(stream, {1}, limit);
  FUZZ_CHECK(whole.messages == cut.messages && whole.messages == bytewise.messages);
  FUZZ_CHECK(whole.failed == cut.failed && whole.failed == bytewise.failed);
  if (whole.failed) FUZZ_CHECK(whole.code == cut.code && whole.code == bytewise.code);
  return 0;
}
