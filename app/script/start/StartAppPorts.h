#pragma once
// What the start component needs of the client around it, as small
// interfaces: the window and the start scene, file reads, the stored display
// quality, the bundle manifest, the engine log, and the script runtime. The
// client backs them with its window, scene tree and settings store; tests
// back them with recorders.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/host/IScriptHost.h"
#include "app/script/host/SceneObjects.h"
#include "app/script/start/FileRequests.h"
#include "app/script/start/Routines.h"

namespace app {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// A host component on a scene object: made, stepped once per rendered
// frame, and told when its object goes.
class HostComponent {
 public:
  virtual ~HostComponent() = default;
  virtual void Awake() {}
  virtual void Update() {}
  virtual void OnDestroy() {}
};

class StartScene {
 public:
  virtual ~StartScene() = default;
  virtual ScreenSize Screen() const = 0;
  // The match weight of the canvas scaler on the root object: 0 scales the
  // canvas by the screen's width, 1 by its height.
  virtual void SetCanvasMatchWidthOrHeight(float weight) = 0;
  // The start scene's UI root, which the start facade is made with.
  virtual SceneObjectId Root() const = 0;
  virtual SceneObjectId CreateObject(std::string_view name) = 0;
  // Attaches the component and runs its creation step at once.
  virtual void AddComponent(SceneObjectId object, std::unique_ptr<HostComponent> component) = 0;
  // Compiles every variant of the named shader variant collection now;
  // false when there is no such collection.
  virtual bool WarmUpShaderVariants(std::string_view collection) = 0;
};

// The display quality level in the settings store (0 when none is stored)
// and the renderer's quality switch.
class QualitySettings {
 public:
  virtual ~QualitySettings() = default;
  virtual int StoredQualityLevel() const = 0;
  virtual void ApplyQualityLevel(int level) = 0;
};

// Starts reading the asset bundle manifest: a routine resumed once per
// frame beside the script assembly's.
class ManifestLoader {
 public:
  virtual ~ManifestLoader() = default;
  virtual std::unique_ptr<StartRoutine> InitManifest() = 0;
};

// The engine's own log, which shows whatever the client's log settings.
class EngineLog {
 public:
  virtual ~EngineLog() = default;
  virtual void Log(std::string_view message) = 0;
  virtual void LogError(std::string_view message) = 0;
};

using DomainFactory = std::function<ScriptResult<std::shared_ptr<IScriptHost>>()>;
using Registrations = std::function<void(IScriptHost&)>;

struct StartAppPorts {
  StartScene& scene;
  FileRequests& files;
  QualitySettings& quality;
  ManifestLoader& manifest;
  EngineLog& log;
  // Starts the script runtime; asked once per process.
  DomainFactory createDomain;
  // The host's registrations with the runtime, made once per process before
  // the first facade; may be empty.
  Registrations registrations;
};

}  // namespace app
