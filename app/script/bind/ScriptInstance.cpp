/*
 * Runs methods on one script object and turns the outcome into values the host can use. TryCall
 * keeps three outcomes apart: no such method, a failed call, and a result. Call is built on it and
 * folds the first two into an empty optional, logging just the failure. AskName stands apart and
 * reads a required text property, reporting each way it can go wrong.
 */
#include "app/script/bind/ScriptInstance.h"

#include "battle/ports/LogTools.h"

namespace app {

std::string ScriptInstance::TypeName() const {
  auto type = m_host->TypeOf(m_instance);
  return type ? m_host->TypeName(*type) : std::string("(none)");
}

std::optional<ScriptResult<ScriptValue>> ScriptInstance::TryCall(LazyMethod& method, ScriptArgs args) const {
  const auto& found = method.Find(*m_host, m_instance);
  if (!found) return std::nullopt;
  return m_host->Invoke(*found, &m_instance, args);
}

std::optional<ScriptValue> ScriptInstance::Call(LazyMethod& method, ScriptArgs args) const {
  auto tried = TryCall(method, args);
  if (!tried) return std::nullopt;
  auto& result = *tried;
  if (!result) {
    // The caller gets the same empty optional as for a missing method; one that must tell the two
    // apart needs TryCall.
    HotFix_Common::LogTools::LogError(TypeName() + "." + std::string(method.Name()) + ": " + result.error());
    return std::nullopt;
  }
  return std::move(result).value();
}

ScriptResult<std::string> AskName(IScriptHost& host, const ScriptObject& object, std::string_view base,
                                  std::string_view property) {
  auto baseType = host.FindType(base);
  if (!baseType) return ScriptError{std::string(base) + ": no such type"};
  if (!host.IsInstanceOf(object, *baseType)) return ScriptError{"not a " + std::string(base)};
  // .NET compiles a property's getter to a method with this prefix, so "MediatorName" is looked up
  // as "get_MediatorName" with no parameters.
  const std::string getter = "get_" + std::string(property);
  const ScriptType type = *host.TypeOf(object);
  auto method = host.FindMethod(type, getter, 0);
  if (!method) return ScriptError{host.TypeName(type) + " has no " + std::string(property)};
  auto name = host.Invoke(*method, &object);
  if (!name) return ScriptError{std::string(property) + ": " + name.error()};
  const auto* text = std::get_if<std::string>(&name.value());
  // An empty text is refused like a value of another kind, so a successful result is never empty.
  if (!text || text->empty()) return ScriptError{host.TypeName(type) + " gives no " + std::string(property)};
  return *text;
}

}  // namespace app
