#pragma once
// Checks on what the update server sends before any of it is used: paths
// that become files in the writable data folder and parts of addresses,
// versions that become address parts and are compared, MD5 digests.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct ServerLimits {
  static constexpr std::size_t kMaxPathLength = 240;
  static constexpr std::size_t kMaxSegments = 16;
  static constexpr std::size_t kMaxVersionLength = 64;
};

// The server's path made usable: every "\" becomes "/" first (a list
// written on another system may use them), then the path must be relative
// segments of [A-Za-z0-9._-], none empty, "." or "..", within the limits.
// None when refused.
std::optional<std::string> CheckServerPath(std::string_view path);

// A version as it appears in addresses and lists: one segment of
// [A-Za-z0-9._-], not "." or "..", within the length limit.
bool IsVersionText(std::string_view version);

// 32 hexadecimal characters.
bool IsMd5Text(std::string_view md5);

// Orders dotted decimal versions part by part ("1.10" after "1.9"; missing
// parts count as 0, so "1.0" equals "1"): below 0 when a is older, 0 when
// equal, above 0 when newer. None when either is not dotted decimal (at
// most 8 parts of at most 9 digits).
std::optional<int> CompareVersions(std::string_view a, std::string_view b);

}  // namespace app
