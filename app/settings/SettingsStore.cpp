/*
 * Keeps two tables of text in memory, named settings and script preferences, and mirrors them to
 * one XML file. The constructor fills both through load; afterwards the getters go through find
 * and the setters through put, which take the same mutex. Numbers and switches are stored as text
 * and converted on the way in and out, so text that does not convert gives the caller's fallback.
 * A changed value rewrites the whole file from both tables. The store shared by the program sits
 * at the end, behind a lock of its own.
 */
#include "app/settings/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include <pugixml.hpp>

#include "battle/ports/LogTools.h"

namespace app {
namespace fs = std::filesystem;
namespace {

constexpr const char* kPrefs = "playerPrefs";
constexpr const char* kPref = "pref";
constexpr const char* kKey = "key";
// A settings file is a few hundred bytes; anything this large is not one.
constexpr std::uintmax_t kMaxFileSize = 4u << 20;
// Kept exactly as written: escapes decoded, whitespace and line ends left alone.
constexpr unsigned kParse = pugi::parse_minimal | pugi::parse_escapes | pugi::parse_cdata | pugi::parse_ws_pcdata;

void logLine(const std::string& text) { HotFix_Common::LogTools::LogError("SettingsStore: " + text); }

bool validName(std::string_view name) {
  // The preferences' element name is reserved: a setting called that would be written as a second
  // such element and read back as a group of preferences.
  if (name.empty() || name == kPrefs) return false;
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!alpha(name.front())) return false;
  for (char c : name)
    if (!alpha(c) && !(c >= '0' && c <= '9') && c != '.' && c != '-') return false;
  return true;
}

// The XML library reads C strings: a NUL would cut the text short.
bool storable(std::string_view text) { return text.find('\0') == std::string_view::npos; }

struct StringWriter final : pugi::xml_writer {
  std::string text;
  void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// Writes `bytes` to a temporary file beside `file`, flushed to the disk, and
// renames it over `file`; the folder is flushed too, so the rename lasts.
bool replaceFile(const fs::path& file, const std::string& bytes, std::string& error) {
  const fs::path temp = fs::path(file.string() + ".tmp");
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write " + temp.string() + ": " + std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  // write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
  // interrupted by a signal is simply repeated.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // The data must be on the disk before the rename, or a crash could leave the new name pointing
  // at an incomplete file.
  const bool written = done == bytes.size() && ::fsync(fd) == 0;
  if (!written) error = "cannot write " + temp.string() + ": " + std::strerror(errno);
  ::close(fd);
  std::error_code ec;
  if (!written) {
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, file, ec);
  if (ec) {
    error = "cannot rename " + temp.string() + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  // A folder that cannot be opened does not fail the call: the new file is already in place by
  // now.
  if (const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

// load runs without the lock, as no other thread can hold the object yet.
SettingsStore::SettingsStore(fs::path folder) : m_file(std::move(folder) / kFileName) { load(); }

void SettingsStore::load() {
  std::error_code ec;
  // A first run has no file: both tables stay empty and each getter answers with its fallback or
  // nothing.
  if (!fs::exists(m_file, ec)) return;
  std::string problem;
  std::string bytes;
  // The checks run before any reading, so a folder under this name or a file above 4194304 bytes
  // is never loaded into memory.
  if (!fs::is_regular_file(m_file, ec)) {
    problem = "not a file";
  } else if (const auto size = fs::file_size(m_file, ec); ec || size > kMaxFileSize) {
    problem = "larger than " + std::to_string(kMaxFileSize) + " bytes";
  } else {
    std::ifstream in(m_file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) problem = "unreadable";
  }
  pugi::xml_document doc;
  if (problem.empty()) {
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size(), kParse, pugi::encoding_utf8);
    if (!parsed)
      problem = std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
    else if (std::strcmp(doc.document_element().name(), kRoot) != 0)
      problem = std::string("its root is not ") + kRoot;
  }
  if (!problem.empty()) {
    const fs::path aside = fs::path(m_file.string() + ".bad");
    // An earlier ".bad" is cleared first, even if it is a folder, which a rename could not
    // replace; only the latest bad file is kept.
    fs::remove_all(aside, ec);
    fs::rename(m_file, aside, ec);
    logLine(m_file.string() + " cannot be read (" + problem + "); moved to " + aside.filename().string() +
            ", defaults used");
    return;
  }
  for (pugi::xml_node node : doc.document_element().children()) {
    // kParse keeps text made only of whitespace, so the indentation between elements arrives as
    // nodes too; without this test it would be stored under an empty name.
    if (node.type() != pugi::node_element) continue;
    if (std::strcmp(node.name(), kPrefs) == 0) {
      // emplace does not overwrite, so of two entries with the same key the first in the file
      // wins; the same holds for named settings below.
      for (pugi::xml_node pref : node.children(kPref))
        m_prefs.emplace(pref.attribute(kKey).value(), pref.text().get());
    } else {
      m_values.emplace(node.name(), node.text().get());
    }
  }
}

// The caller holds m_lock, since both tables are walked here. They are sorted maps, so equal
// contents give the same file whatever the order of the changes.
bool SettingsStore::save() {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = doc.append_child(kRoot);
  for (const auto& [name, value] : m_values) root.append_child(name.c_str()).text().set(value.c_str());
  if (!m_prefs.empty()) {
    pugi::xml_node prefs = root.append_child(kPrefs);
    for (const auto& [key, value] : m_prefs) {
      pugi::xml_node pref = prefs.append_child(kPref);
      pref.append_attribute(kKey) = key.c_str();
      pref.text().set(value.c_str());
    }
  }
  StringWriter out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  std::string error;
  std::error_code ec;
  fs::create_directories(m_file.parent_path(), ec);
  if (!replaceFile(m_file, out.text, error)) {
    logLine(error);
    return false;
  }
  return true;
}

// Returns a copy, so the caller's text stays valid when another thread changes the table after the
// lock is released.
std::optional<std::string> SettingsStore::find(const Table& table, std::string_view key) const {
  std::lock_guard guard(m_lock);
  const auto it = table.find(key);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

// Lock, table change and file write form one step, so two threads setting values cannot write
// their files in the wrong order or share the temporary file.
bool SettingsStore::put(Table& table, std::string_view key, std::string_view value) {
  std::lock_guard guard(m_lock);
  const auto it = table.find(key);
  // An unchanged value costs no disk write, so callers may set the same thing repeatedly.
  if (it != table.end() && it->second == value) return true;
  table.insert_or_assign(std::string(key), std::string(value));
  return save();
}

std::optional<std::string> SettingsStore::Get(std::string_view name) const { return find(m_values, name); }

std::string SettingsStore::Get(std::string_view name, std::string_view fallback) const {
  auto value = Get(name);
  return value ? std::move(*value) : std::string(fallback);
}

namespace {
// The whole text as a number, or the fallback.
template <class T>
T parsed(const std::optional<std::string>& text, T fallback) {
  if (!text) return fallback;
  T value{};
  // from_chars takes no leading space or plus sign and stops at the first foreign character. For
  // an int, "80" gives 80, while "80x" stops early and "99999999999" is out of range, so both give
  // the fallback.
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  return ec == std::errc() && end == text->data() + text->size() ? value : fallback;
}
}  // namespace

int SettingsStore::GetInt(std::string_view name, int fallback) const { return parsed(Get(name), fallback); }

float SettingsStore::GetFloat(std::string_view name, float fallback) const { return parsed(Get(name), fallback); }

bool SettingsStore::GetBool(std::string_view name, bool fallback) const {
  const auto text = Get(name);
  if (!text) return fallback;
  if (*text == "1" || *text == "true") return true;
  if (*text == "0" || *text == "false") return false;
  return fallback;
}

bool SettingsStore::Set(std::string_view name, std::string_view value) {
  // Both checks come before put, so a refused setting changes neither the table nor the file. The
  // name in the log is cut to 80 characters.
  if (!validName(name) || !storable(value)) {
    logLine("refused setting \"" + std::string(name.substr(0, 80)) + "\"");
    return false;
  }
  return put(m_values, name, value);
}

bool SettingsStore::SetInt(std::string_view name, int value) { return Set(name, std::to_string(value)); }

bool SettingsStore::SetFloat(std::string_view name, float value) {
  // to_chars without a precision writes the shortest text that reads back as the same float, such
  // as 0.1 for 0.1f, which fits easily in 32 characters.
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() && Set(name, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

bool SettingsStore::SetBool(std::string_view name, bool value) { return Set(name, value ? "1" : "0"); }

std::optional<std::string> SettingsStore::GetPref(std::string_view key) const { return find(m_prefs, key); }

bool SettingsStore::SetPref(std::string_view key, std::string_view value) {
  // Unlike a setting's name, a key is written as an attribute value, so it may hold spaces or
  // symbols or even be empty; only a NUL is refused.
  if (!storable(key) || !storable(value)) {
    logLine("refused preference \"" + std::string(key.substr(0, 80)) + "\" (it holds a NUL)");
    return false;
  }
  return put(m_prefs, key, value);
}

namespace {
// A static inside a function is built on first use, so the lock and the pointer are ready even for
// a caller that runs during static initialisation.
std::mutex& installedLock() {
  static std::mutex m;
  return m;
}
// Call only with installedLock held.
std::shared_ptr<SettingsStore>& installed() {
  static std::shared_ptr<SettingsStore> store;
  return store;
}
}  // namespace

std::shared_ptr<SettingsStore> Settings() {
  std::lock_guard guard(installedLock());
  return installed();
}

// Callers that already hold the previous store keep it alive and go on using it; only later calls
// to Settings see the new one.
void InstallSettings(std::shared_ptr<SettingsStore> store) {
  std::lock_guard guard(installedLock());
  installed() = std::move(store);
}

}  // namespace app
