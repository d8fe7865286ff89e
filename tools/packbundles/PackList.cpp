/*
 * Turns the text of a group list into groups, a group into the files it packs, and the groups'
 * dependencies into a manifest. ParsePackList works on the text alone and ManifestOf on names and
 * dependencies; only ExpandSources looks at the disk, one group per call. The PackList passes from
 * the first to the others, and no state is kept between calls. A failure comes back as an empty
 * optional.
 */
#include "tools/packbundles/PackList.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "view/assets/Bundle.h"

namespace packbundles {
namespace fs = std::filesystem;
namespace {

// The manifest's own bundle.
constexpr std::string_view kManifestBundle = "Android";

// A null `why` is allowed here: the reason is dropped and the caller still returns its empty
// result.
bool refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

// Without a '#', find gives npos and substr keeps the whole line. A '#' cuts even inside a word,
// so no name or path can hold one.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// '*' matches any run of characters.
bool matches(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  // The star either ends here or takes one more character and stays: for "*.png" and "a.png" it
  // takes "a", then ".png" matches letter by letter.
  if (pattern.front() == '*')
    return matches(pattern.substr(1), name) || (!name.empty() && matches(pattern, name.substr(1)));
  return !name.empty() && pattern.front() == name.front() && matches(pattern.substr(1), name.substr(1));
}

// The reference points into list.groups, so the next call that adds a group may leave it dangling;
// use it only while handling one line.
Group& groupNamed(PackList& list, const std::string& name) {
  for (Group& g : list.groups)
    if (g.name == name) return g;
  list.groups.push_back(Group{name, {}, {}});
  return list.groups.back();
}

// Cuts at the last dot only: "a.b.png" gives "a.b", while ".png" stays whole.
std::string stem(const std::string& file) {
  const auto dot = file.rfind('.');
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace

std::optional<PackList> ParsePackList(const std::string& text, std::string* why) {
  PackList list;
  // Checked after the last line, so that a group may need one that is first named further down.
  std::vector<std::pair<int, std::string>> needed;  // line, group
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    const std::string at = "line " + std::to_string(number) + ": ";
    if (!view::IsSafeRelativePath(w[0]) || w[0] == kManifestBundle) {
      refuse(why, at + "\"" + w[0] + "\" is no group name");
      return std::nullopt;
    }
    Group& group = groupNamed(list, w[0]);
    // A name alone declares a group without files, which others may then need.
    if (w.size() == 1) continue;
    if (w.size() == 3 && w[1] == "needs" && view::IsSafeRelativePath(w[2])) {
      group.needs.push_back(w[2]);
      needed.emplace_back(number, w[2]);
      continue;
    }
    const bool source = w.size() == 2 && (w[1].starts_with("assets/") || w[1].starts_with("data/"));
    std::string pattern = source ? w[1] : std::string();
    // Only this copy, made for the path check, loses its stars; the group keeps the source as
    // written.
    std::replace(pattern.begin(), pattern.end(), '*', 'x');
    if (!source || !view::IsSafeRelativePath(pattern)) {
      refuse(why, at + "expected \"<group>\", \"<group> assets/<path>\", \"<group> data/<path>\" or "
                       "\"<group> needs <group>\"");
      return std::nullopt;
    }
    group.sources.push_back(w[1]);
  }
  for (const auto& need : needed)
    if (std::none_of(list.groups.begin(), list.groups.end(), [&](const Group& g) { return g.name == need.second; })) {
      refuse(why, "line " + std::to_string(need.first) + ": the group \"" + need.second + "\" is never named");
      return std::nullopt;
    }
  return list;
}

std::optional<std::vector<std::pair<std::string, fs::path>>> ExpandSources(const Group& group, const Roots& roots,
                                                                           std::string* why) {
  std::vector<std::pair<std::string, fs::path>> files;
  std::set<std::string> stems;
  for (const std::string& source : group.sources) {
    const bool art = source.starts_with("assets/");
    const fs::path relative = source.substr(source.find('/') + 1);
    const fs::path folder = (art ? roots.assets : roots.data) / relative.parent_path();
    const std::string pattern = relative.filename().string();
    std::vector<fs::path> found;
    // A folder that cannot be opened gives an empty iteration, so it ends in the "matches no file"
    // message below.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
      if (entry.is_regular_file() && matches(pattern, entry.path().filename().string())) found.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the result the same from run to run.
    std::sort(found.begin(), found.end());
    if (found.empty()) {
      refuse(why, group.name + ": " + source + " matches no file in " + folder.string());
      return std::nullopt;
    }
    for (const fs::path& file : found) {
      const std::string name = file.filename().string();
      // The set spans all sources of the group: "a.png" and "a.json" clash, and so does one file
      // matched by two sources.
      if (!stems.insert(stem(name)).second) {
        refuse(why, group.name + ": two files are named \"" + stem(name) + "\"");
        return std::nullopt;
      }
      files.emplace_back(name, file);
    }
  }
  return files;
}

std::optional<app::AssetBundleManifest> ManifestOf(const PackList& list, std::string* why) {
  app::AssetBundleManifest manifest;
  for (const Group& group : list.groups) manifest.Add(group.name, group.needs);
  // The client reads it back with these checks; fail here, not there.
  return app::AssetBundleManifest::Parse(manifest.ToJson(), why);
}

}  // namespace packbundles
