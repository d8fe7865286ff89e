#pragma once
// The host's registrations with the script runtime, made once per process
// by the start component before the first facade, in this order: the
// cross-binding adaptors, the delegate convertors, the two call
// redirections, the generated bindings. A ScriptFailure names what failed
// (the start component reports it as the assembly load's exception).

#include <string_view>
#include <vector>

#include "app/script/host/IScriptHost.h"

namespace app {

struct RegistrationRecord {
  std::vector<std::string_view> adaptors;
  std::vector<std::string_view> convertors;
  std::vector<std::string_view> redirections;
  bool bindings = false;
};

RegistrationRecord RegisterScriptHost(const IScriptHost& host);

}  // namespace app
