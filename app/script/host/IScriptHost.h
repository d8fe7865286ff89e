#pragma once
// The script runtime as the host uses it: load assemblies from memory, find
// types and methods by name, make objects and call methods and delegates.
// One implementation embeds Mono (app/script/mono/MonoScriptHost.h). Every
// call belongs on the thread that started the runtime; elsewhere it fails.
//
// A managed exception never leaves a call as a C++ exception: it comes back
// as a failed result carrying the exception's type and message.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/host/ScriptValue.h"

namespace app {

// Assemblies, types and methods live as long as the process (no domain is
// ever unloaded), so their identities serve as plain handles.
template <class Tag>
class ScriptHandle {
 public:
  explicit ScriptHandle(const void* id) noexcept : m_id(id) {}
  const void* id() const noexcept { return m_id; }
  bool operator==(const ScriptHandle&) const = default;

 private:
  const void* m_id;
};
using ScriptAssembly = ScriptHandle<struct ScriptAssemblyTag>;
using ScriptType = ScriptHandle<struct ScriptTypeTag>;
using ScriptMethod = ScriptHandle<struct ScriptMethodTag>;

using ScriptArgs = std::span<const ScriptArg>;

class IScriptHost {
 public:
  virtual ~IScriptHost() = default;

  // Loads an assembly image held in memory. `fileName` names it as shipped
  // ("hotfix/HotFix_Common.dll"); its references are looked up only in the
  // packaged folder and the runtime's class library. Loading the same
  // assembly again gives the one already loaded.
  virtual ScriptResult<ScriptAssembly> LoadAssembly(std::span<const std::byte> image, std::string_view fileName) = 0;

  // The full names of the assembly's types, from its type-definition table,
  // in table order ("Namespace.Name", nested types "Outer/Inner").
  virtual std::vector<std::string> TypeNames(ScriptAssembly assembly) const = 0;

  // A type of the loaded assemblies by full name.
  virtual std::optional<ScriptType> FindType(std::string_view fullName) const = 0;

  // A method of the type or its bases by name and parameter count; a wrong
  // count finds nothing.
  virtual std::optional<ScriptMethod> FindMethod(ScriptType type, std::string_view name, int parameterCount) const = 0;
  virtual bool IsStatic(ScriptMethod method) const = 0;

  // A new object of the type, made by its constructor that takes these
  // arguments.
  ScriptResult<ScriptObject> Construct(ScriptType type, ScriptArgs args) { return DoConstruct(type, args); }
  ScriptResult<ScriptObject> Construct(ScriptType type, std::initializer_list<ScriptArg> args = {}) {
    return DoConstruct(type, ScriptArgs(args.begin(), args.size()));
  }

  // Calls the method on `self` (null for a static method).
  ScriptResult<ScriptValue> Invoke(ScriptMethod method, const ScriptObject* self, ScriptArgs args) {
    return DoInvoke(method, self, args);
  }
  ScriptResult<ScriptValue> Invoke(ScriptMethod method, const ScriptObject* self,
                                   std::initializer_list<ScriptArg> args = {}) {
    return DoInvoke(method, self, ScriptArgs(args.begin(), args.size()));
  }

  // Calls a managed delegate through its Invoke method.
  ScriptResult<ScriptValue> InvokeDelegate(const ScriptObject& callable, ScriptArgs args) {
    return DoInvokeDelegate(callable, args);
  }
  ScriptResult<ScriptValue> InvokeDelegate(const ScriptObject& callable, std::initializer_list<ScriptArg> args = {}) {
    return DoInvokeDelegate(callable, ScriptArgs(args.begin(), args.size()));
  }

 protected:
  virtual ScriptResult<ScriptObject> DoConstruct(ScriptType type, ScriptArgs args) = 0;
  virtual ScriptResult<ScriptValue> DoInvoke(ScriptMethod method, const ScriptObject* self, ScriptArgs args) = 0;
  virtual ScriptResult<ScriptValue> DoInvokeDelegate(const ScriptObject& callable, ScriptArgs args) = 0;
};

}  // namespace app
