#pragma once
// What the screen services need around them, as small interfaces: the
// scene tree's edits beyond the object factory (app::Objects()), the
// screens' mediator registry, and the script runtime. The client installs
// the view layer's and the script host's; tests install fakes. A port that
// is not installed reads as none: no mediator is registered, no script
// domain exists, and scene edits are skipped with a line in the log.
//
// Install on the main thread; the services call the ports on the main
// thread only.

#include <memory>
#include <string_view>
#include <variant>

#include "app/scene/ObjectFactory.h"
#include "app/script/host/IScriptHost.h"
#include "view/platform/Platform.h"

namespace app {

class ScreenScene {
 public:
  virtual ~ScreenScene() = default;
  virtual void SetName(ObjectHandle object, std::string_view name) = 0;
  // Makes `object` a child of `parent`, keeping its world position when
  // asked; false when either is gone or `parent` lies below `object`.
  virtual bool SetParent(ObjectHandle object, ObjectHandle parent, bool worldPositionStays) = 0;
  virtual void SetActive(ObjectHandle object, bool active) = 0;
  // The object and its children survive loads of single scenes.
  virtual void KeepAcrossLoads(ObjectHandle object) = 0;
  virtual view::WindowSize Screen() const = 0;
  // The match weight of the object's canvas scaler: 0 scales the canvas by
  // the screen's width, 1 by its height.
  virtual void SetCanvasMatchWidthOrHeight(ObjectHandle canvas, float weight) = 0;
  // Draws the object's canvas in the screen space of that camera.
  virtual void SetCanvasCamera(ObjectHandle canvas, ObjectHandle camera) = 0;
};

// The facade framework's mediators, by name.
class MediatorRegistry {
 public:
  virtual ~MediatorRegistry() = default;
  virtual bool HasMediator(std::string_view name) const = 0;
  // Registers a script mediator under the name it gives itself.
  virtual ScriptResult<std::monostate> RegisterMediator(const ScriptObject& mediator) = 0;
};

// The process's script domain, and scene objects as the scripts see them.
class ScriptScreens {
 public:
  virtual ~ScriptScreens() = default;
  // None before start-up made the domain.
  virtual std::shared_ptr<IScriptHost> Domain() const = 0;
  virtual ScriptResult<ScriptObject> WrapObject(IScriptHost& domain, ObjectHandle object) = 0;
};

struct ScreenPorts {
  std::shared_ptr<ScreenScene> scene;
  std::shared_ptr<MediatorRegistry> mediators;
  std::shared_ptr<ScriptScreens> scripts;

  static ScreenPorts Current();
  // Replaces the installed ports (an empty set takes them out).
  static void Install(ScreenPorts ports);

  // Shorthands of the services: false without a registry.
  static bool HasMediator(std::string_view name);
  // None without a script port or before the domain exists.
  static std::shared_ptr<IScriptHost> Domain();
};

}  // namespace app
