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

// A method's signature as full type names: "System.Int32", "System.Void",
// "Ostrelle.Host.SceneObject".
struct ScriptSignature {
  std::vector<std::string> parameters;
  std::string returns;
  bool operator==(const ScriptSignature&) const = default;
};

// The host calls declared in the host assembly against the host's table of
// functions: both lists empty when they agree.
struct NativeBindingCheck {
  std::vector<std::string> unresolved;  // declared, no host function
  std::vector<std::string> undeclared;  // a host function nothing declares
};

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

  // A type of the loaded assemblies by full name, else of the runtime's core
  // library ("System.IO.MemoryStream").
  virtual std::optional<ScriptType> FindType(std::string_view fullName) const = 0;

  // A method of the type or its bases by name and parameter count; a wrong
  // count finds nothing, -1 takes the first of that name.
  virtual std::optional<ScriptMethod> FindMethod(ScriptType type, std::string_view name, int parameterCount) const = 0;
  virtual bool IsStatic(ScriptMethod method) const = 0;
  // What follows has answers for a host that cannot tell (test doubles):
  // no signature, no type, nothing assignable, nothing made.
  virtual ScriptSignature Signature(ScriptMethod) const { return {}; }

  // The type of an object; none for an empty reference.
  virtual std::optional<ScriptType> TypeOf(const ScriptObject&) const { return std::nullopt; }
  // "Namespace.Name" of a type.
  virtual std::string TypeName(ScriptType) const { return {}; }
  // True when a value of `type` may stand where `base` is wanted: the same
  // type, a subclass, or a class implementing the interface `base`.
  virtual bool IsAssignable(ScriptType, ScriptType) const { return false; }
  bool IsInstanceOf(const ScriptObject& object, ScriptType base) const {
    auto type = TypeOf(object);
    return type && IsAssignable(base, *type);
  }

  // A new object of the type, made by its constructor that takes these
  // arguments.
  ScriptResult<ScriptObject> Construct(ScriptType type, ScriptArgs args) { return DoConstruct(type, args); }
  ScriptResult<ScriptObject> Construct(ScriptType type, std::initializer_list<ScriptArg> args = {}) {
    return DoConstruct(type, ScriptArgs(args.begin(), args.size()));
  }

  // An object of the type whose constructor has not run (every field zero):
  // the host links it first, then runs its creation step.
  virtual ScriptResult<ScriptObject> Allocate(ScriptType) { return ScriptError{"this host makes no objects"}; }

  // A string or a boxed plain value as that value; any other object as a
  // new reference to itself.
  virtual ScriptValue ValueOf(const ScriptObject&) { return std::monostate{}; }
  // The elements of an array, each as ValueOf gives it.
  virtual ScriptResult<std::vector<ScriptValue>> Elements(const ScriptObject&) {
    return ScriptError{"this host reads no arrays"};
  }

  virtual NativeBindingCheck CheckNativeBindings() const { return {}; }

  // References (GC handles) the host holds now: what leaks shows here.
  virtual std::size_t LiveHandles() const { return 0; }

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
