#pragma once
// The bundle manifest: the asset "AssetBundleManifest" of the manifest
// bundle "Android", a JSON document listing every bundle group with the
// groups it depends on directly:
//
//   {"format": "ostrelle.bundlemanifest", "version": 1,
//    "bundles": [{"name": "images/battle", "dependencies": []},
//                {"name": "prefab/battle", "dependencies": ["images/battle", "materials"]}, ...]}
//
// Names are bundle paths (view::IsSafeRelativePath). A manifest that names
// a dependency it does not list, or whose dependencies go round in a
// circle, is refused whole.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class AssetBundleManifest {
 public:
  static constexpr std::size_t kMaxBundles = 4096;
  static constexpr std::size_t kMaxDependencies = 256;

  // None (with `why`) when the text is no manifest.
  static std::optional<AssetBundleManifest> Parse(std::string_view json, std::string* why);
  // The document Parse reads (the packer writes it).
  std::string ToJson() const;

  // Adds a bundle and its direct dependencies (in order); false when the
  // name is already listed.
  bool Add(std::string name, std::vector<std::string> dependencies);

  // Every listed bundle, in manifest order.
  std::vector<std::string> GetAllAssetBundles() const;
  bool Contains(std::string_view bundle) const;
  // Direct dependencies; empty for an unknown bundle.
  std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
  // Every bundle that `bundle` needs, a dependency's own dependencies
  // before it, each once, `bundle` itself not among them; empty for an
  // unknown bundle.
  std::vector<std::string> GetAllDependencies(std::string_view bundle) const;

 private:
  struct Entry {
    std::string name;
    std::vector<std::string> dependencies;
  };
  const Entry* find(std::string_view bundle) const;
  // The bundle first met again on a walk, when the graph has a circle.
  std::optional<std::string> circle() const;

  std::vector<Entry> m_bundles;
};

}  // namespace app
