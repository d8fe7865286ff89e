#include "app/script/version/AssetbundleLoader.h"

#include "app/script/version/VersionMgr.h"

namespace app {

std::string AssetbundleLoader::GetFilePath(std::string_view path) {
  if (VersionMgr::instance && VersionMgr::instance->CheckFileIsInVersionFile(path))
    return std::string(kDownloadedScheme) + DownloadConfig::downLoadPath + "/" + std::string(path);
  return GetPackagedPath(path);
}

std::string AssetbundleLoader::GetPackagedPath(std::string_view path) {
  return packagedRoot + "/" + std::string(path);
}

}  // namespace app
