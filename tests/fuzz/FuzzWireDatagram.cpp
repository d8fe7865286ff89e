// Datagrams in both directions: decoding never fails but with an error value,
// and whatever decodes encodes again to something that decodes the same.

#include <cstddef>
#include <cstdint>
#include <variant>

#include "FuzzCheck.h"
#include "net/wire/Datagram.h"
#include "net/wire/MessageOps.h"

namespace {

// Works on whichever message type the variant holds: the bytes must have exactly the length
// CalculateSize foretells, and parsing them as the same type must give an equal message.
void CheckPayloadRoundTrip(const Packet::Payload& payload) {
  std::visit(
      [](const auto& m) {
        using M = std::decay_t<decltype(m)>;
        // An empty payload is std::monostate, which is no message; the compile-time test keeps
        // Encode and Parse from being instantiated for it.
        if constexpr (!std::is_same_v<M, std::monostate>) {
          const Packet::Bytes bytes = Packet::Encode(m);
          FUZZ_CHECK(bytes.size() == Packet::CalculateSize(m));
          auto again = Packet::Parse<M>(Packet::ByteView(bytes));
          FUZZ_CHECK(again.ok());
          FUZZ_CHECK(Packet::Equals(again.value(), m));
          // Equal messages must also hash alike, or a hashed lookup would miss a message that
          // Equals finds.
          FUZZ_CHECK(Packet::Hash(again.value()) == Packet::Hash(m));
        }
      },
      payload);
}

}  // namespace

// Each input goes through both decoders in turn, and a refusal by the first does not stop the
// second.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Packet::ByteView input(data, size);

  if (auto down = Packet::DecodeDatagramFromServer(input); down.ok()) {
    CheckPayloadRoundTrip(down.value().payload);
    // Encodes from the envelope, not from the payload checked above, so the envelope has its own
    // round trip.
    auto bytes = Packet::EncodeDatagramFromServer(down.value().envelope);
    FUZZ_CHECK(bytes.ok());
    auto again = Packet::DecodeDatagramFromServer(Packet::ByteView(bytes.value()));
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.value().kind == down.value().kind);
    FUZZ_CHECK(Packet::Equals(again.value().envelope, down.value().envelope));
  } else {
    FUZZ_CHECK(!down.error().message.empty());
  }

  if (auto up = Packet::DecodeDatagramToServer(input); up.ok()) {
    CheckPayloadRoundTrip(up.value().packet.payload);
    // The game id travels beside the envelope in this direction, so it is handed back to the
    // encoder and compared on its own below.
    auto bytes = Packet::EncodeDatagramToServer(up.value().gameId, up.value().packet.envelope);
    // Dropping unknown fields only shrinks it, so it still fits.
    FUZZ_CHECK(bytes.ok());
    auto again = Packet::DecodeDatagramToServer(Packet::ByteView(bytes.value()));
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.value().gameId == up.value().gameId);
    FUZZ_CHECK(Packet::Equals(again.value().packet.envelope, up.value().packet.envelope));
  } else {
    FUZZ_CHECK(!up.error().message.empty());
  }
  return 0;
}
