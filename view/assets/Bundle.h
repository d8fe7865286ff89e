#pragma once
// Asset bundles: the only way resources reach the client.
//
// A bundle is addressed by a lower-case path of '/'-separated segments
// ("prefab/battle", "res/json/basic_cards.json"). Below a bundle root it is,
// in this order of lookup:
//   <root>/<path>.bundle   an archive (layout below), read by name without extracting;
//   <root>/<path>/         a folder: every regular file in it is an asset;
//   <root>/<path>          a plain file: a bundle holding that one asset.
// An asset's name is its file name without the extension ("basic_cards");
// lookups try the exact name first, then ignore ASCII case.
//
// Archive layout (little-endian): the 8 bytes "OSTBNDL1", a u32 entry count,
// then per entry a u16 name length, the name (UTF-8 file name with its
// extension), a u64 offset from the start of the file and a u64 size; the
// data follows. Offsets and sizes are checked against the file's length.
//
// Paths come from data and from the update server, so a bundle path is
// checked before any file is touched: segments of [A-Za-z0-9._-] (and '-'),
// none empty, "." or "..", no absolute path; a path that resolves through a
// link out of the root is refused.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace view {

// True when `path` is a safe relative bundle or asset path.
bool IsSafeRelativePath(std::string_view path);

class Bundle {
 public:
  // None when the path is refused or no form of it exists below the root;
  // `error` (when given) receives one line saying why.
  static std::optional<Bundle> Open(const std::filesystem::path& root, std::string_view bundlePath,
                                    std::string* error = nullptr);

  const std::string& Path() const { return m_path; }
  // Asset file names with their extensions, in archive or directory order.
  std::vector<std::string> Names() const;
  // The file name of the asset called `asset` (no extension), or none.
  std::optional<std::string> Find(std::string_view asset) const;
  // The bytes of an asset found by name (no extension), or none.
  std::optional<std::string> Read(std::string_view asset) const;
  // The bytes of an asset found by its file name with the extension (exact
  // first, then ignoring ASCII case), for names that differ only there
  // ("flip_bob.json" and its sheet "flip_bob.png").
  std::optional<std::string> ReadFile(std::string_view fileName) const;

  // Writes an archive of (file name, bytes) pairs; false with `error` on failure.
  // The file is written to a temporary name and renamed into place.
  static bool WriteArchive(const std::filesystem::path& file,
                           const std::vector<std::pair<std::string, std::string>>& entries,
                           std::string* error = nullptr);

 private:
  struct Entry {
    std::string name;  // file name with extension
    std::uint64_t offset = 0, size = 0;
    std::filesystem::path file;  // folder and plain-file forms
  };
  std::string m_path;
  std::filesystem::path m_archive;  // empty unless an archive
  std::vector<Entry> m_entries;
  const Entry* find(std::string_view asset) const;
  const Entry* findFile(std::string_view fileName) const;
  std::optional<std::string> read(const Entry& e) const;
};

}  // namespace view
