/*
 * Compares both directions of the host call table and throws one ScriptFailure that lists every
 * mismatch, so a single run shows them all.
 */
#include "app/script/bind/CLRBindings.h"

#include <string>

namespace app {

void CLRBindings::Initialize(const IScriptHost& host) {
  const NativeBindingCheck check = host.CheckNativeBindings();
  if (check.unresolved.empty() && check.undeclared.empty()) return;
  std::string text = "the host calls disagree with the host assembly:";
  for (const auto& name : check.unresolved) text += " " + name + " (no host function)";
  for (const auto& name : check.undeclared) text += " " + name + " (not declared)";
  throw ScriptFailure(text);
}

}  // namespace app
