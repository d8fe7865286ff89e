/*
 * Turns a bundled room's files into the parsed input the benchmarks play, and reads the calling
 * thread's CPU clock.
 */
#include "bench/battle/BenchRooms.h"

#include <time.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "battle/ports/ConfigDataUtils.h"
#include "battle/ports/SimpleLoader.h"
#include "net/wire/Json.h"
#include "tools/battle_runner/RunnerRooms.h"

namespace battlebench {
namespace {

std::string readText(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as they are on disk.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

}  // namespace

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  // 2 s and 500000000 ns give 2.5; a cost is the difference of two readings on the same thread.
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

RoomInput loadRoom(const std::string& room, std::optional<int> catalog) {
  using namespace HotFix_Common;
  const std::filesystem::path root = SimpleLoader::ResourceRoot();
  const BundledRoom bundled = FindBundledRoom(room, catalog, root);
  RoomInput in;
  auto packet = Packet::FromJson<Packet::GameInitPacket>(readText(bundled.setUp));
  // A set-up that was read but does not parse ends here, with the file and the parser's message.
  if (!packet) throw std::runtime_error(bundled.setUp.string() + ": " + packet.error().message);
  in.setUp = std::move(packet).value();
  // A room without a map file leaves in.mapInfo empty.
  if (bundled.mapInfo) in.mapInfo = ReadMapInfoFile(*bundled.mapInfo);
  in.config = ConfigDataUtils::ParseTable(readText(root / "config" / "server.json"));
  return in;
}

}  // namespace battlebench
