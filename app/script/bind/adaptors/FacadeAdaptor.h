#pragma once
// The host side of a script facade: the instance of a type derived from
// Ostrelle.Host.Facade, made by its constructor with the screen's root
// object. The script answers none of the host's methods; the stubs look its
// "OnUpdate" and "OnRemove" up themselves, as the screens' rules say when.

#include <memory>
#include <string_view>

#include "app/script/bind/ScriptInstance.h"

namespace app {

class FacadeAdaptor : public ScriptInstance {
 public:
  static constexpr std::string_view kBase = "Ostrelle.Host.Facade";

  // Looks the type up among the loaded script types and constructs it with
  // the root object; fails with the lookup's or the constructor's error.
  static ScriptResult<FacadeAdaptor> Create(std::shared_ptr<IScriptHost> host, std::string_view typeName,
                                            const ScriptObject& root);

  ScriptType Type() const { return m_type; }

 private:
  FacadeAdaptor(std::shared_ptr<IScriptHost> host, ScriptObject instance, ScriptType type)
      : ScriptInstance(std::move(host), std::move(instance)), m_type(type) {}
  ScriptType m_type;
};

}  // namespace app
