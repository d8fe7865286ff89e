/*
 * Walks the headers of a PE image held in memory and returns the first thing that keeps it from
 * being a CLI assembly with complete sections, or none. The offsets come from the image itself, so
 * each range is checked before it is read.
 */
#include "app/script/host/AssemblyImage.h"

#include <cstdint>

namespace app {
namespace {

class Reader {
 public:
  explicit Reader(std::span<const std::byte> bytes) : m_bytes(bytes) {}

  // Subtracts instead of adding, so a huge length cannot wrap round: with 100 bytes, offset 90 and
  // length 20, 20 is compared with 10 and fails.
  bool has(std::uint64_t offset, std::uint64_t length) const {
    return offset <= m_bytes.size() && length <= m_bytes.size() - offset;
  }
  // Reads little-endian without a range check, so callers must ask has first; bytes 4D 5A give
  // 0x5A4D.
  std::uint32_t u16(std::uint64_t offset) const { return byte(offset) | byte(offset + 1) << 8; }
  std::uint32_t u32(std::uint64_t offset) const { return u16(offset) | u16(offset + 2) << 16; }
  std::size_t size() const { return m_bytes.size(); }

 private:
  std::uint32_t byte(std::uint64_t offset) const { return std::to_integer<std::uint32_t>(m_bytes[offset]); }
  std::span<const std::byte> m_bytes;
};

constexpr std::uint32_t kPe32 = 0x10B;
constexpr std::uint32_t kPe32Plus = 0x20B;
constexpr std::uint32_t kCliHeaderDirectory = 14;

}  // namespace

std::optional<std::string> CilImageProblem(std::span<const std::byte> image) {
  const Reader r(image);
  if (!r.has(0, 0x40) || r.u16(0) != 0x5A4D) return "no DOS header";
  const std::uint64_t pe = r.u32(0x3C);
  if (!r.has(pe, 24) || r.u32(pe) != 0x00004550) return "no PE header";
  const std::uint32_t sections = r.u16(pe + 6);
  const std::uint32_t optionalSize = r.u16(pe + 20);
  // Skips the 4-byte signature and the 20-byte COFF header.
  const std::uint64_t optional = pe + 24;
  if (!r.has(optional, optionalSize) || optionalSize < 2) return "optional header cut off";
  const std::uint32_t magic = r.u16(optional);
  if (magic != kPe32 && magic != kPe32Plus) return "unknown optional header";
  const std::uint64_t directories = optional + (magic == kPe32 ? 96 : 112);
  const std::uint64_t directoryCountAt = directories - 4;
  if (!r.has(directoryCountAt, 4) || directoryCountAt + 4 > optional + optionalSize) return "optional header cut off";
  // Each directory entry takes 8 bytes, so in a PE32 image entry 14 starts at 96 + 112 = 208 and
  // the optional header needs at least 216 bytes.
  const std::uint64_t cli = directories + 8ull * kCliHeaderDirectory;
  if (r.u32(directoryCountAt) <= kCliHeaderDirectory || cli + 8 > optional + optionalSize || r.u32(cli) == 0)
    return "no CLI header";
  const std::uint64_t table = optional + optionalSize;
  if (sections == 0 || !r.has(table, 40ull * sections)) return "section table cut off";
  for (std::uint32_t i = 0; i < sections; ++i) {
    const std::uint64_t entry = table + 40ull * i;
    const std::uint64_t rawSize = r.u32(entry + 16);
    const std::uint64_t rawOffset = r.u32(entry + 20);
    if (!r.has(rawOffset, rawSize)) return "section " + std::to_string(i + 1) + " runs past the end of the data";
  }
  return std::nullopt;
}

}  // namespace app
