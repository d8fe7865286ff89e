#include "view/render/TextureLoad.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "battle/ports/LogTools.h"
#include "view/render/ImageCodec.h"

namespace view {

using HotFix_Common::LogTools;

TextureId AddImageOrPlaceholder(TextureRegistry& textures, std::string name,
                                const std::optional<std::string_view>& pngBytes) {
  if (!pngBytes) {
    LogTools::LogError("image \"" + name + "\" is missing; showing the placeholder");
    return textures.Placeholder();
  }
  std::string why;
  std::optional<Image> image = DecodeImage(*pngBytes, &why);
  if (!image) {
    LogTools::LogError("image \"" + name + "\" cannot be shown (" + why + "); showing the placeholder");
    return textures.Placeholder();
  }
  return textures.Add(std::move(name), std::move(*image));
}

TextureId LoadTextureFile(TextureRegistry& textures, const std::filesystem::path& file) {
  // No picture of ours comes near this; a bigger file is not read at all.
  constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
  std::error_code ec;
  // Only a regular file is read: a folder or a device in its place is missing.
  if (!std::filesystem::is_regular_file(file, ec)) return AddImageOrPlaceholder(textures, file.string(), std::nullopt);
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (!ec && size > kMaxFileBytes) {
    LogTools::LogError("image \"" + file.string() + "\" is larger than allowed; showing the placeholder");
    return textures.Placeholder();
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return AddImageOrPlaceholder(textures, file.string(), std::nullopt);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return AddImageOrPlaceholder(textures, file.string(), std::string_view(bytes));
}

}  // namespace view
