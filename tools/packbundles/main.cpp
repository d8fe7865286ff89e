// ostrelle-packbundles --list FILE --assets DIR --data DIR --out DIR: packs
// every group of the list into OUTDIR/<group>.bundle (view::Bundle's
// archive) and writes the manifest bundle OUTDIR/Android.bundle with the
// asset "AssetBundleManifest.json". Bundles of groups no longer listed are
// removed. Run at build time; exits 1 with one line on stderr when
// anything fails, 2 on bad arguments.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "app/bundles/ABManager.h"
#include "tools/packbundles/PackList.h"
#include "view/assets/Bundle.h"

namespace fs = std::filesystem;

namespace {

int fail(const std::string& why) {
  std::cerr << "ostrelle-packbundles: " << why << '\n';
  return 1;
}

std::optional<std::string> readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Removes the .bundle files below `out` that this run did not write.
void removeStale(const fs::path& out, const std::set<fs::path>& written) {
  std::error_code ec;
  std::vector<fs::path> stale;
  for (const auto& entry : fs::recursive_directory_iterator(out, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".bundle" && !written.contains(entry.path()))
      stale.push_back(entry.path());
  for (const auto& file : stale) fs::remove(file, ec);
}

}  // namespace

int main(int argc, char** argv) {
  fs::path listFile, out;
  packbundles::Roots roots;
  bool known = argc % 2 == 1;
  for (int i = 1; known && i + 1 < argc; i += 2) {
    const std::string_view arg = argv[i];
    if (arg == "--list") listFile = argv[i + 1];
    else if (arg == "--assets") roots.assets = argv[i + 1];
    else if (arg == "--data") roots.data = argv[i + 1];
    else if (arg == "--out") out = argv[i + 1];
    else known = false;
  }
  if (!known || listFile.empty() || out.empty() || roots.assets.empty() || roots.data.empty()) {
    std::cerr << "usage: ostrelle-packbundles --list FILE --assets DIR --data DIR --out DIR\n";
    return 2;
  }

  const auto text = readFile(listFile);
  if (!text) return fail("cannot read " + listFile.string());
  std::string why;
  const auto list = packbundles::ParsePackList(*text, &why);
  if (!list) return fail(listFile.string() + ": " + why);
  const auto manifest = packbundles::ManifestOf(*list, &why);
  if (!manifest) return fail(why);

  std::set<fs::path> written;
  for (const packbundles::Group& group : list->groups) {
    const auto files = packbundles::ExpandSources(group, roots, &why);
    if (!files) return fail(why);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [name, path] : *files) {
      auto bytes = readFile(path);
      if (!bytes) return fail("cannot read " + path.string());
      entries.emplace_back(name, std::move(*bytes));
    }
    const fs::path archive = out / (group.name + ".bundle");
    if (!view::Bundle::WriteArchive(archive, entries, &why)) return fail(why);
    written.insert(archive);
  }
  const fs::path main = out / (std::string(app::ABManager::MainABName) + ".bundle");
  if (!view::Bundle::WriteArchive(main, {{std::string(app::ABManager::ManifestAssetName) + ".json", manifest->ToJson()}},
                                  &why))
    return fail(why);
  written.insert(main);
  removeStale(out, written);
  return 0;
}
