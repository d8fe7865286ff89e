/*
 * Runs the start-up logic as a component of the view scene and records how it went. Awake builds
 * the scene adapter, then the StartAppUI on top of it; OnUpdate steps it, and report() checks its
 * load state after each step until that settles. The adapter turns the start-up's requests into
 * calls on the view scene. Results go to the report in the shared context.
 */
#include "app/client/StartAppComponent.h"

#include <exception>
#include <string>

#include "app/scene/ObjectFactory.h"
#include "view/ui/Canvas.h"

namespace app {

ScreenSize ViewStartScene::Screen() const {
  const view::WindowSize size = m_platform.Size();
  return {size.width, size.height};
}

void ViewStartScene::SetCanvasMatchWidthOrHeight(float weight) {
  if (auto* scaler = m_scene.Get<view::CanvasScaler>(m_root)) {
    scaler->matchWidthOrHeight = weight;
    return;
  }
  m_log.LogError("StartAppUI: the start scene's root \"" + m_scene.Name(m_root) +
                 "\" has no canvas scaler; its canvas is not fitted to the screen");
}

SceneObjectId ViewStartScene::CreateObject(std::string_view name) {
  const auto objects = Objects();
  // Without an object factory the node is made directly in the view scene.
  return IdOf(objects ? objects->CreateObject(name, false) : m_scene.Create(std::string(name)));
}

void ViewStartScene::AddComponent(SceneObjectId object, std::unique_ptr<HostComponent> component) {
  auto* host = m_scene.Add<HostComponentOnNode>(NodeOf(object), std::move(component));
  if (!host) {
    m_log.LogError("StartAppUI: the object for a host component is gone; the component is not made");
    return;
  }
  // Awake comes after the node has taken ownership, so the hosted component is already attached
  // when it runs.
  host->Hosted().Awake();
}

void StartAppComponent::Awake() {
  if (m_start) return;
  // Made before m_start, whose ports are built around this scene. It is also declared first, so it
  // is destroyed after m_start.
  m_scene = std::make_unique<ViewStartScene>(m_context.platform, GetScene(), Node(), m_context.log);
  m_start = std::make_unique<StartAppUI>(m_context.portsFor(*m_scene));
  // Counted before the step that may throw, so a failed start still shows in `started`.
  ++m_context.report.started;
  try {
    m_start->Awake();
  } catch (const std::exception& e) {
    // Nothing of start-up may unwind out of the scene load that runs it.
    const std::string reason = std::string("start-up stopped: ") + e.what();
    m_context.log.LogError("StartAppUI: " + reason);
    if (m_context.report.failure.empty()) m_context.report.failure = reason;
    // With m_start empty, later updates and OnDestroy do nothing; the failure was recorded above
    // because report() is not reached.
    m_start.reset();
    return;
  }
  report();
}

void StartAppComponent::OnUpdate(float) {
  if (!m_start) return;
  m_start->Update();
  report();
}

void StartAppComponent::OnDestroy() {
  if (m_start) m_start->OnDestroy();
}

void StartAppComponent::report() {
  // Each start is counted once, at the first state other than Requesting; without this flag
  // `running` would grow every frame.
  if (m_reported) return;
  switch (m_start->loadState()) {
    case StartAppUI::LoadState::Requesting:
      return;
    case StartAppUI::LoadState::Running:
      ++m_context.report.running;
      break;
    case StartAppUI::LoadState::Failed:
      if (m_context.report.failure.empty()) m_context.report.failure = m_start->failure();
      break;
  }
  m_reported = true;
}

void RegisterStartAppComponent(view::TemplateComponents& components, StartAppContext& context) {
  components.Register(std::string(StartAppComponent::kTypeName),
                      [&context](const view::JsonAt& at, view::TemplateResources&) {
                        at.OnlyMembers({"type"});
                        return view::ComponentBuilder([&context](view::TemplateBuild& build, view::NodeHandle node) {
                          if (!build.scene.Add<StartAppComponent>(node, context)) return;
                          // The creation step once the object's tree is whole.
                          build.afterTree.push_back([&scene = build.scene, node] {
                            // Looked up again by node, since the component may be gone by the time
                            // the queued steps run.
                            if (auto* start = scene.Get<StartAppComponent>(node)) start->Awake();
                          });
                        });
                      });
}

}  // namespace app
