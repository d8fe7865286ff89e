#pragma once
// The screen services' ports on the client's view scene (ScreenPorts): the
// scene edits the screen requests and the canvas holder make, the script
// domain of start-up, and scene objects as the scripts see them. The
// mediator registry is the script host's (its mediators live on the view
// bus) and is installed with the host's registrations.

#include "app/scene/ViewObjects.h"
#include "app/screens/ScreenPorts.h"
#include "view/platform/Platform.h"

namespace app {

class ViewScreens final : public ScreenScene, public ScriptScreens {
 public:
  // The objects (and their scene) and the platform belong to the client and
  // outlive this.
  ViewScreens(ViewObjects& objects, view::Platform& platform) : m_objects(objects), m_platform(platform) {}

  void SetName(ObjectHandle object, std::string_view name) override;
  bool SetParent(ObjectHandle object, ObjectHandle parent, bool worldPositionStays) override;
  void SetActive(ObjectHandle object, bool active) override;
  void KeepAcrossLoads(ObjectHandle object) override;
  view::WindowSize Screen() const override { return m_platform.Size(); }
  // The canvas scaler of the object; one without a scaler gets one, so a
  // holder's canvas always fits the screen.
  void SetCanvasMatchWidthOrHeight(ObjectHandle canvas, float weight) override;
  // Screen canvases are drawn in window pixels by the UI camera whichever
  // camera is named: nothing to change.
  void SetCanvasCamera(ObjectHandle, ObjectHandle) override {}

  std::shared_ptr<IScriptHost> Domain() const override;
  ScriptResult<ScriptObject> WrapObject(IScriptHost& domain, ObjectHandle object) override;

 private:
  view::Scene& scene() const { return m_objects.Scene(); }

  ViewObjects& m_objects;
  view::Platform& m_platform;
};

}  // namespace app
