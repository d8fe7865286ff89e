#pragma once
// The list of sample bundle groups (bundles.list): which files go into
// which group and which groups each one needs. See bundles.list for the
// line forms.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/bundles/AssetBundleManifest.h"

namespace packbundles {

struct Group {
  std::string name;
  std::vector<std::string> sources;  // "assets/..." or "data/...", in list order
  std::vector<std::string> needs;
};

struct PackList {
  std::vector<Group> groups;  // in order of first mention
};

// None (with `why`: "line N: ...") for a line of no known form, a group or
// file name that is no safe path, or a dependency on a group never named.
std::optional<PackList> ParsePackList(const std::string& text, std::string* why);

struct Roots {
  std::filesystem::path assets, data;
};

// The files of a group as (file name, path) pairs, each * expanded in
// name order; none (with `why`) when a source matches nothing, or two
// files would share a name (the bundle finds assets by name).
std::optional<std::vector<std::pair<std::string, std::filesystem::path>>> ExpandSources(const Group& group,
                                                                                         const Roots& roots,
                                                                                         std::string* why);

// The manifest of the groups; none (with `why`) when their dependencies go
// round in a circle.
std::optional<app::AssetBundleManifest> ManifestOf(const PackList& list, std::string* why);

}  // namespace packbundles
