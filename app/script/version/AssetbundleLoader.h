#pragma once
// Where a shipped file is read from: the writable data folder when the
// local version list names it (an updated copy was downloaded), else the
// packaged files.

#include <string>
#include <string_view>

namespace app {

struct AssetbundleLoader {
  // The packaged files' root (no trailing separator).
  static inline std::string packagedRoot;

  static constexpr std::string_view kDownloadedScheme = "file://";

  // "file://" + download folder + "/" + path for a listed file, else
  // packaged root + "/" + path.
  static std::string GetFilePath(std::string_view path);
  static std::string GetPackagedPath(std::string_view path);
};

}  // namespace app
