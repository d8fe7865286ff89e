#pragma once
// Paths inside the client's writable data folder: the settings file, the
// log, downloaded bundles ("AssetBundle/..."). The folder is $OSTRELLE_HOME,
// else $XDG_DATA_HOME/ostrelle, else ~/.local/share/ostrelle; tests set it.
//
// The file paths asked for come from code and scripts, so they are checked
// like resource paths ([A-Za-z0-9._-] segments, no "..", not absolute): a
// refused path gives none, with one logged line, and never a path outside
// the folder.

#include <filesystem>
#include <optional>
#include <string_view>

namespace app {

class ResourcePathManager {
 public:
  // The writable data folder, created on first use.
  static std::filesystem::path DataFolder();
  static void SetDataFolder(std::filesystem::path folder);

  // The data folder + "/" + file (it points into the writable data folder,
  // whatever its name says).
  static std::optional<std::filesystem::path> GetStreamingAssetsPath(std::string_view file);
  // The data folder joined with path, or with "AssetBundle/" + path when
  // isAssetBundle.
  static std::optional<std::filesystem::path> GetLoadPath(std::string_view path, bool isAssetBundle);
};

}  // namespace app
