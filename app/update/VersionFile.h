#pragma once
// The version list "VersionFile.txt": which file has which MD5 and lives in
// which resource version folder, then the resource version itself. UTF-8
// with a byte-order mark; one "path,md5,version" line per file ended by a
// line feed, in list order, then the resource version with no line feed.
//
// The list names files the loaders then read from the writable data folder,
// so a path that could leave that folder (an absolute path, "..", a
// character outside [A-Za-z0-9._-] in a segment) is dropped with one log
// line, and the loaders take the packaged copy of that file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The local list's file name, in the download folder.
inline constexpr std::string_view kVersionFileName = "VersionFile.txt";

struct VersionFileInfo {
  std::string md5;
  std::string version;
  bool operator==(const VersionFileInfo&) const = default;
};

class VersionFileModel {
 public:
  static constexpr std::string_view kDefaultResVersion = "0.0";

  // Parses the file's text (with or without its byte-order mark). A line
  // with fewer than three fields logs "Can not parse last update file with
  // content " and the line, and ends the parse there.
  static VersionFileModel Parse(std::string_view text);
  // The server's list, where nothing is taken on trust: every line must
  // be "path,md5,version" with a path that CheckServerPath accepts (a "\"
  // read as "/"), 32 hex digits and a version text; the last line a
  // version; at most maxEntries files; no path may name the local list
  // itself or lie inside another listed file. One bad line refuses the
  // whole list (none, with `why`): a partial list is never used. A short
  // line also logs "Can not parse last update file with content " and the
  // line, as the local parse does.
  static std::optional<VersionFileModel> ParseServerList(std::string_view text, std::size_t maxEntries,
                                                         std::string* why);
  // The file's text, byte-order mark first.
  std::string Serialize() const;

  // Adds or replaces a file's entry; false (and nothing added) for a path
  // that fails IsSafePath.
  bool Set(std::string path, VersionFileInfo info);
  const VersionFileInfo* Find(std::string_view path) const;
  const std::vector<std::pair<std::string, VersionFileInfo>>& files() const { return m_files; }

  std::string resVersion{kDefaultResVersion};

 private:
  // In file order: the update fetches in this order and writes it back.
  std::vector<std::pair<std::string, VersionFileInfo>> m_files;
};

// A relative path of non-empty segments of [A-Za-z0-9._-], none "." or "..".
bool IsSafePath(std::string_view path);

}  // namespace app
