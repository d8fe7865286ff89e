#pragma once
// The script host on the embedded Mono runtime. One runtime per process:
// Start brings it up on the calling thread, which from then on is the only
// thread allowed to use it (calls from elsewhere fail); it is never shut
// down, as the runtime cannot be started again.
//
// Assemblies are loaded from memory. Their references are looked up only in
// the packaged folder and the runtime's class library: never in the
// download folder, the working directory or MONO_PATH.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/script/host/IScriptHost.h"
#include "app/script/host/ScriptServices.h"

namespace app {

struct MonoScriptHostOptions {
  // The packaged script assemblies' folder: "Ostrelle.Host.dll" is read from
  // here, and references resolve here.
  std::filesystem::path packagedFolder;
  // What the scripts' host calls reach; none logs to standard output.
  std::shared_ptr<ScriptServices> services;
};

class MonoScriptHost final : public IScriptHost {
 public:
  static constexpr std::string_view kHostAssembly = "Ostrelle.Host.dll";

  // Starts the runtime and loads the host assembly. Fails when the runtime's
  // class library is missing, the host assembly cannot be loaded, or a
  // runtime was started before in this process.
  static ScriptResult<std::shared_ptr<MonoScriptHost>> Start(MonoScriptHostOptions options);
  ~MonoScriptHost() override;

  void SetServices(std::shared_ptr<ScriptServices> services);
  NativeBindingCheck CheckNativeBindings() const override;

  ScriptResult<ScriptAssembly> LoadAssembly(std::span<const std::byte> image, std::string_view fileName) override;
  std::vector<std::string> TypeNames(ScriptAssembly assembly) const override;
  std::optional<ScriptType> FindType(std::string_view fullName) const override;
  std::optional<ScriptMethod> FindMethod(ScriptType type, std::string_view name, int parameterCount) const override;
  bool IsStatic(ScriptMethod method) const override;
  ScriptSignature Signature(ScriptMethod method) const override;
  std::optional<ScriptType> TypeOf(const ScriptObject& object) const override;
  std::string TypeName(ScriptType type) const override;
  bool IsAssignable(ScriptType base, ScriptType type) const override;
  ScriptResult<ScriptObject> Allocate(ScriptType type) override;
  ScriptValue ValueOf(const ScriptObject& object) override;
  ScriptResult<std::vector<ScriptValue>> Elements(const ScriptObject& array) override;
  std::size_t LiveHandles() const override;

 protected:
  ScriptResult<ScriptObject> DoConstruct(ScriptType type, ScriptArgs args) override;
  ScriptResult<ScriptValue> DoInvoke(ScriptMethod method, const ScriptObject* self, ScriptArgs args) override;
  ScriptResult<ScriptValue> DoInvokeDelegate(const ScriptObject& callable, ScriptArgs args) override;

 private:
  struct Impl;
  explicit MonoScriptHost(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

}  // namespace app
