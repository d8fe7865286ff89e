#pragma once
// The stub components a scene file may name, made by name: the 56 screen
// stubs of the table, "BattleUI", "UnitTestUI" and "TestUnitIsLocal".

#include <string_view>
#include <vector>

#include "app/script/stubs/StubPorts.h"
#include "view/scene/Scene.h"

namespace app {

// Attaches the stub of that name to the node and runs its creation step;
// null for an unknown name (one line in the log) or a node that is gone.
view::Component* AddSceneStub(view::Scene& scene, view::NodeHandle node, std::string_view name,
                              const StubPorts& ports);
// Every name AddSceneStub makes a stub of, the table's rows first.
std::vector<std::string_view> SceneStubNames();

}  // namespace app
