#pragma once
// The server-delivered configuration: a key-value table that the hall screens
// set before a battle (the runner sets it from a JSON file). Values are JSON;
// lists arrive as arrays whose elements hold numbers or booleans, possibly as
// text.

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace HotFix_Common {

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

 private:
  mutable std::mutex m_lock;
  nlohmann::json m_table = nlohmann::json::object();
};

}  // namespace HotFix_Common
