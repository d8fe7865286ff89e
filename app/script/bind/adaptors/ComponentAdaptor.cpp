/*
 * Forwards a scene node's lifecycle, frame steps and pointer events to a script component. Create
 * comes first, once the adaptor is attached to a node: it links the script object to that node and
 * then runs Awake. Queries fall back to a default when the script gives no usable answer. Frame
 * steps report to a failure streak instead of logging directly, and OnDestroy ends both streaks
 * before the script's own handler runs.
 */
#include "app/script/bind/adaptors/ComponentAdaptor.h"

#include "app/script/bind/SceneObjectIds.h"
#include "app/script/bind/ScriptValues.h"
#include "app/script/host/SceneObjects.h"
#include "battle/ports/LogTools.h"

namespace app {

using HotFix_Common::LogTools;

namespace {
FailureStreak::Sink errorLog() {
  return [](const std::string& line) { LogTools::LogError(line); };
}
}  // namespace

// TypeName() reads the script instance, which is ready here because base classes are constructed
// before members.
ComponentAdaptor::ComponentAdaptor(std::shared_ptr<IScriptHost> host, ScriptObject instance)
    : ScriptInstance(std::move(host), std::move(instance)),
      m_updateFailures(TypeName() + ".Update", errorLog()),
      m_lateFailures(TypeName() + ".LateUpdate", errorLog()) {}

bool ComponentAdaptor::Create() {
  LazyMethod attach("AttachToHost", 1);
  auto self = WrapSceneObject(Host(), IdOf(Node()));
  auto linked = self ? TryCall(attach, {std::cref(self.value())}) : std::nullopt;
  // Covers three failures: the scene object could not be wrapped, the script has no AttachToHost,
  // or that call failed. Awake is skipped in each case, so it never runs on an unlinked component.
  if (!linked || !*linked) {
    LogTools::LogError(TypeName() + ": cannot be linked to its scene object: " +
                       (!self ? self.error() : linked ? linked->error() : std::string("not a script component")));
    return false;
  }
  Call(m_awake);
  return true;
}

bool ComponentAdaptor::IsLocal() const { return ResultOr(Call(m_isLocal), false); }

bool ComponentAdaptor::IsRaycastLocationValid(view::Vec2 screen) const {
  // Checked first so that no managed vector is built for a script without the method. If building
  // the vector or the call fails, the location also counts as valid.
  if (!Has(m_raycast)) return true;
  auto point = MakeVector2(Host(), screen);
  if (!point) {
    LogTools::LogError(TypeName() + ".IsRaycastLocationValid: " + point.error());
    return true;
  }
  return ResultOr(Call(m_raycast, {std::cref(point.value())}), true);
}

void ComponentAdaptor::pointer(LazyMethod& method, const view::PointerEvent& e) const {
  if (!Has(method)) return;
  auto data = MakePointerEventData(Host(), e);
  if (!data) {
    LogTools::LogError(TypeName() + "." + std::string(method.Name()) + ": " + data.error());
    return;
  }
  Call(method, {std::cref(data.value())});
}

void ComponentAdaptor::step(LazyMethod& method, FailureStreak& failures) {
  // TryCall is used because Call would log every failing frame. A script without the method leaves
  // the streak untouched.
  auto result = TryCall(method);
  if (!result) return;
  if (*result)
    failures.Succeeded();
  else
    failures.Failed(result->error());
}

void ComponentAdaptor::OnDestroy() {
  m_updateFailures.End();
  m_lateFailures.End();
  Call(m_destroy);
}

}  // namespace app
