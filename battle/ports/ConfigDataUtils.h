#pragma once
// The server-delivered configuration: a key-value table that the hall screens
// set before a battle (the runner sets it from a JSON file). Values are JSON;
// lists arrive as arrays whose elements hold numbers or booleans, possibly as
// text.
//
// The table lives in a source: the built-in one keeps it in memory; a
// windowed client installs the shell's, which also keeps the server clock.

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace HotFix_Common {

// Where the table lives. Network threads may read it, so a source must
// allow calls from any thread.
class ConfigSource {
 public:
  virtual ~ConfigSource() = default;
  virtual std::optional<nlohmann::json> GetVal(const std::string& key) const = 0;
  virtual nlohmann::json Table() const = 0;
  virtual void SetConfig(nlohmann::json table) = 0;
};

// The built-in source: a JSON object; anything but an object empties it.
class ConfigTable : public ConfigSource {
 public:
  std::optional<nlohmann::json> GetVal(const std::string& key) const override;
  nlohmann::json Table() const override;
  void SetConfig(nlohmann::json table) override;

 private:
  mutable std::mutex m_lock;
  nlohmann::json m_table = nlohmann::json::object();
};

// Configuration text that is no configuration: "not JSON: ..." or "not a
// JSON object".
class ConfigTextError : public std::runtime_error {
 public:
  ConfigTextError(const std::string& message, bool json) : std::runtime_error(message), m_json(json) {}
  // The text is JSON, but not an object.
  bool IsJson() const noexcept { return m_json; }

 private:
  bool m_json;
};

class ConfigDataUtils {
 public:
  static ConfigDataUtils& Instance();

  // A configuration from its text, as every tool reads one (a file, the
  // configuration kept in a replay): the strict JSON reader, and a JSON
  // object. Throws ConfigTextError.
  static nlohmann::json ParseTable(std::string_view text);

  // The value stored under key, or none when nothing was set or the key is absent.
  std::optional<nlohmann::json> GetVal(const std::string& key) const;

  // The whole table (a copy): a replay file keeps the configuration its
  // battle ran with.
  nlohmann::json Table() const;

  // Replaces the whole table; anything but a JSON object empties it.
  void SetConfig(nlohmann::json table);
  void Clear();

  // Serves the table from `source`; none restores the built-in table (as it
  // was before).
  void Install(std::shared_ptr<ConfigSource> source);

 private:
  std::shared_ptr<ConfigSource> source() const;

  mutable std::mutex m_lock;
  std::shared_ptr<ConfigTable> m_builtIn = std::make_shared<ConfigTable>();
  std::shared_ptr<ConfigSource> m_source = m_builtIn;
};

}  // namespace HotFix_Common
