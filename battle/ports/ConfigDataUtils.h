#pragma once
// The server-delivered configuration: a key-value table that the hall screens
// set before a battle (the runner sets it from a JSON file). Values are JSON;
// lists arrive as arrays whose elements hold numbers or booleans, possibly as
// text.

#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace HotFix_Common {

class ConfigDataUtils {
 public:
  static ConfigDataUtils& Instance();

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
