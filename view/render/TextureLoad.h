#pragma once
// Pictures into the texture registry. Where an image was expected but is
// missing or broken, the registry's magenta placeholder stands in and one
// line is logged, so the fault shows on screen and the program goes on.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "view/render/Textures.h"

namespace view {

// Decodes PNG bytes (none: the asset was missing) into a new page named
// `name`; the placeholder when there is nothing to decode.
TextureId AddImageOrPlaceholder(TextureRegistry& textures, std::string name,
                                const std::optional<std::string_view>& pngBytes);

// The same for a PNG file; the page is named after the file.
TextureId LoadTextureFile(TextureRegistry& textures, const std::filesystem::path& file);

}  // namespace view
