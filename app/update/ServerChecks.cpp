/*
 * Validates text from the server and orders version numbers, with no state and no logging. The
 * path and version checks add length and segment limits to IsSafePath, which holds the character
 * rule. A text that passes IsVersionText need not be comparable: "1.0-beta" passes, yet
 * CompareVersions gives none for it.
 */
#include "app/update/ServerChecks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/update/VersionFile.h"

namespace app {
namespace {

// "1.10" gives {1, 10}. An empty part refuses the whole text, so "", "1." and "1..2" give none.
// Nine digits reach at most 999999999, which fits 32 bits without overflow.
std::optional<std::vector<std::uint32_t>> versionParts(std::string_view text) {
  constexpr std::size_t kMaxParts = 8, kMaxDigits = 9;
  std::vector<std::uint32_t> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
    if (part.empty() || part.size() > kMaxDigits || parts.size() == kMaxParts) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    parts.push_back(value);
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

}  // namespace

std::optional<std::string> CheckServerPath(std::string_view path) {
  if (path.size() > ServerLimits::kMaxPathLength) return std::nullopt;
  std::string usable(path);
  // Has to come before IsSafePath, which refuses a backslash.
  std::replace(usable.begin(), usable.end(), '\\', '/');
  if (!IsSafePath(usable)) return std::nullopt;
  // Segments are slashes plus one, as no segment is empty by now: 15 slashes pass, 16 do not.
  if (static_cast<std::size_t>(std::count(usable.begin(), usable.end(), '/')) + 1 > ServerLimits::kMaxSegments)
    return std::nullopt;
  return usable;
}

// IsSafePath allows several segments and refuses empty text, so the slash is excluded separately.
bool IsVersionText(std::string_view version) {
  return version.size() <= ServerLimits::kMaxVersionLength && version.find('/') == std::string_view::npos &&
         IsSafePath(version);
}

bool IsMd5Text(std::string_view md5) {
  return md5.size() == 32 && std::all_of(md5.begin(), md5.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

std::optional<int> CompareVersions(std::string_view a, std::string_view b) {
  const auto pa = versionParts(a), pb = versionParts(b);
  if (!pa || !pb) return std::nullopt;
  for (std::size_t i = 0; i < std::max(pa->size(), pb->size()); ++i) {
    // The shorter version is padded with zeros: "1.2" against "1.2.1" compares 0 with 1 at the
    // third part and gives -1.
    const std::uint32_t x = i < pa->size() ? (*pa)[i] : 0, y = i < pb->size() ? (*pb)[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace app
