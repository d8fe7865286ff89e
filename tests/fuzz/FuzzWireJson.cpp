// JSON text of a battle set-up: any text gives a GameInitPacket or an error
// value, and what parses writes out to JSON and bytes that read back equal.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "net/wire/Json.h"
#include "net/wire/MessageOps.h"
#include "net/wire/NetPacket.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto init = Packet::FromJson<Packet::GameInitPacket>(text);
  if (!init.ok()) {
    FUZZ_CHECK(!init.error().message.empty());
    return 0;
  }
  const std::string json = Packet::ToJson(init.value());
  auto again = Packet::FromJson<Packet::GameInitPacket>(json);
  FUZZ_CHECK(again.ok());
  FUZZ_CHECK(Packet::Equals(again.value(), init.value()));
  FUZZ_CHECK(Packet::ToJson(again.value()) == json);

  auto fromBytes = Packet::Parse<Packet::GameInitPacket>(Packet::ByteView(Packet::Encode(init.value())));
  FUZZ_CHECK(fromBytes.ok());
  FUZZ_CHECK(Packet::Equals(fromBytes.value(), init.value()));
  return 0;
}
