// The scripts' scene objects: their state, and the redirected
// AddComponent<T> / GetComponent<T>.

#include "NativeCalls.g.h"
#include "app/script/bind/CallRedirections.h"
#include "app/scene/ObjectFactory.h"
#include "app/script/bind/natives/NativeSupport.h"
#include "view/scene/UnitIsLocal.h"

namespace app::native {

// Asks the scene directly instead of through SceneWith, because a dead object is an ordinary
// answer here and should log nothing.
bool SceneObjectAlive(std::int64_t id) {
  const view::Scene* scene = Bindings().Ports().scene;
  return scene && scene->Alive(Node(id));
}

std::string SceneObjectName(std::int64_t id) {
  const view::Scene* scene = Bindings().Ports().scene;
  return scene ? scene->Name(Node(id)) : std::string();
}

void SetActive(std::int64_t id, bool active) {
  // SceneWith has already logged the reason when it gives null, so the call is simply dropped.
  if (view::Scene* scene = SceneWith("SceneObject.SetActive", id)) scene->SetActive(Node(id), active);
}

void SetLocalPosition(std::int64_t id, float x, float y, float z) {
  if (view::Scene* scene = SceneWith("SceneObject.SetLocalPosition", id)) scene->SetLocalPosition(Node(id), {x, y, z});
}

bool UnloadScene(const std::string& sceneName) {
  const auto objects = Objects();
  if (!objects) {
    Refuse("UnloadScene", "no scene layer is installed");
    return false;
  }
  return objects->UnloadScene(sceneName);  // a scene that is not open is its line
}

// A parent of 0 searches the scene itself by path; any other id searches from that node. The
// result is 0 both when nothing is found and when no scene is installed, and neither logs a line.
std::int64_t FindSceneObject(std::int64_t parent, const std::string& path) {
  const view::Scene* scene = Bindings().Ports().scene;
  if (!scene) return 0;
  const view::NodeHandle found = parent == 0 ? scene->Find(path) : scene->Find(Node(parent), path);
  return found ? static_cast<std::int64_t>(IdOf(found)) : 0;
}

// The host and the scene are both looked up before either is tested, so a call that lacks both
// logs two lines. Each failure returns an empty object to the script.
ScriptObject AddComponent(std::int64_t id, std::optional<ScriptType> type) {
  auto host = RunningHost("SceneObject.AddComponent");
  view::Scene* scene = SceneWith("SceneObject.AddComponent", id);
  if (!host || !scene) return {};
  // The type argument may not have resolved to a script type; it must be tested before it is
  // dereferenced below, also for the error line.
  if (!type) {
    Refuse("SceneObject.AddComponent", "no type");
    return {};
  }
  auto added = app::AddComponent(host, *scene, Node(id), *type);
  if (!added) {
    // The line carries the script type's name, so a failure can be traced to the AddComponent<T>
    // that asked.
    Refuse("SceneObject.AddComponent<" + host->TypeName(*type) + ">", added.error());
    return {};
  }
  return std::move(added).value();
}

ScriptObject GetComponent(std::int64_t id, std::optional<ScriptType> type) {
  auto host = RunningHost("SceneObject.GetComponent");
  const view::Scene* scene = SceneWith("SceneObject.GetComponent", id);
  if (!host || !scene) return {};
  if (!type) {
    Refuse("SceneObject.GetComponent", "no type");
    return {};
  }
  // Only an error becomes a logged line and an empty object; a successful result is passed on as
  // it is.
  auto found = app::GetComponent(*host, *scene, Node(id), *type);
  if (!found) {
    Refuse("SceneObject.GetComponent<" + host->TypeName(*type) + ">", found.error());
    return {};
  }
  return std::move(found).value();
}

// The first component that implements IUnitIsLocal decides, and later ones are not asked. An
// object without one, or a missing scene, counts as not local.
bool UnitIsLocal(std::int64_t id) {
  const view::Scene* scene = Bindings().Ports().scene;
  if (!scene) return false;
  for (view::Component* c : scene->Components(Node(id)))
    if (auto* local = dynamic_cast<view::IUnitIsLocal*>(c)) return local->IsLocal();
  return false;
}

}  // namespace app::native
