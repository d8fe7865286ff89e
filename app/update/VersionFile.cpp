/*
 * Reads and writes version lists: one "path,md5,version" line per file, then the resource version
 * as the last line. Parse is for the local list and is lenient, logging and skipping unsafe paths,
 * while ParseServerList refuses the whole list at the first bad line. Both store entries through
 * Set, which applies IsSafePath and keeps one entry per path. Serialize writes the form that both
 * parsers read back.
 */
#include "app/update/VersionFile.h"

#include <algorithm>
#include <set>

#include "app/update/ServerChecks.h"
#include "battle/ports/LogTools.h"

namespace app {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The parts are views into the text, which must outlive them. There is at least one part even for
// empty text, so the parsers may call back() on the lines unchecked.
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

// Explicit ASCII ranges do not depend on the locale. Commas and line ends are outside them, so a
// path can be written into a list line without quoting.
bool isSegmentChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

// Lines of the text without their line ends: the byte-order mark dropped,
// a CR before each LF too (a file written elsewhere may end its lines so).
std::vector<std::string_view> splitLines(std::string_view text) {
  // Left in place, the mark would become part of the first path and get it refused.
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  std::vector<std::string_view> result = split(text, '\n');
  for (auto& line : result)
    if (line.ends_with('\r')) line.remove_suffix(1);
  return result;
}

// Server text shown in a log line: bounded, control bytes as '?'.
std::string shown(std::string_view text) {
  std::string s(text.substr(0, 80));
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return "\"" + s + (text.size() > 80 ? "...\"" : "\"");
}

bool refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

// A listed file must not stand where another listed file needs a folder.
bool nestedPaths(const VersionFileModel& model, std::string* why) {
  // The set holds views into the model's own strings, so the model must not change meanwhile.
  std::set<std::string_view> paths;
  for (const auto& entry : model.files()) paths.insert(entry.first);
  for (std::string_view path : paths) {
    // Looks up the text before each slash: for "a/b/c.txt" that is "a", then "a/b". If "a" is
    // itself listed, the list is refused. Note that true means a conflict, hence the negated
    // refuse.
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', slash + 1))
      if (paths.contains(path.substr(0, slash)))
        return !refuse(why, "VersionFile.txt: " + shown(path) + " lies inside the listed file " +
                                shown(path.substr(0, slash)));
  }
  return false;
}

}  // namespace

// Splitting leaves an empty segment for a leading, trailing or doubled slash, so "/a", "a/" and
// "a//b" all fail. The dot names need their own test because dots are allowed characters; "a..b"
// passes.
bool IsSafePath(std::string_view path) {
  if (path.empty()) return false;
  for (std::string_view segment : split(path, '/')) {
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (!std::all_of(segment.begin(), segment.end(), isSegmentChar)) return false;
  }
  return true;
}

// A line with fewer than three fields ends the reading: the entries so far are returned with an
// empty resource version. Digests and versions are taken over unchecked, and fields after the
// third are ignored.
VersionFileModel VersionFileModel::Parse(std::string_view text) {
  VersionFileModel model;
  const std::vector<std::string_view> lines = splitLines(text);
  // Stops before the last line, which is the resource version and not an entry.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (line.empty()) continue;
    std::vector<std::string_view> fields = split(line, ',');
    if (fields.size() < 3) {
      HotFix_Common::LogTools::LogError("Can not parse last update file with content " + std::string(line));
      return model;
    }
    std::string path(fields[0]);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (!model.Set(path, VersionFileInfo{std::string(fields[1]), std::string(fields[2])}))
      HotFix_Common::LogTools::LogError("VersionFile.txt: unsafe path dropped: " + path);
  }
  model.resVersion = std::string(lines.back());
  return model;
}

// All or nothing: either a complete list comes back, or none with the reason in why.
std::optional<VersionFileModel> VersionFileModel::ParseServerList(std::string_view text, std::size_t maxEntries,
                                                                  std::string* why) {
  VersionFileModel model;
  const std::vector<std::string_view> lines = splitLines(text);
  std::size_t entries = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.empty()) continue;
    // Counted before the line is parsed, so repeated paths count each time while blank lines do
    // not.
    if (++entries > maxEntries) {
      refuse(why, "VersionFile.txt: more than " + std::to_string(maxEntries) + " files listed");
      return std::nullopt;
    }
    const std::vector<std::string_view> fields = split(line, ',');
    if (fields.size() < 3) {
      HotFix_Common::LogTools::LogError("Can not parse last update file with content " + std::string(line));
      refuse(why, "VersionFile.txt: line " + std::to_string(i + 1) + " has fewer than three fields");
      return std::nullopt;
    }
    const std::optional<std::string> path = CheckServerPath(fields[0]);
    // The tests below stop at the first problem. The path comes first since the next one
    // dereferences it, and a list naming itself would collide with the file that the commit
    // renames into place last.
    std::string problem;
    if (!path)
      problem = "path " + shown(fields[0]) + " refused";
    else if (*path == kVersionFileName)
      problem = "the list names itself";
    else if (!IsMd5Text(fields[1]))
      problem = "MD5 " + shown(fields[1]) + " is not 32 hex digits";
    else if (!IsVersionText(fields[2]))
      problem = "version " + shown(fields[2]) + " refused";
    if (!problem.empty()) {
      refuse(why, "VersionFile.txt: line " + std::to_string(i + 1) + ": " + problem);
      return std::nullopt;
    }
    // Set cannot refuse here, as CheckServerPath has already applied IsSafePath. Should a path
    // appear twice, the later line wins, and "a\b" counts as "a/b".
    model.Set(*path, VersionFileInfo{std::string(fields[1]), std::string(fields[2])});
  }
  // A line end after the resource version leaves an empty last line, which is refused here.
  if (!IsVersionText(lines.back())) {
    refuse(why, "VersionFile.txt: the last line " + shown(lines.back()) + " is no resource version");
    return std::nullopt;
  }
  model.resVersion = std::string(lines.back());
  // Waits for the whole list, because the file in the way may be listed after the one it blocks.
  if (nestedPaths(model, why)) return std::nullopt;
  return model;
}

// One entry "a.txt" with resource version "1.3" gives the mark, "a.txt,<md5>,<version>", a line
// feed and "1.3". No line feed follows the last line, as it would read back as an empty resource
// version.
std::string VersionFileModel::Serialize() const {
  std::string text(kBom);
  for (const auto& [path, info] : m_files) text += path + "," + info.md5 + "," + info.version + "\n";
  text += resVersion;
  return text;
}

// An existing entry is replaced where it stands, so the order of the list is kept. False means an
// unsafe path, and the model is then unchanged.
bool VersionFileModel::Set(std::string path, VersionFileInfo info) {
  if (!IsSafePath(path)) return false;
  auto it = std::find_if(m_files.begin(), m_files.end(), [&](const auto& entry) { return entry.first == path; });
  if (it != m_files.end())
    it->second = std::move(info);
  else
    m_files.emplace_back(std::move(path), std::move(info));
  return true;
}

// Matches the stored spelling exactly, with "/" as separator and case counted. The pointer refers
// into the model and must not outlive it.
const VersionFileInfo* VersionFileModel::Find(std::string_view path) const {
  auto it = std::find_if(m_files.begin(), m_files.end(), [&](const auto& entry) { return entry.first == path; });
  return it == m_files.end() ? nullptr : &it->second;
}

}  // namespace app
