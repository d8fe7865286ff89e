#include "battle/ports/SimpleLoader.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "battle/ports/LogTools.h"

#ifndef OSTRELLE_DEFAULT_DATA_DIR
#define OSTRELLE_DEFAULT_DATA_DIR "data"
#endif

namespace HotFix_Common {
namespace {

std::mutex& rootMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<TextAssets>& installed() {
  static std::shared_ptr<TextAssets> assets;
  return assets;
}

std::shared_ptr<TextAssets> route() {
  std::lock_guard lock(rootMutex());
  return installed();
}

std::filesystem::path& rootPath() {
  static std::filesystem::path root = [] {
    if (const char* env = std::getenv("OSTRELLE_DATA"); env && *env) return std::filesystem::path(env);
    return std::filesystem::path(OSTRELLE_DEFAULT_DATA_DIR);
  }();
  return root;
}

// A relative path of plain names: no root, no "..", no backslashes (which would
// be separators elsewhere), no empty text.
bool isSafeRelative(std::string_view path) {
  if (path.empty() || path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
    return false;
  const std::filesystem::path p{std::string(path)};
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

std::optional<std::string> readFile(std::string_view path) {
  auto full = SimpleLoader::Resolve(path);
  if (!full) return std::nullopt;
  // A folder opens as a stream on some systems and reads as empty text.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*full, ec)) return std::nullopt;
  std::ifstream in(*full, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

// True when `full`, with every link followed, still lies below `base`. A
// link inside the resources that points elsewhere must not hand out files
// from outside them.
bool staysBelow(const std::filesystem::path& base, const std::filesystem::path& full) {
  std::error_code ec;
  const auto realBase = std::filesystem::weakly_canonical(base, ec);
  if (ec) return false;
  const auto realFull = std::filesystem::weakly_canonical(full, ec);
  if (ec) return false;
  auto b = realBase.begin();
  auto f = realFull.begin();
  for (; b != realBase.end(); ++b, ++f) {
    if (b->empty()) continue;  // a trailing separator of the base
    if (f == realFull.end() || *b != *f) return false;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> SimpleLoader::Resolve(std::string_view path) {
  if (!isSafeRelative(path)) {
    LogTools::LogError("SimpleLoader: refused path \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  // Resource paths are matched lower-cased ("Json/basic_cards.json" lives at
  // res/json/basic_cards.json), the way the client's bundles are named.
  std::string lower(path);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const auto base = ResourceRoot() / "res";
  auto full = base / std::filesystem::path(lower);
  if (!staysBelow(base, full)) {
    LogTools::LogError("SimpleLoader: refused path \"" + std::string(path) + "\" (it leads out of the resources)");
    return std::nullopt;
  }
  return full;
}

std::optional<std::string> SimpleLoader::LoadText(std::string_view path) {
  if (auto assets = route()) return assets->LoadText(path);
  return readFile(path);
}

void SimpleLoader::LoadTextAsync(std::string_view path,
                                 const std::function<void(std::optional<std::string>)>& callback) {
  if (auto assets = route()) {
    assets->LoadTextAsync(path, callback);
    return;
  }
  auto text = readFile(path);
  if (callback) callback(std::move(text));
}

std::optional<std::string> SimpleLoader::LoadBytes(std::string_view path) {
  if (auto assets = route()) return assets->LoadBytes(path);
  return readFile(path);
}

void SimpleLoader::Install(std::shared_ptr<TextAssets> assets) {
  std::lock_guard lock(rootMutex());
  installed() = std::move(assets);
}

std::shared_ptr<TextAssets> SimpleLoader::Installed() { return route(); }

void SimpleLoader::SetResourceRoot(std::filesystem::path root) {
  std::lock_guard lock(rootMutex());
  rootPath() = std::move(root);
}

std::filesystem::path SimpleLoader::ResourceRoot() {
  std::lock_guard lock(rootMutex());
  return rootPath();
}

}  // namespace HotFix_Common
