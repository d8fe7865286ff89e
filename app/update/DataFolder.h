#pragma once
// Files inside one folder (the download folder), reached without ever
// following a link: every folder on the way is opened by itself with
// O_NOFOLLOW, so a link planted anywhere below the root (or a file where a
// folder should be) refuses the path instead of leading outside it. The
// root itself is the client's own choice and is taken as it is.
//
// Relative paths use "/"; they are checked by the caller (server paths by
// CheckServerPath), and empty, "." and ".." segments are refused here too.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace app {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : m_fd(fd) {}
  ~UniqueFd();
  UniqueFd(UniqueFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return m_fd; }
  explicit operator bool() const { return m_fd >= 0; }
  // Closes now; false when the close reported an error (a lost write).
  bool Close();

 private:
  int m_fd = -1;
};

class DataFolder {
 public:
  // The folder, made when missing; none (with `why`) when it cannot be.
  static std::optional<DataFolder> Open(const std::filesystem::path& root, std::string* why);

  enum class Kind { Missing, File, Refused };
  struct Look {
    Kind kind = Kind::Missing;
    std::string why;  // for Refused
  };
  // What is at the path: nothing, a regular file, or something refused (a
  // link, a folder, a device, or a path that leads through one).
  Look Inspect(std::string_view path) const;

  // A regular file for reading.
  std::optional<UniqueFd> OpenFile(std::string_view path, std::string* why) const;
  // A new file for writing, its folders made; a file already there is
  // replaced.
  std::optional<UniqueFd> CreateFile(std::string_view path, std::string* why) const;
  // Moves a file (atomically, within the folder); the folders of `to` are
  // made. The folder entry is synced.
  bool Rename(std::string_view from, std::string_view to, std::string* why) const;
  // Writes the whole file under a temporary name, syncs it and renames it
  // into place: a reader sees the old file or the new one, never a part.
  bool WriteAtomically(std::string_view path, std::string_view bytes, std::string* why) const;
  // Removes a file or a whole folder (links themselves, never what they
  // point to); a missing path is fine.
  void RemoveTree(std::string_view path) const;

  const std::filesystem::path& Root() const { return m_path; }

 private:
  DataFolder(std::filesystem::path path, UniqueFd root) : m_path(std::move(path)), m_root(std::move(root)) {}
  struct Parent {
    UniqueFd folder;
    std::string leaf;
  };
  // The folder that holds the path's last segment, opened segment by
  // segment; `missing` is set when a folder on the way does not exist (and
  // `create` is false).
  std::optional<Parent> parentOf(std::string_view path, bool create, std::string* why, bool* missing = nullptr) const;

  std::filesystem::path m_path;
  UniqueFd m_root;
};

// Writes all bytes to the descriptor; false on any error.
bool WriteAll(int fd, std::span<const std::byte> bytes);

}  // namespace app
