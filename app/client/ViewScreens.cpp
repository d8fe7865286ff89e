/*
 * Passes the screens' edits on to the scene that m_objects holds, and hands scene objects to the
 * scripts by their id.
 */
#include "app/client/ViewScreens.h"

#include <string>

#include "app/script/bind/SceneObjectIds.h"
#include "app/script/start/StartAppUI.h"
#include "view/ui/Canvas.h"

namespace app {

void ViewScreens::SetName(ObjectHandle object, std::string_view name) { scene().SetName(object, std::string(name)); }

bool ViewScreens::SetParent(ObjectHandle object, ObjectHandle parent, bool worldPositionStays) {
  return scene().SetParent(object, parent, worldPositionStays);
}

void ViewScreens::SetActive(ObjectHandle object, bool active) { scene().SetActive(object, active); }

void ViewScreens::KeepAcrossLoads(ObjectHandle object) { m_objects.KeepAcrossLoads(object); }

void ViewScreens::SetCanvasMatchWidthOrHeight(ObjectHandle canvas, float weight) {
  if (!scene().Alive(canvas)) return;
  auto* scaler = scene().Get<view::CanvasScaler>(canvas);
  // An existing scaler is kept and only its weight changes. The test after this covers an Add that
  // yields none.
  if (!scaler) scaler = scene().Add<view::CanvasScaler>(canvas);
  if (scaler) scaler->matchWidthOrHeight = weight;
}

// Asked of the current start-up process on each call, so no domain is held on to here.
std::shared_ptr<IScriptHost> ViewScreens::Domain() const { return StartAppProcess::Current().appdomain; }

ScriptResult<ScriptObject> ViewScreens::WrapObject(IScriptHost& domain, ObjectHandle object) {
  return WrapSceneObject(domain, IdOf(object));
}

}  // namespace app
