/*
 * Calls a script delegate on behalf of host code, after testing that its signature fits the one
 * its convertor names. The first Invoke runs the test and stores the answer; later calls reuse it.
 * A misfit returns an error before the script is reached, while a fitting delegate goes straight
 * to the script host. Both kinds of failure are logged here and also returned, so a caller need
 * not log them again.
 */
#include "app/script/bind/ScriptDelegate.h"

#include "app/script/bind/DelegateConvertors.h"
#include "battle/ports/LogTools.h"

namespace app {
namespace {

// Two parameters A and B with a void return read "action(A, B)"; with a return of C they read
// "function(A, B) giving C". Empty names are skipped without leaving a stray comma.
std::string describe(std::span<const std::string_view> parameters, std::string_view returns) {
  std::string text = returns == kVoid ? "action(" : "function(";
  bool first = true;
  for (std::string_view p : parameters) {
    if (p.empty()) continue;
    if (!first) text += ", ";
    text += p;
    first = false;
  }
  text += ")";
  if (returns != kVoid) text += " giving " + std::string(returns);
  return text;
}

}  // namespace

std::optional<std::string> ScriptDelegate::mismatch() const {
  auto type = m_host->TypeOf(m_callable);
  auto base = m_host->FindType("System.Delegate");
  if (!type || !base || !m_host->IsAssignable(*base, *type)) return std::string("not a delegate");
  auto invoke = m_host->FindMethod(*type, "Invoke", -1);
  std::vector<std::string_view> wanted;
  // Empty slots in the convertor's list stand for no parameter, so they are dropped before the
  // counts are compared.
  for (std::string_view p : m_convertor.parameters)
    if (!p.empty()) wanted.push_back(p);
  // Without an Invoke method the empty signature lets the message below still be built; its empty
  // return is then described as void.
  const ScriptSignature has = invoke ? m_host->Signature(*invoke) : ScriptSignature{};
  bool fits = invoke && has.returns == m_convertor.returns && has.parameters.size() == wanted.size();
  // Needed for a wanted System.Object: a script parameter of System.String fits, but System.Int32
  // derives from System.ValueType and is refused, since a reference cannot be passed as it.
  auto valueType = m_host->FindType("System.ValueType");
  for (std::size_t i = 0; fits && i < wanted.size(); ++i) {
    // The script's parameter must take what the host passes: the same type
    // or a base of it; a parameter of script objects takes any reference.
    if (has.parameters[i] == wanted[i]) continue;
    auto theirs = m_host->FindType(has.parameters[i]);
    auto ours = m_host->FindType(wanted[i]);
    if (!theirs || !ours)
      fits = false;
    else if (wanted[i] == "System.Object")
      fits = !(valueType && m_host->IsAssignable(*valueType, *theirs));
    else
      fits = m_host->IsAssignable(*theirs, *ours);
  }
  if (fits) return std::nullopt;
  std::vector<std::string_view> theirs(has.parameters.begin(), has.parameters.end());
  const std::string expected = describe(wanted, m_convertor.returns);
  return "a " + m_host->TypeName(*type) + " (" + describe(theirs, has.returns.empty() ? kVoid : has.returns) +
         ") is not " + (expected.starts_with("action") ? "an " : "a ") + expected;
}

ScriptResult<ScriptValue> ScriptDelegate::Invoke(ScriptArgs args) {
  // The outer optional tells whether the test has run, the inner one holds the reason for a
  // misfit. An engaged outer with an empty inner means the delegate fits.
  if (!m_checked) m_checked = mismatch();
  const std::string name(m_convertor.hostDelegate);
  if (*m_checked) {
    std::string error = "System.InvalidCastException: " + name + ": " + **m_checked;
    HotFix_Common::LogTools::LogError(error);
    return ScriptError{std::move(error)};
  }
  auto result = m_host->InvokeDelegate(m_callable, args);
  if (!result) HotFix_Common::LogTools::LogError(name + ": " + result.error());
  return result;
}

}  // namespace app
