/*
 * Registers a component type for each scene stub name; building one only queues the stub's
 * creation in afterTree.
 */
#include "app/client/ClientStubs.h"

#include <string>

#include "app/script/stubs/SceneStubs.h"

namespace app {

void RegisterSceneStubs(view::TemplateComponents& components, StubPorts ports) {
  for (const std::string_view name : SceneStubNames()) {
    components.Register(std::string(name), [name, ports](const view::JsonAt& at, view::TemplateResources&) {
      at.OnlyMembers({"type"});
      return view::ComponentBuilder([name, ports](view::TemplateBuild& build, view::NodeHandle node) {
        // The captured name is a view, so the text behind SceneStubNames() must last until this
        // runs.
        build.afterTree.push_back([&scene = build.scene, node, name, ports] { AddSceneStub(scene, node, name, ports); });
      });
    });
  }
}

}  // namespace app
