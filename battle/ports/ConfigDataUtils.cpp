/*
 * Checks configuration text and serves the table through a replaceable source. Calls on the shared
 * instance first fetch the current source and then forward to it, so they follow the latest
 * Install.
 */
#include "battle/ports/ConfigDataUtils.h"

#include "json/StrictJson.h"

namespace HotFix_Common {

nlohmann::json ConfigDataUtils::ParseTable(std::string_view text) {
  nlohmann::json table;
  try {
    table = strictjson::Parse(text);
  } catch (const strictjson::Error& e) {
    throw ConfigTextError(std::string("not JSON: ") + e.what(), false);
  }
  // The flag tells the two failures apart: `[1]` parses but is an array, so IsJson is true, while
  // text the parser rejects gives false above.
  if (!table.is_object()) throw ConfigTextError("not a JSON object", true);
  return table;
}

std::optional<nlohmann::json> ConfigTable::GetVal(const std::string& key) const {
  std::lock_guard lock(m_lock);
  auto it = m_table.find(key);
  if (it == m_table.end()) return std::nullopt;
  // Copied while the lock is held, since SetConfig may replace the table right after. A key stored
  // as null yields a JSON null, not none.
  return *it;
}

nlohmann::json ConfigTable::Table() const {
  std::lock_guard lock(m_lock);
  return m_table;
}

void ConfigTable::SetConfig(nlohmann::json table) {
  std::lock_guard lock(m_lock);
  m_table = table.is_object() ? std::move(table) : nlohmann::json::object();
}

ConfigDataUtils& ConfigDataUtils::Instance() {
  static ConfigDataUtils instance;
  return instance;
}

std::shared_ptr<ConfigSource> ConfigDataUtils::source() const {
  std::lock_guard lock(m_lock);
  // The returned copy keeps the source alive through the caller's call even if Install replaces it
  // meanwhile, and that call runs outside this lock.
  return m_source;
}

std::optional<nlohmann::json> ConfigDataUtils::GetVal(const std::string& key) const { return source()->GetVal(key); }

nlohmann::json ConfigDataUtils::Table() const { return source()->Table(); }

void ConfigDataUtils::SetConfig(nlohmann::json table) { source()->SetConfig(std::move(table)); }

void ConfigDataUtils::Clear() { SetConfig(nlohmann::json::object()); }

void ConfigDataUtils::Install(std::shared_ptr<ConfigSource> source) {
  std::lock_guard lock(m_lock);
  m_source = source ? std::move(source) : m_builtIn;
}

}  // namespace HotFix_Common
