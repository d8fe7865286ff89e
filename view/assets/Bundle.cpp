/*
 * Opens a bundle in one of its three forms and reduces it to a list of entries, so that lookups
 * work alike for all of them. Open reads only names and positions; the bytes are fetched from disk
 * at each read, with m_archive deciding between a slice of the archive and a whole file.
 * WriteArchive produces the layout that Open parses, so the two must change together.
 */
#include "view/assets/Bundle.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

namespace view {
namespace fs = std::filesystem;

namespace {

// Eight characters with no terminating zero, so it is compared and copied with an explicit length.
constexpr char kMagic[8] = {'O', 'S', 'T', 'B', 'N', 'D', 'L', '1'};
constexpr std::size_t kMaxPathLength = 512;
// 65536 entries; it bounds the table loop in Open when the count field is damaged.
constexpr std::uint32_t kMaxEntries = 1u << 16;

// An allow-list: backslash, colon, spaces and non-ASCII bytes are refused along with the dot
// segments.
bool SafeSegment(std::string_view s) {
  if (s.empty() || s == "." || s == "..") return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

std::string Stem(std::string_view fileName) {
  const auto dot = fileName.rfind('.');
  return std::string(dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot));
}

// Folds only A-Z, so the result does not depend on the locale, and other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The resolved path must stay below the resolved root: a link planted in the
// tree must not lead a bundle read outside it.
bool InsideRoot(const fs::path& root, const fs::path& target) {
  std::error_code ec;
  const fs::path r = fs::weakly_canonical(root, ec);
  if (ec) return false;
  const fs::path t = fs::weakly_canonical(target, ec);
  if (ec) return false;
  auto ri = r.begin(), ti = t.begin();
  // Compares whole path components, not characters: "/data/app2" is not inside "/data/app",
  // although the text begins the same. A target equal to the root passes.
  for (; ri != r.end(); ++ri, ++ti) {
    if (ti == t.end() || *ri != *ti) return false;
  }
  return true;
}

// Builds the value byte by byte, so the host's byte order does not matter: bytes 34 12 (hex) give
// 0x1234. On a short read `out` is left alone.
template <typename T>
bool ReadLE(std::istream& in, T& out) {
  unsigned char b[sizeof(T)];
  if (!in.read(reinterpret_cast<char*>(b), sizeof(T))) return false;
  out = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) out |= static_cast<T>(b[i]) << (8 * i);
  return true;
}

// The inverse of ReadLE. The width written is that of T, which is why callers cast to the exact
// field type.
template <typename T>
void WriteLE(std::string& out, T v) {
  for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.size() > kMaxPathLength || path.front() == '/') return false;
  std::size_t start = 0;
  while (true) {
    const auto slash = path.find('/', start);
    // An empty segment is refused, which rules out "a//b" and a trailing slash: for "a/" the last
    // segment starts at the end of the string and is empty.
    if (!SafeSegment(path.substr(start, slash == std::string_view::npos ? path.npos : slash - start))) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::optional<Bundle> Bundle::Open(const fs::path& root, std::string_view bundlePath, std::string* error) {
  // Must stay ahead of building any file path from the name.
  if (!IsSafeRelativePath(bundlePath)) {
    SetError(error, "bundle path refused: \"" + std::string(bundlePath.substr(0, 80)) + "\"");
    return std::nullopt;
  }
  Bundle b;
  b.m_path = std::string(bundlePath);
  const fs::path base = root / fs::path(std::string(bundlePath));
  std::error_code ec;

  // The suffix is appended to the whole name, so "basic_cards.json" becomes
  // "basic_cards.json.bundle" and keeps its own extension. Once such a file exists it decides the
  // result: a damaged archive is an error, not a reason to try the folder.
  const fs::path archive = fs::path(base.string() + ".bundle");
  if (fs::is_regular_file(archive, ec)) {
    if (!InsideRoot(root, archive)) {
      SetError(error, "bundle " + b.m_path + " leads out of its root");
      return std::nullopt;
    }
    std::ifstream in(archive, std::ios::binary);
    char magic[8];
    std::uint32_t count = 0;
    const auto length = fs::file_size(archive, ec);
    if (ec || !in.read(magic, 8) || std::memcmp(magic, kMagic, 8) != 0 || !ReadLE(in, count) ||
        count > kMaxEntries) {
      SetError(error, "bundle " + b.m_path + " is not a bundle archive");
      return std::nullopt;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint16_t len = 0;
      Entry e;
      // Leaves a short list behind, which the count comparison after the loop reports.
      if (!ReadLE(in, len)) break;
      e.name.resize(len);
      // The offset is checked first so that the subtraction cannot wrap. With a length of 100 and
      // an offset of 90, a size of 20 fails because 20 > 10; adding offset and size instead could
      // overflow for huge values.
      if (!in.read(e.name.data(), len) || !ReadLE(in, e.offset) || !ReadLE(in, e.size) || e.offset > length ||
          e.size > length - e.offset) {
        SetError(error, "bundle " + b.m_path + " is truncated or corrupt");
        return std::nullopt;
      }
      b.m_entries.push_back(std::move(e));
    }
    if (b.m_entries.size() != count) {
      SetError(error, "bundle " + b.m_path + " is truncated or corrupt");
      return std::nullopt;
    }
    // A non-empty m_archive is what tells read to use offsets; the other two forms leave it empty
    // and set the entry's file.
    b.m_archive = archive;
    return b;
  }
  if (fs::is_directory(base, ec)) {
    if (!InsideRoot(root, base)) {
      SetError(error, "bundle " + b.m_path + " leads out of its root");
      return std::nullopt;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(base, ec)) {
      // A file that resolves outside the root is left out without failing the bundle. Subfolders
      // are not entered.
      if (entry.is_regular_file(ec) && InsideRoot(root, entry.path())) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());  // directory order is not portable
    for (auto& f : files) b.m_entries.push_back(Entry{f.filename().string(), 0, 0, f});
    return b;
  }
  if (fs::is_regular_file(base, ec)) {
    if (!InsideRoot(root, base)) {
      SetError(error, "bundle " + b.m_path + " leads out of its root");
      return std::nullopt;
    }
    b.m_entries.push_back(Entry{base.filename().string(), 0, 0, base});
    return b;
  }
  SetError(error, "bundle " + b.m_path + " is missing");
  return std::nullopt;
}

std::vector<std::string> Bundle::Names() const {
  std::vector<std::string> names;
  names.reserve(m_entries.size());
  for (const auto& e : m_entries) names.push_back(e.name);
  return names;
}

const Bundle::Entry* Bundle::find(std::string_view asset) const {
  // Two full passes, so an exact match late in the list beats an earlier one that differs in case:
  // with "Card.json" and "card.json", "card" finds the second. If several stems match equally, the
  // first entry wins, so the sorted or archive order matters.
  for (const auto& e : m_entries)
    if (Stem(e.name) == asset) return &e;
  for (const auto& e : m_entries)
    if (EqualsIgnoreCase(Stem(e.name), asset)) return &e;
  return nullptr;
}

std::optional<std::string> Bundle::Find(std::string_view asset) const {
  const Entry* e = find(asset);
  if (!e) return std::nullopt;
  return e->name;
}

// Same two passes as find, but on the whole file name, which can tell "a.json" from "a.png".
const Bundle::Entry* Bundle::findFile(std::string_view fileName) const {
  for (const auto& e : m_entries)
    if (e.name == fileName) return &e;
  for (const auto& e : m_entries)
    if (EqualsIgnoreCase(e.name, fileName)) return &e;
  return nullptr;
}

std::optional<std::string> Bundle::Read(std::string_view asset) const {
  const Entry* e = find(asset);
  return e ? read(*e) : std::nullopt;
}

std::optional<std::string> Bundle::ReadFile(std::string_view fileName) const {
  const Entry* e = findFile(fileName);
  return e ? read(*e) : std::nullopt;
}

std::optional<std::string> Bundle::read(const Entry& entry) const {
  const Entry* e = &entry;
  if (m_archive.empty()) {
    // The file may have gone since Open; that gives none, like an unknown name.
    std::ifstream in(e->file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::ifstream in(m_archive, std::ios::binary);
  // Open has checked the size against the archive's length, which limits this allocation. If the
  // file has shrunk since then, the read below fails and gives none.
  std::string data(e->size, '\0');
  if (!in.seekg(static_cast<std::streamoff>(e->offset)) ||
      !in.read(data.data(), static_cast<std::streamsize>(e->size)))
    return std::nullopt;
  return data;
}

bool Bundle::WriteArchive(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries,
                          std::string* error) {
  std::string header(kMagic, 8);
  WriteLE(header, static_cast<std::uint32_t>(entries.size()));
  std::uint64_t headerSize = header.size();
  // Two bytes of name length, the name, then two 8-byte fields. The table's full size must be
  // known first, because offsets count from the start of the file: one entry "a.json" gives 12 + 2
  // + 6 + 16 = 36, so its data begins at 36.
  for (const auto& [name, bytes] : entries) headerSize += 2 + name.size() + 16;
  std::uint64_t offset = headerSize;
  for (const auto& [name, bytes] : entries) {
    // The length field is 16 bits wide; a longer name would be cut by the cast and shift
    // everything after it.
    if (name.size() > 0xffff) {
      SetError(error, "asset name too long: " + name.substr(0, 80));
      return false;
    }
    WriteLE(header, static_cast<std::uint16_t>(name.size()));
    header += name;
    WriteLE(header, offset);
    WriteLE(header, static_cast<std::uint64_t>(bytes.size()));
    offset += bytes.size();
  }
  std::error_code ec;
  // The result is not tested here: if the folder is really lacking, the stream cannot open and the
  // check after the flush reports it.
  fs::create_directories(file.parent_path(), ec);
  const fs::path temp = fs::path(file.string() + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    // Data must follow in the same order as the table, since the offsets were summed that way.
    for (const auto& [name, bytes] : entries) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Pushes buffered bytes out so that a write error shows in the stream's state before it is
    // tested. The enclosing block then closes the file ahead of the rename.
    out.flush();
    if (!out) {
      SetError(error, "cannot write " + temp.string());
      return false;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    SetError(error, "cannot rename " + temp.string() + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace view
