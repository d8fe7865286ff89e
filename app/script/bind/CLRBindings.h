#pragma once
// The generated bindings: the host calls of Ostrelle.Host (made, with their
// C++ table, from app/script/managed/native_calls.json) are registered with
// the runtime when it starts. Initialize checks that every call the host
// assembly declares has its host function and every host function is
// declared: a host assembly of another build fails here.

#include "app/script/host/IScriptHost.h"

namespace app {

struct CLRBindings {
  static void Initialize(const IScriptHost& host);
};

}  // namespace app
