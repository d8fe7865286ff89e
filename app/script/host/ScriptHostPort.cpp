/*
 * Lets the simulation call static script methods by type name, method name and parameter count,
 * resolving the names anew on each call and logging failures, since InvokeStatic has no result to
 * carry them.
 */
#include "app/script/host/ScriptHostPort.h"

#include "battle/ports/LogTools.h"

namespace app {

std::optional<ScriptMethod> ScriptHostPort::find(const std::string& typeName, const std::string& method,
                                                 int parameterCount) const {
  auto type = m_host->FindType(typeName);
  if (!type) return std::nullopt;
  auto found = m_host->FindMethod(*type, method, parameterCount);
  // An instance method counts as not found: InvokeStatic has no object to call it on and passes a
  // null self.
  if (!found || !m_host->IsStatic(*found)) return std::nullopt;
  return found;
}

bool ScriptHostPort::HasMethod(const std::string& typeName, const std::string& method, int parameterCount) const {
  return find(typeName, method, parameterCount).has_value();
}

void ScriptHostPort::InvokeStatic(const std::string& typeName, const std::string& method,
                                  const std::vector<HotFix_Common::ScriptArg>& args) {
  auto found = find(typeName, method, static_cast<int>(args.size()));
  if (!found) {
    HotFix_Common::LogTools::LogError(typeName + "." + method + ": no static method with " +
                                      std::to_string(args.size()) + " parameters");
    return;
  }
  std::vector<ScriptArg> converted;
  converted.reserve(args.size());
  // The simulation's ScriptArg is a different variant from the app's, so the held value is taken
  // out and stored again.
  for (const auto& arg : args) std::visit([&](const auto& v) { converted.emplace_back(v); }, arg);
  auto result = m_host->Invoke(*found, nullptr, converted);
  if (!result) HotFix_Common::LogTools::LogError(typeName + "." + method + ": " + result.error());
}

}  // namespace app
