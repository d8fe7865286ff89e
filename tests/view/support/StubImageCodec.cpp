// Stands in for the library's PNG codec where it is not built: the same two
// functions over a tiny raw format ("RAWRGBA8", u32 width, u32 height, then
// the pixels), so tests that write an image and read it back run unchanged
// against the real codec.

#include <cstring>
#include <fstream>

#include "view/render/ImageCodec.h"

namespace view {

namespace {
constexpr char kMagic[8] = {'R', 'A', 'W', 'R', 'G', 'B', 'A', '8'};

std::uint32_t ReadU32(const char* p) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  return v;
}
}  // namespace

std::optional<Image> DecodeImage(std::string_view bytes, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return std::nullopt;
  };
  if (bytes.size() < 16 || std::memcmp(bytes.data(), kMagic, 8) != 0) return fail("not an image");
  const std::uint32_t w = ReadU32(bytes.data() + 8), h = ReadU32(bytes.data() + 12);
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return fail("bad image size");
  const std::size_t n = static_cast<std::size_t>(w) * h * 4;
  if (bytes.size() - 16 < n) return fail("truncated image");
  Image image;
  image.width = static_cast<int>(w);
  image.height = static_cast<int>(h);
  image.rgba.assign(bytes.begin() + 16, bytes.begin() + 16 + static_cast<std::ptrdiff_t>(n));
  return image;
}

bool WritePng(const Image& image, const std::filesystem::path& file, std::string* error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(kMagic, 8);
  for (std::uint32_t v : {static_cast<std::uint32_t>(image.width), static_cast<std::uint32_t>(image.height)})
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
  out.write(reinterpret_cast<const char*>(image.rgba.data()), static_cast<std::streamsize>(image.rgba.size()));
  if (!out) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace view
