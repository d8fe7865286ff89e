/*
 * Chooses between the downloaded and the packaged copy of a file by asking the version list;
 * without a VersionMgr instance everything resolves to the packaged copy.
 */
#include "app/update/AssetbundleLoader.h"

#include "app/bundles/ABLoader.h"
#include "app/update/VersionMgr.h"

namespace app {

std::string AssetbundleLoader::GetFilePath(std::string_view path) {
  if (VersionMgr::instance && VersionMgr::instance->CheckFileIsInVersionFile(path))
    return std::string(kDownloadedScheme) + DownloadConfig::downLoadPath + "/" + std::string(path);
  return GetPackagedPath(path);
}

std::string AssetbundleLoader::GetPackagedPath(std::string_view path) {
  return packagedRoot + "/" + std::string(path);
}

std::filesystem::path AssetbundleLoader::GetBundleRoot(std::string_view bundle) {
  // The version list is asked for the file name with its extension: bundle "ui" is looked up as
  // "ui.bundle".
  const std::string file = std::string(bundle) + std::string(kBundleExtension);
  if (VersionMgr::instance && VersionMgr::instance->CheckFileIsInVersionFile(file)) return DownloadConfig::downLoadPath;
  return bundleRoot;
}

void AssetbundleLoader::ConfigureBundleLoader() { ABLoader::Configure(&GetBundleRoot); }

}  // namespace app
