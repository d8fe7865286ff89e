/*
 * Reads and writes the version list: a UTF-8 byte order mark, one "path,md5,version" line per
 * file, and the resource version as the last line with no line break after it. Parse adds its
 * entries through Set, which refuses unsafe paths and keeps one entry per path.
 */
#include "app/script/version/VersionFile.h"

#include <algorithm>

#include "battle/ports/LogTools.h"

namespace app {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Empty parts are kept, so n separators give n + 1 parts and an empty text gives one empty part.
// The views point into the caller's text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool isSegmentChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

}  // namespace

bool IsSafePath(std::string_view path) {
  if (path.empty()) return false;
  for (std::string_view segment : split(path, '/')) {
    // An empty segment means a leading, trailing or doubled slash: "a//b" splits into "a", "" and
    // "b" and is refused.
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (!std::all_of(segment.begin(), segment.end(), isSegmentChar)) return false;
  }
  return true;
}

VersionFileModel VersionFileModel::Parse(std::string_view text) {
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  VersionFileModel model;
  std::vector<std::string_view> lines = split(text, '\n');
  // A file written elsewhere may end its lines with CR LF.
  for (auto& line : lines)
    if (line.ends_with('\r')) line.remove_suffix(1);
  // The last line is left out because it holds the resource version: "a,b,c\n7" gives one entry
  // and version "7".
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (line.empty()) continue;
    std::vector<std::string_view> fields = split(line, ',');
    // A short line ends the parse: the entries read so far are returned and resVersion keeps its
    // initial value. Fields after the third are ignored.
    if (fields.size() < 3) {
      HotFix_Common::LogTools::LogError("Can not parse last update file with content " + std::string(line));
      return model;
    }
    std::string path(fields[0]);
    // Set would refuse a backslash, so the separators are turned round first.
    std::replace(path.begin(), path.end(), '\\', '/');
    if (!model.Set(path, VersionFileInfo{std::string(fields[1]), std::string(fields[2])}))
      HotFix_Common::LogTools::LogError("VersionFile.txt: unsafe path dropped: " + path);
  }
  model.resVersion = std::string(lines.back());
  return model;
}

std::string VersionFileModel::Serialize() const {
  std::string text(kBom);
  for (const auto& [path, info] : m_files) text += path + "," + info.md5 + "," + info.version + "\n";
  text += resVersion;
  return text;
}

bool VersionFileModel::Set(std::string path, VersionFileInfo info) {
  if (!IsSafePath(path)) return false;
  // A repeated path overwrites its entry in place, so the last line for a path wins.
  auto it = std::find_if(m_files.begin(), m_files.end(), [&](const auto& entry) { return entry.first == path; });
  if (it != m_files.end())
    it->second = std::move(info);
  else
    m_files.emplace_back(std::move(path), std::move(info));
  return true;
}

const VersionFileInfo* VersionFileModel::Find(std::string_view path) const {
  auto it = std::find_if(m_files.begin(), m_files.end(), [&](const auto& entry) { return entry.first == path; });
  return it == m_files.end() ? nullptr : &it->second;
}

}  // namespace app
