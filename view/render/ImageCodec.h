#pragma once
// PNG in and out (stb_image, stb_image_write). Decoding gives RGBA8 rows top
// to bottom; a missing, truncated or corrupt image gives none, and the caller
// shows the registry's placeholder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "view/render/Textures.h"

namespace view {

std::optional<Image> DecodeImage(std::string_view bytes, std::string* error = nullptr);
bool WritePng(const Image& image, const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace view
