#pragma once
// A first look at an assembly's bytes before the runtime reads them. The
// runtime's loader accepts an image whose sections run past the end of the
// data (a truncated file) and then reads beyond it when a method is
// compiled; this check turns such an image away up front.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace app {

// The loader's own words for an image it rejects.
inline constexpr std::string_view kInvalidCilImage = "File does not contain a valid CIL image";

// Why the bytes are no complete CIL image (headers, section table and every
// section's data inside the bytes, a CLI header present); none when they are.
std::optional<std::string> CilImageProblem(std::span<const std::byte> image);

}  // namespace app
