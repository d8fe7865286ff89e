#pragma once
// The user's settings: one XML file, "UserDefault.xml" in the writable data
// folder, root element "userDefaultRoot". Named settings ("musicSwitch",
// "quality", the server host...) are child elements holding their text; the
// key-value preferences of the scripts sit in a "playerPrefs" element as
// <pref key="...">value</pref>, so any text may be a key.
//
// Every change is saved at once: the file is written to a temporary name,
// flushed to disk and renamed over the old one, so a crash leaves the old
// file or the new one, never half of one. A file that cannot be read (cut
// short, not XML, another root) is moved aside to "UserDefault.xml.bad" and
// the defaults are used, with one logged line.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace app {

class SettingsStore {
 public:
  static constexpr const char* kFileName = "UserDefault.xml";
  static constexpr const char* kRoot = "userDefaultRoot";

  // Reads <folder>/UserDefault.xml; a missing file means every default.
  explicit SettingsStore(std::filesystem::path folder);

  // A named setting; names are XML names ([A-Za-z_][A-Za-z0-9_.-]*).
  std::optional<std::string> Get(std::string_view name) const;
  std::string Get(std::string_view name, std::string_view fallback) const;
  int GetInt(std::string_view name, int fallback) const;
  float GetFloat(std::string_view name, float fallback) const;
  bool GetBool(std::string_view name, bool fallback) const;
  // False (one logged line) for a refused name or a file that cannot be
  // written; the value is kept for this run either way, unless refused.
  bool Set(std::string_view name, std::string_view value);
  bool SetInt(std::string_view name, int value);
  bool SetFloat(std::string_view name, float value);
  bool SetBool(std::string_view name, bool value);

  // The scripts' preferences.
  std::optional<std::string> GetPref(std::string_view key) const;
  bool SetPref(std::string_view key, std::string_view value);

  const std::filesystem::path& File() const { return m_file; }

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  void load();
  bool save();
  std::optional<std::string> find(const Table& table, std::string_view key) const;
  // Sets and saves, unless the value is there already.
  bool put(Table& table, std::string_view key, std::string_view value);

  mutable std::mutex m_lock;
  std::filesystem::path m_file;
  Table m_values;
  Table m_prefs;
};

// The store the shell uses (none until the shell's services open one).
std::shared_ptr<SettingsStore> Settings();
void InstallSettings(std::shared_ptr<SettingsStore> store);

}  // namespace app
