/*
 * Asks a script object whether it equals another, and returns a missing method, a script failure
 * or a non-bool answer as an error instead of false.
 */
#include "app/script/bind/adaptors/EquatableAdaptor.h"

namespace app {

ScriptResult<bool> EquatableAdaptor::Equals(const ScriptObject& other) {
  auto result = TryCall(m_equals, {std::cref(other)});
  if (!result) return ScriptError{TypeName() + " has no Equals"};
  if (!*result) return ScriptError{result->error()};
  const auto* equal = std::get_if<bool>(&result->value());
  if (!equal) return ScriptError{TypeName() + ".Equals gives no bool"};
  return *equal;
}

}  // namespace app
