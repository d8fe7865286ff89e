/*
 * Turns an address into bytes by choosing a root folder, opening the bundle there and reading one
 * asset. Each read opens the bundle anew; nothing is kept between calls.
 */
#include "app/loader/FileRoute.h"

#include <utility>

#include "battle/ports/LogTools.h"
#include "view/assets/Bundle.h"

namespace app {
namespace {

void logLine(std::string text) { HotFix_Common::LogTools::LogError("SimpleLoader: " + std::move(text)); }

// Paths from data are logged cut short: the line must stay one line.
std::string shown(std::string_view text) {
  // Cut to 120 bytes. The unsigned cast below keeps UTF-8 bytes from 0x80 up, which a signed char
  // would make negative and turn into '?'.
  std::string s(text.substr(0, 120));
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return s;
}

}  // namespace

FileRoute::FileRoute(std::filesystem::path root, RootFor rootFor)
    : m_root(std::move(root)), m_rootFor(std::move(rootFor)) {}

std::filesystem::path FileRoute::RootOf(std::string_view bundle) const {
  return m_rootFor ? m_rootFor(bundle) : m_root;
}

std::optional<std::string> FileRoute::Read(const BundleAddress& address, bool logMissing) const {
  std::string error;
  const auto bundle = view::Bundle::Open(RootOf(address.bundle), address.bundle, &error);
  if (!bundle) {
    // With logMissing off, both kinds of absence return none silently, so the caller cannot tell
    // them apart.
    if (logMissing) logLine(error);
    return std::nullopt;
  }
  auto bytes = bundle->Read(address.asset);
  if (!bytes && logMissing) logLine("no asset \"" + address.asset + "\" in bundle " + address.bundle);
  return bytes;
}

std::optional<std::string> FileRoute::Read(std::string_view resourcePath) const {
  const auto address = AddressOf(resourcePath);
  if (!address) {
    // A refused path is logged in any case; there is no switch for it here.
    logLine("refused resource path \"" + shown(resourcePath) + "\"");
    return std::nullopt;
  }
  return Read(*address);
}

}  // namespace app
