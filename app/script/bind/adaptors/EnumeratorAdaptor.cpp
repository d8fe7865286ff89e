/*
 * Steps through a script enumerator, with Create checking the interface before an adaptor is made.
 * The caller runs MoveNext before each Current, and a failure comes back as an error, not as a log
 * line.
 */
#include "app/script/bind/adaptors/EnumeratorAdaptor.h"

namespace app {

ScriptResult<EnumeratorAdaptor> EnumeratorAdaptor::Create(std::shared_ptr<IScriptHost> host,
                                                          ScriptObject enumerator) {
  auto base = host->FindType(kBase);
  if (!base) return ScriptError{std::string(kBase) + ": no such type"};
  if (!host->IsInstanceOf(enumerator, *base)) return ScriptError{"not an enumerator"};
  return EnumeratorAdaptor(std::move(host), std::move(enumerator));
}

ScriptResult<bool> EnumeratorAdaptor::MoveNext() {
  auto result = TryCall(m_moveNext);
  // A missing method, an exception and a result that is not a bool are errors, kept distinct from
  // false, which is the normal end.
  if (!result) return ScriptError{TypeName() + " has no MoveNext()"};
  if (!*result) return ScriptError{result->error()};
  const bool* more = std::get_if<bool>(&result->value());
  if (!more) return ScriptError{TypeName() + ".MoveNext() gives no bool"};
  return *more;
}

ScriptResult<ScriptValue> EnumeratorAdaptor::Current() {
  auto result = TryCall(m_current);
  if (!result) return ScriptError{TypeName() + " has no Current"};
  return std::move(*result);
}

}  // namespace app
