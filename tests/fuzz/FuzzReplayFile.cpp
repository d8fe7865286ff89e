// Replay files: any bytes give a replay or a ReplayFileError with a message,
// and what decodes encodes and decodes again to the same replay.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "battle/replay/ReplayFile.h"
#include "net/wire/MessageOps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace HotFix_Common;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReplayData replay;
  try {
    replay = DecodeReplay(bytes);
  } catch (const ReplayFileError& e) {
    FUZZ_CHECK(e.what()[0] != '\0');
    return 0;
  }
  const ReplayData again = DecodeReplay(EncodeReplay(replay));
  FUZZ_CHECK(Packet::Equals(again.packet, replay.packet));
  FUZZ_CHECK(again.serverConfig == replay.serverConfig);
  return 0;
}
