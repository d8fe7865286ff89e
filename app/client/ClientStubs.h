#pragma once
// The screens' stub components for the client's scenes and templates: each
// name AddSceneStub knows ("MainUI", "BattleUI", ...) as a registered
// component type, its stub attached and its creation step run once the
// object's whole tree is made (the stub finds its canvas and children).

#include "app/script/stubs/StubPorts.h"
#include "view/assets/ObjectTemplate.h"

namespace app {

void RegisterSceneStubs(view::TemplateComponents& components, StubPorts ports);

}  // namespace app
