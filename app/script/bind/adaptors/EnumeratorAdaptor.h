#pragma once
// A script enumerator (System.Collections.IEnumerator, generic or not,
// disposable or not) stepped by the host: the script answers "MoveNext",
// "Reset", "Current" and "Dispose". Script routines run through it.

#include "app/script/bind/ScriptInstance.h"

namespace app {

class EnumeratorAdaptor final : public ScriptInstance {
 public:
  static constexpr std::string_view kBase = "System.Collections.IEnumerator";

  using ScriptInstance::ScriptInstance;

  // Fails for an object that is no enumerator.
  static ScriptResult<EnumeratorAdaptor> Create(std::shared_ptr<IScriptHost> host, ScriptObject enumerator);

  // True while there is a current element; the script's failure ends it.
  ScriptResult<bool> MoveNext();
  ScriptResult<ScriptValue> Current();
  void Reset() { Call(m_reset); }
  // Nothing for an enumerator that is not disposable.
  void Dispose() { Call(m_dispose); }

 private:
  LazyMethod m_moveNext{"MoveNext", 0, kBase};
  LazyMethod m_current{"get_Current", 0, kBase};
  LazyMethod m_reset{"Reset", 0, kBase};
  LazyMethod m_dispose{"Dispose", 0, "System.IDisposable"};
};

}  // namespace app
