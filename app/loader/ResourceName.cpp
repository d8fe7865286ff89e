/*
 * Lower-cases a resource path, checks it, and derives the bundle and asset names from the result.
 */
#include "app/loader/ResourceName.h"

#include "view/assets/Bundle.h"

namespace app {

// Changes only A to Z, independent of locale; other bytes pass through.
std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::optional<BundleAddress> AddressOf(std::string_view resourcePath) {
  std::string bundle = LowerAscii(resourcePath);
  if (!view::IsSafeRelativePath(bundle)) return std::nullopt;
  const std::size_t slash = bundle.rfind('/');
  std::string asset = bundle.substr(slash == std::string::npos ? 0 : slash + 1);
  // "basic_cards.json" names "basic_cards"; a leading dot is part of the name.
  if (const std::size_t dot = asset.rfind('.'); dot != std::string::npos && dot > 0) asset.resize(dot);
  return BundleAddress{std::move(bundle), std::move(asset)};
}

}  // namespace app
