#pragma once
// "--screenshot FILE" for every windowed program: after the frame it wants
// kept, the program calls WriteScreenshot, which reads the framebuffer back
// and writes it as a PNG.

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "view/platform/Platform.h"

namespace view {

// The file after "--screenshot" (or in "--screenshot=FILE"), or none. A
// "--screenshot" with nothing after it sets `error`.
std::optional<std::filesystem::path> ScreenshotArgument(std::span<char* const> args, std::string* error = nullptr);

// Reads the last presented frame back and writes it to `file`; false with
// one logged line when the backend cannot read back or the file cannot be
// written.
bool WriteScreenshot(Platform& platform, const std::filesystem::path& file);

}  // namespace view
