#pragma once
// The client's versions, local half: the application version from the
// built-in configuration, the resource version from the local version list
// in the writable data folder when there is one. The update against the
// server builds on this.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/script/version/VersionFile.h"

namespace app {

// The writable data folder (no trailing separator): downloaded files and
// the local version list live here.
struct DownloadConfig {
  static inline std::string downLoadPath;
};

class VersionMgr {
 public:
  static constexpr std::string_view VersionFileName = "VersionFile.txt";

  // A new manager, which becomes `instance` (the last one made).
  static std::shared_ptr<VersionMgr> Create();
  static inline std::shared_ptr<VersionMgr> instance;

  // The application version from VersionConfig; the resource version from
  // the loaded local list, else from the local version file when it exists
  // and is not empty (it then becomes the last version file and sets
  // VersionConfig.res_version), else from VersionConfig.
  void GetClientVersion();

  // True when a local list is loaded and names the path exactly.
  bool CheckFileIsInVersionFile(std::string_view path) const;

  const std::string& appVersion() const { return _appVersion; }
  const std::string& resVersion() const { return _resVersion; }
  const std::optional<VersionFileModel>& lastVersionFile() const { return _lastVersionFile; }

 private:
  VersionMgr() = default;

  std::string _resVersion{VersionFileModel::kDefaultResVersion};
  std::string _appVersion = "1.0";
  std::optional<VersionFileModel> _lastVersionFile;
};

}  // namespace app
