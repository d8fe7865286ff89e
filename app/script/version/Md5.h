#pragma once
// MD5 digests as the version list writes them: 32 lower-case hex characters.

#include <cstddef>
#include <span>
#include <string>

namespace app {

std::string Md5Hex(std::span<const std::byte> bytes);

// True when the digest of the bytes is the listed one (case aside).
bool Md5Matches(std::span<const std::byte> bytes, std::string_view listed);

}  // namespace app
