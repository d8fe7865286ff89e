// The hall client's receive side: frames cut from a byte stream that arrives
// in chunks of any size, and only NetPackets let through. However the stream
// is cut, the same messages come out and the same error ends it; nothing is
// delivered after the error, and after a Reset (a new connection) a whole
// frame comes through untouched by what the old stream left.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzChunkedStream.h"
#include "net/TcpReceiveStream.h"
#include "net/wire/TcpFrame.h"

namespace {

struct Outcome {
  std::vector<Packet::Bytes> messages;
  bool failed = false;
  Packet::WireErrorCode code{};
};

Outcome Receive(HotFix_Common::TcpReceiveStream& stream, Packet::ByteView bytes, const std::vector<std::size_t>& chunks) {
  Outcome out;
  auto sink = [&](Packet::ByteView m, const Packet::NetPacket&) {
    FUZZ_CHECK(!out.failed);
    out.messages.emplace_back(m.begin(), m.end());
  };
  std::size_t pos = 0;
  for (std::size_t i = 0; pos < bytes.size(); ++i) {
    const std::size_t n = std::min(chunks[i % chunks.size()], bytes.size() - pos);
    auto r = stream.Feed(bytes.subspan(pos, n), sink);
    pos += n;
    if (!r.ok()) {
      out.failed = true;
      out.code = r.error().code;
      FUZZ_CHECK(stream.Failed());
      FUZZ_CHECK(!stream.Feed(bytes.subspan(pos), sink).ok());
      break;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<ChunkedStream> in = ReadChunkedStream(data, size);
  if (!in) return 0;
  const std::vector<std::size_t>& chunks = in->chunks;
  const std::size_t limit = in->limit;
  const Packet::ByteView bytes = in->bytes;

  HotFix_Common::TcpReceiveStream whole(limit), cut(limit), bytewise(limit);
  const Outcome a = Receive(whole, bytes, {bytes.size() + 1});
  const Outcome b = Receive(cut, bytes, chunks);
  const Outcome c = Receive(bytewise, bytes, {1});
  FUZZ_CHECK(a.messages == b.messages && a.messages == c.messages);
  FUZZ_CHECK(a.failed == b.failed && a.failed == c.failed);
  if (a.failed) FUZZ_CHECK(a.code == b.code && a.code == c.code);
  for (const auto& m : a.messages) FUZZ_CHECK(Packet::DecodeTcpMessage(m).ok());

  // A new connection: whatever the old stream left, a whole frame arrives as sent.
  Packet::NetPacket probe;
  probe.set_opcode(Packet::ROOM);
  probe.set_opdata("probe");
  const Packet::Bytes frame = Packet::EncodeTcpFrame(probe).value();
  cut.Reset();
  FUZZ_CHECK(cut.PendingBytes() == 0);
  std::vector<Packet::Bytes> after;
  FUZZ_CHECK(cut.Feed(frame, [&](Packet::ByteView m, const Packet::NetPacket& p) {
                  FUZZ_CHECK(p.opdata() == "probe");
                  after.emplace_back(m.begin(), m.end());
                }).ok());
  FUZZ_CHECK(after.size() == 1 && after[0] == Packet::Bytes(frame.begin() + 4, frame.end()));
  return 0;
}
