/*
 * Adds and looks up components on scene nodes for scripts, in two branches chosen by the requested
 * type. A type whose name is in kHostComponents goes through that row's function pointers, and the
 * script gets a wrapper built by wrapHost. Another type must derive from ComponentAdaptor::kBase,
 * and its script instance lives in an adaptor attached to the node. Both AddComponent and
 * GetComponent test the table first. They report trouble as a ScriptError, while the two setup
 * checks throw.
 */
#include "app/script/bind/CallRedirections.h"

#include <string>

#include "app/script/bind/SceneObjectIds.h"
#include "app/script/bind/adaptors/ComponentAdaptor.h"
#include "app/script/bind/adaptors/EventTriggerAdaptor.h"
#include "app/script/stubs/TestUnitIsLocal.h"

namespace app {
namespace {

template <class T>
bool addHost(view::Scene& scene, view::NodeHandle node) {
  return scene.Add<T>(node) != nullptr;
}

template <class T>
bool hasHost(const view::Scene& scene, view::NodeHandle node) {
  return scene.Get<T>(node) != nullptr;
}

// Both pointers of a row must be instantiated with the same T, or a lookup would test for another
// component than the one added.
constexpr HostComponentType kHostComponents[] = {
    {"Ostrelle.Host.TestUnitIsLocal", &addHost<TestUnitIsLocal>, &hasHost<TestUnitIsLocal>},
};

const HostComponentType* hostType(const IScriptHost& host, ScriptType type) {
  const std::string name = host.TypeName(type);
  for (const HostComponentType& t : kHostComponents)
    if (t.managedType == name) return &t;
  return nullptr;
}

// A base the host does not know counts as not derived, so no error arises here.
bool derives(const IScriptHost& host, ScriptType type, std::string_view base) {
  auto baseType = host.FindType(base);
  return baseType && host.IsAssignable(*baseType, type);
}

// The script's view of a host component: T made with the scene object.
ScriptResult<ScriptObject> wrapHost(IScriptHost& host, view::NodeHandle node, ScriptType type) {
  // The wrapper is built anew at each call, so two lookups of one host component do not share a
  // cached script object.
  auto self = WrapSceneObject(host, IdOf(node));
  if (!self) return ScriptError{self.error()};
  return host.Construct(type, {std::cref(self.value())});
}

void requireGeneric(const IScriptHost& host, std::string_view method) {
  auto sceneObject = host.FindType(kSceneObjectType);
  // The 0 counts ordinary parameters; the type argument is not one of them.
  if (!sceneObject || !host.FindMethod(*sceneObject, method, 0))
    throw ScriptFailure(std::string(kSceneObjectType) + " has no " + std::string(method) + "<T>() to redirect");
}

}  // namespace

std::span<const HostComponentType> HostComponentTypes() { return kHostComponents; }

void SetupCLRRedirection(const IScriptHost& host) { requireGeneric(host, "AddComponent"); }
void SetupCLRRedirection2(const IScriptHost& host) { requireGeneric(host, "GetComponent"); }

ScriptResult<ScriptObject> AddComponent(const std::shared_ptr<IScriptHost>& host, view::Scene& scene,
                                        view::NodeHandle node, ScriptType type) {
  if (!scene.Alive(node)) return ScriptError{"the scene object is gone"};
  const std::string name = host->TypeName(type);
  if (const HostComponentType* t = hostType(*host, type)) {
    if (!t->add(scene, node)) return ScriptError{name + ": the object takes no more of it"};
    return wrapHost(*host, node, type);
  }
  if (!derives(*host, type, ComponentAdaptor::kBase))
    return ScriptError{name + " is neither a host component nor a script component"};
  auto instance = host->Allocate(type);
  if (!instance) return ScriptError{instance.error()};
  // Taken before the instance is moved into the adaptor, because instance.value() can no longer be
  // returned after that.
  ScriptObject reply = AnotherReference(*host, instance.value());
  // Only the chosen arm runs, so the instance is moved once.
  ComponentAdaptor* adaptor =
      derives(*host, type, EventTriggerAdaptor::kBase)
          ? static_cast<ComponentAdaptor*>(scene.Add<EventTriggerAdaptor>(node, host, std::move(instance).value()))
          : scene.Add<ComponentAdaptor>(node, host, std::move(instance).value());
  if (!adaptor) return ScriptError{name + ": the object takes no component"};
  if (!adaptor->Create()) return ScriptError{name + ": cannot be linked to its scene object"};
  return reply;
}

ScriptResult<ScriptObject> GetComponent(IScriptHost& host, const view::Scene& scene, view::NodeHandle node,
                                        ScriptType type) {
  if (!scene.Alive(node)) return ScriptError{"the scene object is gone"};
  if (const HostComponentType* t = hostType(host, type)) {
    // Absence is an empty reference; errors are kept for a dead node or a failed wrap.
    if (!t->has(scene, node)) return ScriptObject();
    return wrapHost(host, node, type);
  }
  for (view::Component* c : scene.Components(node))
    if (auto* adaptor = dynamic_cast<ComponentAdaptor*>(c); adaptor && host.IsInstanceOf(adaptor->Instance(), type))
      return AnotherReference(host, adaptor->Instance());
  return ScriptObject();
}

}  // namespace app
