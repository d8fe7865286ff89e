#pragma once
// The file route: one bundle per resource, opened from its root and read by
// asset name (view::Bundle). Missing bundles and assets are logged here, one
// line each, so callers only test for none.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/loader/ResourceName.h"

namespace app {

class FileRoute {
 public:
  // The folder a bundle is opened from. A downloaded copy of a bundle lives
  // in the writable data folder, the shipped one below the resource root.
  using RootFor = std::function<std::filesystem::path(std::string_view bundle)>;

  // Bundles below `root`, or where `rootFor` says when given.
  explicit FileRoute(std::filesystem::path root = {}, RootFor rootFor = {});

  // The asset's bytes; none when the bundle or the asset is missing (logged
  // unless the caller says it logs its own line).
  std::optional<std::string> Read(const BundleAddress& address, bool logMissing = true) const;
  // The same for a resource path; none also when the path is refused.
  std::optional<std::string> Read(std::string_view resourcePath) const;

  std::filesystem::path RootOf(std::string_view bundle) const;

 private:
  std::filesystem::path m_root;
  RootFor m_rootFor;
};

}  // namespace app
