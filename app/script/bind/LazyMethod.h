#pragma once
// A script method an adaptor answers with, found by name and parameter
// count on the instance's own type (or a base) the first time it is needed,
// and remembered, found or not. An interface's method (implemented
// explicitly, as compiled iterators do) is found on the interface, when the
// instance implements it: calls of it run the instance's implementation.

#include <optional>
#include <string_view>

#include "app/script/host/IScriptHost.h"

namespace app {

class LazyMethod {
 public:
  constexpr LazyMethod(std::string_view name, int parameters, std::string_view interfaceType = {})
      : m_name(name), m_parameters(parameters), m_interface(interfaceType) {}

  const std::optional<ScriptMethod>& Find(const IScriptHost& host, const ScriptObject& instance) {
    if (m_looked) return m_method;
    m_looked = true;
    if (auto type = host.TypeOf(instance)) m_method = host.FindMethod(*type, m_name, m_parameters);
    if (!m_method && !m_interface.empty())
      if (auto declared = host.FindType(m_interface); declared && host.IsInstanceOf(instance, *declared))
        m_method = host.FindMethod(*declared, m_name, m_parameters);
    return m_method;
  }
  std::string_view Name() const { return m_name; }

 private:
  std::string_view m_name;
  int m_parameters;
  std::string_view m_interface;
  bool m_looked = false;
  std::optional<ScriptMethod> m_method;
};

}  // namespace app
