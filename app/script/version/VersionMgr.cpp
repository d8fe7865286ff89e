/*
 * Reads the local version list until one is loaded, then answers from memory. GetClientVersion has
 * to run before CheckFileIsInVersionFile can find a path; until then it reports each path as
 * unlisted.
 */
#include "app/script/version/VersionMgr.h"

#include <fstream>
#include <iterator>

#include "battle/ports/VersionConfig.h"

namespace app {
namespace {

std::optional<std::string> readLocalVersionFile() {
  // Binary mode hands Parse the bytes unchanged.
  std::ifstream in(std::filesystem::path(DownloadConfig::downLoadPath) / VersionMgr::VersionFileName,
                   std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

std::shared_ptr<VersionMgr> VersionMgr::Create() {
  instance = std::shared_ptr<VersionMgr>(new VersionMgr());
  return instance;
}

void VersionMgr::GetClientVersion() {
  using HotFix_Common::VersionConfig;
  _appVersion = VersionConfig::app_version;
  // A loaded list is not read again, while a missing or empty file is tried again on the next
  // call.
  if (!_lastVersionFile) {
    if (auto text = readLocalVersionFile()) {
      _lastVersionFile = VersionFileModel::Parse(*text);
      VersionConfig::res_version = _lastVersionFile->resVersion;
    }
  }
  _resVersion = _lastVersionFile ? _lastVersionFile->resVersion : VersionConfig::res_version;
}

bool VersionMgr::CheckFileIsInVersionFile(std::string_view path) const {
  return _lastVersionFile && _lastVersionFile->Find(path) != nullptr;
}

}  // namespace app
