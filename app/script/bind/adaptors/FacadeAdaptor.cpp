/*
 * Finds a facade type by name, constructs it with the screen's root object and keeps the type
 * beside the instance. Errors carry the type's name, so the caller can report them unchanged.
 */
#include "app/script/bind/adaptors/FacadeAdaptor.h"

#include <string>

namespace app {

ScriptResult<FacadeAdaptor> FacadeAdaptor::Create(std::shared_ptr<IScriptHost> host, std::string_view typeName,
                                                  const ScriptObject& root) {
  const std::string name(typeName);
  auto type = host->FindType(typeName);
  if (!type) return ScriptError{name + ": no such type in the loaded script assemblies"};
  auto made = host->Construct(*type, {std::cref(root)});
  if (!made) return ScriptError{name + ": " + made.error()};
  return FacadeAdaptor(std::move(host), std::move(made).value(), *type);
}

}  // namespace app
