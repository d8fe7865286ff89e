#pragma once
// What every adaptor holds: the script instance that answers for a host
// object, and the runtime it lives in. A call of a method the instance lacks
// does nothing; one that fails (a script exception) is logged with the
// script's message and goes no further: nothing unwinds through the host.

#include <memory>
#include <optional>
#include <string>

#include "app/script/bind/LazyMethod.h"
#include "app/script/host/IScriptHost.h"

namespace app {

class ScriptInstance {
 public:
  ScriptInstance(std::shared_ptr<IScriptHost> host, ScriptObject instance)
      : m_host(std::move(host)), m_instance(std::move(instance)) {}

  const ScriptObject& Instance() const { return m_instance; }
  IScriptHost& Host() const { return *m_host; }
  const std::shared_ptr<IScriptHost>& SharedHost() const { return m_host; }
  // "Namespace.Name" of the instance's type.
  std::string TypeName() const;

  // The method's result, or its failure; none when the instance lacks it.
  std::optional<ScriptResult<ScriptValue>> TryCall(LazyMethod& method, ScriptArgs args = {}) const;
  std::optional<ScriptResult<ScriptValue>> TryCall(LazyMethod& method, std::initializer_list<ScriptArg> args) const {
    return TryCall(method, ScriptArgs(args.begin(), args.size()));
  }
  // The method's result; none when the instance lacks it or it failed (then
  // logged).
  std::optional<ScriptValue> Call(LazyMethod& method, ScriptArgs args = {}) const;
  std::optional<ScriptValue> Call(LazyMethod& method, std::initializer_list<ScriptArg> args) const {
    return Call(method, ScriptArgs(args.begin(), args.size()));
  }
  // The instance has the method.
  bool Has(LazyMethod& method) const { return method.Find(*m_host, m_instance).has_value(); }

 private:
  std::shared_ptr<IScriptHost> m_host;
  ScriptObject m_instance;
};

// The text a property of the object gives, asked on its own type (a script
// may override it): the name the host files a mediator or proxy under.
// Fails when the object is no `base` or gives no text.
ScriptResult<std::string> AskName(IScriptHost& host, const ScriptObject& object, std::string_view base,
                                  std::string_view property);

// A second reference to the same object (empty for a value or none).
inline ScriptObject AnotherReference(IScriptHost& host, const ScriptObject& object) {
  ScriptValue value = host.ValueOf(object);
  auto* held = std::get_if<ScriptObject>(&value);
  return held ? std::move(*held) : ScriptObject();
}

// A result read as one kind of value, or the fallback when it is none or of
// another kind.
template <class T>
T ResultOr(const std::optional<ScriptValue>& result, T fallback) {
  if (result)
    if (const T* value = std::get_if<T>(&*result)) return *value;
  return fallback;
}

}  // namespace app
