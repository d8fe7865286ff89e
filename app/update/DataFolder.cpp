/*
 * Does file work relative to an open descriptor of the root folder, never by a full path once Open
 * has succeeded. The public operations first call parentOf, which checks the path and walks to the
 * folder holding its last segment, then act on that segment through the returned descriptor. A
 * folder swapped for a link after the walk therefore cannot redirect the operation. UniqueFd owns
 * the descriptors, so early returns close them. WriteAtomically is built from CreateFile, WriteAll
 * and Rename.
 */
#include "app/update/DataFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace app {
namespace {

// Returns false so that a bool caller can refuse and return in one statement; a null `why` drops
// the text.
bool refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

std::string errnoText() { return std::strerror(errno); }

// Empty parts are kept so that usableSegment can refuse them: "a//b" gives "a", "", "b", a leading
// or trailing slash gives an empty end, and an empty path gives one empty part.
std::vector<std::string> segments(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    parts.emplace_back(path.substr(start, slash == std::string_view::npos ? path.npos : slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

// A NUL is refused because the system calls would see only the text before it and act on another
// name.
bool usableSegment(const std::string& s) {
  return !s.empty() && s != "." && s != ".." && s.find('\0') == std::string::npos;
}

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

void removeBelow(int parent, const char* name) {
  struct stat st {};
  if (fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (!S_ISDIR(st.st_mode)) {
    unlinkat(parent, name, 0);
    return;
  }
  const int fd = openat(parent, name, kFolderFlags);
  if (fd < 0) return;
  if (DIR* dir = fdopendir(fd)) {
    // The names are gathered before anything is deleted, since removing entries while readdir runs
    // may or may not affect what it returns.
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir))
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
        names.emplace_back(entry->d_name);
    for (const auto& child : names) removeBelow(dirfd(dir), child.c_str());
    closedir(dir);  // closes fd
  } else {
    close(fd);
  }
  // Works only on an empty folder, so the children must go first; if one of them could not be
  // removed, the folder stays.
  unlinkat(parent, name, AT_REMOVEDIR);
}

}  // namespace

UniqueFd::~UniqueFd() { Close(); }

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  // Without this test, assigning an object to itself would close the descriptor it is meant to
  // keep.
  if (this != &other) {
    Close();
    m_fd = std::exchange(other.m_fd, -1);
  }
  return *this;
}

bool UniqueFd::Close() {
  if (m_fd < 0) return true;
  // The member is set to -1 before the close, so the destructor cannot close the same number again
  // after the system has given it to another file.
  const bool ok = ::close(std::exchange(m_fd, -1)) == 0;
  return ok;
}

bool WriteAll(int fd, std::span<const std::byte> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

std::optional<DataFolder> DataFolder::Open(const std::filesystem::path& root, std::string* why) {
  std::error_code ec;
  // The error is not looked at here: the open that follows decides whether the folder is usable.
  std::filesystem::create_directories(root, ec);
  const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    refuse(why, root.string() + ": cannot open the folder (" + errnoText() + ")");
    return std::nullopt;
  }
  return DataFolder(root, UniqueFd(fd));
}

std::optional<DataFolder::Parent> DataFolder::parentOf(std::string_view path, bool create, std::string* why,
                                                       bool* missing) const {
  const std::vector<std::string> parts = segments(path);
  for (const auto& part : parts)
    if (!usableSegment(part)) {
      refuse(why, "path refused: " + std::string(path));
      return std::nullopt;
    }
  // The walk starts on a duplicate, because each step closes the folder it leaves and m_root must
  // stay open for later calls.
  UniqueFd folder(::dup(m_root.get()));
  if (!folder) {
    refuse(why, "cannot open " + m_path.string() + " (" + errnoText() + ")");
    return std::nullopt;
  }
  std::string walked;
  // Stops before the last segment: for "a/b/c.txt" it opens "a", then "b" inside it, and returns
  // "b" with the leaf "c.txt". The leaf itself is not examined.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    walked += (walked.empty() ? "" : "/") + parts[i];
    int fd = openat(folder.get(), parts[i].c_str(), kFolderFlags);
    if (fd < 0 && errno == ENOENT && create) {
      // EEXIST is accepted because someone else may have made the folder since the open failed;
      // the second open still refuses it if it is a link.
      if (mkdirat(folder.get(), parts[i].c_str(), 0755) != 0 && errno != EEXIST) {
        refuse(why, walked + ": cannot make the folder (" + errnoText() + ")");
        return std::nullopt;
      }
      fd = openat(folder.get(), parts[i].c_str(), kFolderFlags);
    }
    if (fd < 0) {
      if (errno == ENOENT && missing) *missing = true;
      // Opening a link with these flags can report either error depending on the system, so both
      // share one message.
      if (errno == ELOOP || errno == ENOTDIR)
        refuse(why, walked + " is a link or not a folder");
      else
        refuse(why, walked + ": " + errnoText());
      return std::nullopt;
    }
    folder = UniqueFd(fd);
  }
  return Parent{std::move(folder), parts.back()};
}

