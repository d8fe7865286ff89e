/*
 * Reads PNG bytes into RGBA images and writes such images to PNG files, using stb for both.
 * Decoding goes from cheap checks to costly work: signature, length, header size, then pixels.
 * Writing encodes in memory before it touches the disk.
 */
#include "view/render/ImageCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <memory>

namespace view {
namespace {

// Images come from bundles that an update can replace, so a header that
// promises a huge picture is refused before anything is decoded.
constexpr int kMaxSide = 8192;
// Tighter than the side limit alone: 8192x4096 just fits, 8192x8192 is refused.
constexpr long long kMaxPixels = 32ll * 1024 * 1024;

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Returns false so that a bool function can report and leave in one statement.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

struct StbFree {
  void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

// The encoder may deliver its output in several pieces, so each is appended to the string behind
// `context`.
void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::optional<Image> DecodeImage(std::string_view bytes, std::string* error) {
  // The size test comes first so memcmp never reads past short data. Without the signature test
  // stb would also accept its other formats.
  if (bytes.size() < sizeof kPngSignature || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) {
    Fail(error, bytes.empty() ? "empty image data" : "not a PNG image");
    return std::nullopt;
  }
  // stb takes the length as an int, so this must precede the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    Fail(error, "image data too large");
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Reads the dimensions without decoding pixels, so the limits apply before the large allocation.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
    Fail(error, std::string("corrupt PNG: ") + stbi_failure_reason());
    return std::nullopt;
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || static_cast<long long>(w) * h > kMaxPixels) {
    Fail(error, "PNG of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is larger than allowed");
    return std::nullopt;
  }
  // The final 4 forces RGBA output, while `channels` receives the file's own count; the copy below
  // must therefore use 4.
  std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(data, length, &w, &h, &channels, 4));
  if (!pixels) {
    Fail(error, std::string("corrupt PNG: ") + stbi_failure_reason());
    return std::nullopt;
  }
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(w) * h * 4);
  return image;
}

bool WritePng(const Image& image, const std::filesystem::path& file, std::string* error) {
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxSide || image.height > kMaxSide)
    return Fail(error, "cannot write an image of " + std::to_string(image.width) + "x" +
                           std::to_string(image.height) + " pixels");
  // The encoder gets only a pointer and dimensions, so a shorter buffer would be read past its
  // end.
  if (image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    return Fail(error, "image pixel buffer does not match its size");
  std::string png;
  if (!stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4))
    return Fail(error, "PNG encoding failed");

  // Written beside the target and renamed, so a reader never sees half a file.
  std::filesystem::path temp = file;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return Fail(error, "cannot write " + file.string());
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Flushing brings out write errors, such as a full disk, while the old target is still intact.
    if (!out.flush()) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return Fail(error, "cannot write " + file.string());
    }
  }
  std::error_code ec;
  // Runs after the inner scope has closed the stream, and replaces an existing target.
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return Fail(error, "cannot write " + file.string());
  }
  return true;
}

}  // namespace view
