#pragma once
// The start component on the view scene. The start scene's file names it by
// its registered type, "StartAppUI", on the root UI object:
//
//   {"prefab": "Prefab/StartAppCanvas", "name": "UIRoot", "components": ["StartAppUI"]}
//
// Its creation step (StartAppUI::Awake) runs when the object is made, once
// the object's whole tree exists (the canvas scaler it fits may come after
// it in the list); its per-frame step in the scene's update; OnDestroy when
// the object goes. The start scene it sees is the view scene: the real
// window's size, the root's canvas scaler, new objects through the shell's
// object factory, host components as view components.
//
// How each start went is added to a StartReport the client reads at the end
// of a run.

#include <functional>
#include <memory>
#include <string>

#include "app/script/bind/SceneObjectIds.h"
#include "app/script/start/StartAppUI.h"
#include "view/assets/ObjectTemplate.h"
#include "view/platform/Platform.h"
#include "view/scene/Component.h"
#include "view/scene/Scene.h"

namespace app {

struct StartReport {
  int started = 0;       // start components made
  int running = 0;       // of those, the ones whose start facade was made
  std::string failure;   // the first failure's reason; empty while none failed
};

// What every start component of the client shares; belongs to the client.
struct StartAppContext {
  view::Platform& platform;
  EngineLog& log;
  // The client's ports around a start component's own start scene.
  std::function<StartAppPorts(StartScene& scene)> portsFor;
  StartReport report;
};

// The start scene as the start component sees it, on the view scene.
class ViewStartScene final : public StartScene {
 public:
  ViewStartScene(view::Platform& platform, view::Scene& scene, view::NodeHandle root, EngineLog& log)
      : m_platform(platform), m_scene(scene), m_root(root), m_log(log) {}

  ScreenSize Screen() const override;
  // The root's canvas scaler; a root without one is one line in the log.
  void SetCanvasMatchWidthOrHeight(float weight) override;
  SceneObjectId Root() const override { return IdOf(m_root); }
  // Through the shell's object factory, so the object belongs to the scene
  // that is loading or active.
  SceneObjectId CreateObject(std::string_view name) override;
  void AddComponent(SceneObjectId object, std::unique_ptr<HostComponent> component) override;
  // This renderer compiles its few shaders when it starts: there are no
  // variant collections to warm up.
  bool WarmUpShaderVariants(std::string_view) override { return false; }

 private:
  view::Platform& m_platform;
  view::Scene& m_scene;
  view::NodeHandle m_root;
  EngineLog& m_log;
};

// A host component (the channel SDK's host) carried by a view node.
class HostComponentOnNode final : public view::Component {
 public:
  explicit HostComponentOnNode(std::unique_ptr<HostComponent> component) : m_component(std::move(component)) {}
  HostComponent& Hosted() const { return *m_component; }

 protected:
  void OnUpdate(float) override { m_component->Update(); }
  void OnDestroy() override { m_component->OnDestroy(); }

 private:
  std::unique_ptr<HostComponent> m_component;
};

class StartAppComponent final : public view::Component {
 public:
  static constexpr std::string_view kTypeName = "StartAppUI";

  explicit StartAppComponent(StartAppContext& context) : m_context(context) {}

  // The creation step; once.
  void Awake();
  // None before Awake.
  const StartAppUI* Start() const { return m_start.get(); }

 protected:
  void OnUpdate(float) override;
  void OnDestroy() override;

 private:
  void report();

  StartAppContext& m_context;
  std::unique_ptr<ViewStartScene> m_scene;
  std::unique_ptr<StartAppUI> m_start;
  bool m_reported = false;
};

// Registers "StartAppUI" for templates and scenes read by `components`;
// the context must outlive the registry.
void RegisterStartAppComponent(view::TemplateComponents& components, StartAppContext& context);

}  // namespace app