DataFolder::Look DataFolder::Inspect(std::string_view path) const {
  std::string why;
  bool missing = false;
  const auto parent = parentOf(path, false, &why, &missing);
  // A folder missing on the way means the file is missing too; any other failure of the walk is a
  // refusal.
  if (!parent) return missing ? Look{Kind::Missing, {}} : Look{Kind::Refused, why};
  struct stat st {};
  if (fstatat(parent->folder.get(), parent->leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? Look{Kind::Missing, {}} : Look{Kind::Refused, std::string(path) + ": " + errnoText()};
  if (S_ISREG(st.st_mode)) return Look{Kind::File, {}};
  if (S_ISLNK(st.st_mode)) return Look{Kind::Refused, std::string(path) + " is a link"};
  return Look{Kind::Refused, std::string(path) + " is not a regular file"};
}

std::optional<UniqueFd> DataFolder::OpenFile(std::string_view path, std::string* why) const {
  auto parent = parentOf(path, false, why);
  if (!parent) return std::nullopt;
  // O_NONBLOCK keeps the open from hanging on a named pipe with no writer; the fstat below then
  // refuses it as not a regular file.
  UniqueFd fd(openat(parent->folder.get(), parent->leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  struct stat st {};
  if (!fd || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    refuse(why, std::string(path) + (fd ? " is not a regular file" : ": cannot open (" + errnoText() + ")"));
    return std::nullopt;
  }
  return fd;
}

std::optional<UniqueFd> DataFolder::CreateFile(std::string_view path, std::string* why) const {
  auto parent = parentOf(path, true, why);
  if (!parent) return std::nullopt;
  // Removing the old entry first, together with O_EXCL below, means the bytes go into a fresh file
  // and never through an existing link. A folder at this name makes the call fail.
  if (unlinkat(parent->folder.get(), parent->leaf.c_str(), 0) != 0 && errno != ENOENT) {
    refuse(why, std::string(path) + ": cannot replace (" + errnoText() + ")");
    return std::nullopt;
  }
  UniqueFd fd(openat(parent->folder.get(), parent->leaf.c_str(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!fd) {
    refuse(why, std::string(path) + ": cannot create (" + errnoText() + ")");
    return std::nullopt;
  }
  return fd;
}

bool DataFolder::Rename(std::string_view from, std::string_view to, std::string* why) const {
  const auto source = parentOf(from, false, why);
  if (!source) return false;
  const auto target = parentOf(to, true, why);
  if (!target) return false;
  if (renameat(source->folder.get(), source->leaf.c_str(), target->folder.get(), target->leaf.c_str()) != 0)
    return refuse(why, std::string(from) + " -> " + std::string(to) + ": " + errnoText());
  // The rename has already happened at this point, so false here means only that it may not
  // survive a crash.
  if (fsync(target->folder.get()) != 0) return refuse(why, std::string(to) + ": cannot sync (" + errnoText() + ")");
  return true;
}

bool DataFolder::WriteAtomically(std::string_view path, std::string_view bytes, std::string* why) const {
  const std::string temporary = std::string(path) + "~";
  auto fd = CreateFile(temporary, why);
  if (!fd) return false;
  const bool written = WriteAll(fd->get(), std::as_bytes(std::span(bytes.data(), bytes.size()))) &&
                       fsync(fd->get()) == 0;
  // Close comes first so that it runs even after a failed write; an error reported only at closing
  // also counts as a failed write.
  if (!fd->Close() || !written) {
    refuse(why, temporary + ": cannot write (" + errnoText() + ")");
    RemoveTree(temporary);
    return false;
  }
  if (!Rename(temporary, path, why)) {
    RemoveTree(temporary);
    return false;
  }
  return true;
}

void DataFolder::RemoveTree(std::string_view path) const {
  const auto parent = parentOf(path, false, nullptr);
  if (parent) removeBelow(parent->folder.get(), parent->leaf.c_str());
}

}  // namespace app
