/*
 * Turns the JSON manifest text into a list of bundles with their direct dependencies, and answers
 * dependency questions from that list. Parse checks the document's form first, adds the bundles
 * one by one, and only then checks the dependency graph, so a caller gets a complete manifest or
 * none. The queries go through one lookup by name and return copies. A manifest built through Add
 * alone skips the graph checks, so the walks here cope with circles and unlisted names by
 * themselves.
 */
#include "app/bundles/AssetBundleManifest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <set>

#include "view/assets/Bundle.h"

namespace app {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kFormat = "ostrelle.bundlemanifest";

bool refuse(std::string* why, std::string_view text) {
  if (why) *why = std::string("bundle manifest: ").append(text);
  return false;
}

// Quotes at most the first 80 bytes, so an overlong name from the document cannot fill the
// message.
std::string shown(std::string_view name) { return std::string(1, '"').append(name.substr(0, 80)).append(1, '"'); }

}  // namespace

std::optional<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view text, std::string* why) {
  // With exceptions turned off, malformed text gives a discarded value, tested on the next line,
  // instead of a throw.
  const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    refuse(why, "not a JSON object");
    return std::nullopt;
  }
  if (doc.value("format", std::string()) != kFormat || doc.value("version", 0) != 1) {
    refuse(why, "not format \"ostrelle.bundlemanifest\" version 1");
    return std::nullopt;
  }
  const auto bundles = doc.find("bundles");
  if (bundles == doc.end() || !bundles->is_array() || bundles->size() > kMaxBundles) {
    refuse(why, "\"bundles\" is no list of at most " + std::to_string(kMaxBundles));
    return std::nullopt;
  }
  AssetBundleManifest manifest;
  for (const Json& item : *bundles) {
    // Both lookups fall back to item.end() for an entry that is no object, so the test of the name
    // below refuses it before anything is dereferenced.
    const auto name = item.is_object() ? item.find("name") : item.end();
    const auto deps = item.is_object() ? item.find("dependencies") : item.end();
    if (name == item.end() || !name->is_string() || !view::IsSafeRelativePath(name->get<std::string>())) {
      refuse(why, "a bundle without a usable name");
      return std::nullopt;
    }
    const std::string bundle = name->get<std::string>();
    std::vector<std::string> dependencies;
    // A missing "dependencies" means the bundle has none; a value that is present but no array,
    // null included, is refused.
    if (deps != item.end()) {
      if (!deps->is_array() || deps->size() > kMaxDependencies) {
        refuse(why, shown(bundle) + ": \"dependencies\" is no list of at most " + std::to_string(kMaxDependencies));
        return std::nullopt;
      }
      for (const Json& dep : *deps) {
        if (!dep.is_string() || !view::IsSafeRelativePath(dep.get<std::string>())) {
          refuse(why, shown(bundle) + ": a dependency without a usable name");
          return std::nullopt;
        }
        dependencies.push_back(dep.get<std::string>());
      }
    }
    if (!manifest.Add(bundle, std::move(dependencies))) {
      refuse(why, shown(bundle) + " is listed twice");
      return std::nullopt;
    }
  }
  // This needs the full list: a bundle may name a dependency that stands later in the document.
  for (const Entry& entry : manifest.m_bundles)
    for (const std::string& dep : entry.dependencies)
      if (!manifest.Contains(dep)) {
        refuse(why, shown(entry.name) + " depends on " + shown(dep) + ", which is not listed");
        return std::nullopt;
      }
  if (const auto round = manifest.circle()) {
    refuse(why, "the dependencies of " + shown(*round) + " go round in a circle");
    return std::nullopt;
  }
  return manifest;
}

std::string AssetBundleManifest::ToJson() const {
  Json bundles = Json::array();
  for (const Entry& entry : m_bundles) bundles.push_back({{"name", entry.name}, {"dependencies", entry.dependencies}});
  // The ordered type keeps format, version and bundles in the order they are set here.
  nlohmann::ordered_json doc;
  doc["format"] = kFormat;
  doc["version"] = 1;
  doc["bundles"] = bundles;
  return doc.dump(1) + "\n";
}

bool AssetBundleManifest::Add(std::string name, std::vector<std::string> dependencies) {
  if (find(name)) return false;
  m_bundles.push_back(Entry{std::move(name), std::move(dependencies)});
  return true;
}

// The pointer goes into m_bundles, so it holds only until the next Add, which may move the
// entries.
const AssetBundleManifest::Entry* AssetBundleManifest::find(std::string_view bundle) const {
  const auto it = std::find_if(m_bundles.begin(), m_bundles.end(), [&](const Entry& e) { return e.name == bundle; });
  return it == m_bundles.end() ? nullptr : &*it;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  for (const Entry& entry : m_bundles) names.push_back(entry.name);
  return names;
}

bool AssetBundleManifest::Contains(std::string_view bundle) const { return find(bundle) != nullptr; }

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
  const Entry* entry = find(bundle);
  return entry ? entry->dependencies : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
  std::vector<std::string> order;
  // Starting with the bundle itself keeps it out of its own result, even when a circle leads back
  // to it.
  std::set<std::string, std::less<>> seen{std::string(bundle)};
  // Depth first, each dependency after its own; `seen` also stops a circle
  // in a manifest built by Add.
  std::function<void(const Entry&)> visit = [&](const Entry& entry) {
    for (const std::string& dep : entry.dependencies) {
      if (!seen.insert(dep).second) continue;
      if (const Entry* next = find(dep)) visit(*next);
      // Appended after the visit, so what a dependency needs comes first: if A needs B and C, and
      // B needs C, the result for A is C, B. An unlisted name is still returned, just not
      // followed.
      order.push_back(dep);
    }
  };
  if (const Entry* entry = find(bundle)) visit(*entry);
  return order;
}

std::optional<std::string> AssetBundleManifest::circle() const {
  enum class Mark { None, Walking, Done };
  std::vector<Mark> marks(m_bundles.size(), Mark::None);
  std::optional<std::string> found;
  // Walking marks the bundles on the current path, Done those fully explored. Only meeting a
  // Walking one is a circle: with A to B and B to A, the walk from A reaches B, finds A still
  // Walking and reports A. A bundle shared by two others is Done at the second meeting and passes.
  std::function<void(std::size_t)> walk = [&](std::size_t i) {
    marks[i] = Mark::Walking;
    for (const std::string& dep : m_bundles[i].dependencies) {
      const Entry* next = find(dep);
      if (found || !next) continue;
      // The entry's offset in the vector is its index in marks.
      const auto j = static_cast<std::size_t>(next - m_bundles.data());
      if (marks[j] == Mark::Walking) found = dep;
      else if (marks[j] == Mark::None) walk(j);
    }
    marks[i] = Mark::Done;
  };
  for (std::size_t i = 0; i < m_bundles.size() && !found; ++i)
    if (marks[i] == Mark::None) walk(i);
  return found;
}

}  // namespace app
