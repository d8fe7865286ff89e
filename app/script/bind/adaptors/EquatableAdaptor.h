#pragma once
// A script object that says which others equal it: the script answers
// "Equals" (its IEquatable form or its override of object.Equals).

#include "app/script/bind/ScriptInstance.h"

namespace app {

class EquatableAdaptor final : public ScriptInstance {
 public:
  static constexpr std::string_view kBase = "System.IEquatable`1";

  using ScriptInstance::ScriptInstance;

  // Fails when "Equals" fails or gives no bool.
  ScriptResult<bool> Equals(const ScriptObject& other);

 private:
  LazyMethod m_equals{"Equals", 1};
};

}  // namespace app
