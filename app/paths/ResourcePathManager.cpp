/*
 * Resolves the writable data folder once, creates it on demand, and joins checked relative paths
 * to it. The folder is shared state behind a mutex, so any thread may ask for it.
 */
#include "app/paths/ResourcePathManager.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "battle/ports/LogTools.h"
#include "view/assets/Bundle.h"

namespace app {
namespace fs = std::filesystem;
namespace {

struct Folder {
  std::mutex lock;
  std::optional<fs::path> path;
  bool made = false;
};

Folder& folder() {
  static Folder f;
  return f;
}

// A variable that is set but empty counts as unset. The first one is used as it stands, while the
// others get a subfolder.
fs::path defaultFolder() {
  if (const char* home = std::getenv("OSTRELLE_HOME"); home && *home) return home;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "ostrelle";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "ostrelle";
  return fs::current_path() / "ostrelle-data";
}

std::optional<fs::path> inside(std::string_view path, std::string_view what) {
  // Checked before joining, because joining an absolute path with "/" would replace the data
  // folder altogether.
  if (!view::IsSafeRelativePath(path)) {
    HotFix_Common::LogTools::LogError("ResourcePathManager: refused " + std::string(what) + " \"" +
                                      std::string(path.substr(0, 120)) + "\"");
    return std::nullopt;
  }
  return ResourcePathManager::DataFolder() / fs::path(std::string(path));
}

}  // namespace

fs::path ResourcePathManager::DataFolder() {
  Folder& f = folder();
  std::lock_guard guard(f.lock);
  if (!f.path) f.path = defaultFolder();
  if (!f.made) {
    std::error_code ec;
    fs::create_directories(*f.path, ec);
    if (ec)
      HotFix_Common::LogTools::LogError("ResourcePathManager: cannot make the data folder " + f.path->string() + ": " +
                                        ec.message());
    // Set even after a failure, so the error is logged once and not on every call; SetDataFolder
    // allows a new attempt.
    f.made = true;
  }
  return *f.path;
}

void ResourcePathManager::SetDataFolder(fs::path path) {
  Folder& f = folder();
  std::lock_guard guard(f.lock);
  f.path = std::move(path);
  f.made = false;
}

std::optional<fs::path> ResourcePathManager::GetStreamingAssetsPath(std::string_view file) {
  return inside(file, "file path");
}

std::optional<fs::path> ResourcePathManager::GetLoadPath(std::string_view path, bool isAssetBundle) {
  if (!isAssetBundle) return inside(path, "load path");
  // The check sees the joined text, so "../x" is tested as "AssetBundle/../x" and refused for its
  // "..".
  return inside("AssetBundle/" + std::string(path), "bundle path");
}

}  // namespace app
