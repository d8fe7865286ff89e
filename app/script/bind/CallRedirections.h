#pragma once
// The scripts' AddComponent<T> and GetComponent<T> on their scene objects
// (Ostrelle.Host.SceneObject), redirected to the host:
//  - T a host component type (one of HostComponentTypes): the host's own
//    component is added or looked up, and the script gets T made with the
//    scene object;
//  - T a script component (derived from Ostrelle.Host.Component): AddComponent
//    makes the instance without its constructor, attaches a component
//    adaptor (an event trigger adaptor for an Ostrelle.Host.EventTrigger)
//    that holds it, links it to its scene object and runs the creation step
//    ("Awake"); GetComponent gives the instance of the first adaptor on the
//    object whose instance is a T.
// The generic methods themselves are compiled by the runtime: each call
// carries its one type argument.

#include <span>
#include <string_view>

#include "app/script/host/IScriptHost.h"
#include "view/scene/Scene.h"

namespace app {

struct HostComponentType {
  std::string_view managedType;
  // Adds the component (false when the node is gone or takes none).
  bool (*add)(view::Scene& scene, view::NodeHandle node);
  bool (*has)(const view::Scene& scene, view::NodeHandle node);
};

// The host components the scripts may ask for by type.
std::span<const HostComponentType> HostComponentTypes();

// SetupCLRRedirection, SetupCLRRedirection2: check that the scripts' scene
// object has the generic method each redirects (a ScriptFailure if not).
void SetupCLRRedirection(const IScriptHost& host);
void SetupCLRRedirection2(const IScriptHost& host);

ScriptResult<ScriptObject> AddComponent(const std::shared_ptr<IScriptHost>& host, view::Scene& scene,
                                        view::NodeHandle node, ScriptType type);
// An empty reference when the object has none.
ScriptResult<ScriptObject> GetComponent(IScriptHost& host, const view::Scene& scene, view::NodeHandle node,
                                        ScriptType type);

}  // namespace app
