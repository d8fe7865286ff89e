#pragma once
// Where a shipped file is read from: the writable data folder when the
// local version list names it (an updated copy was downloaded), else the
// packaged files.

#include <filesystem>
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

  // The packaged bundles' root (the build's bundles folder).
  static inline std::string bundleRoot;
  static constexpr std::string_view kBundleExtension = ".bundle";
  // The folder to open a bundle archive from: the download folder when the
  // local list names "<bundle>.bundle", else the packaged bundles.
  static std::filesystem::path GetBundleRoot(std::string_view bundle);
  // Sets the bundle manager's loader to open bundles where GetBundleRoot
  // says.
  static void ConfigureBundleLoader();
};

}  // namespace app
