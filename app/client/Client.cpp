#include "app/client/Client.h"

#include "app/client/ClientStubs.h"
#include "app/client/NotifyOnClick.h"
#include "app/dispatch/Loom.h"
#include "app/paths/ResourcePathManager.h"
#include "app/routine/RoutineManager.h"
#include "app/screens/LoadingManager.h"
#include "app/script/bind/BusMediators.h"
#include "app/script/bind/ScriptBindings.h"
#include "app/script/host/ScriptHostPort.h"
#include "app/script/mono/MonoScriptHost.h"
#include "app/update/AssetbundleLoader.h"
#include "app/update/VersionMgr.h"
#include "battle/ports/LogTools.h"

namespace app {

using HotFix_Common::LogTools;

Client::Client(view::Platform& platform, ClientSetup setup)
    : m_setup(std::move(setup)),
      m_assets(m_setup.resources, m_textures),
      m_font(view::Font::Load(m_setup.font, m_textures)),
      m_stage(platform, m_bus, m_assets, m_font.get()),
      m_shell(ShellOptions{m_setup.dataFolder, m_setup.resources, &platform.Sound(), &m_stage.GetScene(), &m_assets}),
      m_engineLog(m_shell.Log()),
      m_quality(m_shell.Settings(), [this](int level) { m_qualityLevel = level; }),
      m_scripts(std::make_shared<ClientScriptServices>(m_engineLog, m_bus, m_frame)),
      m_screens(std::make_shared<ViewScreens>(*m_shell.SceneObjects(), platform)),
      m_battleScreens(std::make_shared<ClientBattleScreens>(m_stage, m_assets, m_bus, m_shell, platform,
                                                            m_setup.battleReport)),
      m_start{platform, m_engineLog,
              [this](StartScene& scene) {
                return StartAppPorts{scene, m_files, m_quality, m_manifest, m_engineLog,
                                     [this] { return startRuntime(); }, m_setup.registrations};
              },
              {}} {
  // Shipped files are read from the packaged folder, or from the download
  // folder where the local version list names an updated copy.
  AssetbundleLoader::packagedRoot = m_setup.resources.string();
  AssetbundleLoader::bundleRoot = m_setup.resources.string();
  AssetbundleLoader::ConfigureBundleLoader();
  DownloadConfig::downLoadPath = (ResourcePathManager::DataFolder() / "AssetBundle").string();

  Loom::SetGameClock([this] { return m_gameTime.load(); });
  ScreenPorts::Install({m_screens, {}, m_screens});
  // The scripts' host calls reach this stage's scene, bus and tweens.
  ScriptBindings::Current().Install(
      {&m_stage.GetScene(), &m_bus, &m_stage.GetTweens(), &m_shell.Settings(), m_shell.Audio()});
  // A start scene opened again in this process finds the domain made.
  if (const auto& domain = StartAppProcess::Current().appdomain) scriptDomainReady(domain);

  RegisterStartAppComponent(m_assets.Components(), m_start);
  RegisterSceneStubs(m_assets.Components(), stubPorts());
  RegisterNotifyOnClick(m_assets.Components(), m_bus);
  if (m_setup.components) m_setup.components(m_assets.Components());
  openStartScene();
}

Client::~Client() {
  // The components go first (OnDestroy), while everything they use is here.
  m_stage.GetScene().Clear();
  RoutineManager::StopRoutineAll();
  ABManager::ClearCacheRes();
  ScreenPorts::Install({});
  ScriptBindings::Current().Install({});
  if (auto mono = std::dynamic_pointer_cast<MonoScriptHost>(StartAppProcess::Current().appdomain))
    mono->SetServices(nullptr);
  Loom::SetGameClock({});
  Loom::Shutdown();
}

// The frame, in this order:
//  1. Loom's drain: what socket and pool threads queued since the last frame
//     runs first, so this frame's components see it (a received message's
//     screen, a finished background read).
//  2. The stage's frame: the bus drain, input, due loads, the components
//     (the start component steps its facade and resumes its own routines;
//     the screen stubs step theirs), tweens, layout, the draw list,
//     present, the frees of what was destroyed.
//  3. The shell's routines, one step of the frame's scaled time: like the
//     engine's coroutines they resume after the components' updates, so a
//     routine that waited a frame sees what the components did in it.
//  4. The scene changes asked for in the frame (by scripts, routines,
//     screen requests): only now, when no component, routine or script of
//     the frame is still running, may a single load destroy the objects
//     they run on. A new scene's creation steps run here.
//  5. The frees again, so the replaced scene's components get OnDestroy in
//     the frame that replaced them, not a frame later.
// The loading indicator's canvas is asked for once the bundle manager has
// read its manifest (its bundle "ui/start" is one of the manifest's), and
// only after a good start: a failed start leaves every frame idle.
bool Client::Frame() {
  ++m_frame;
  if (Loom* loom = Loom::Current()) loom->Update();
  if (!m_stage.Frame()) return false;
  const double seconds = m_stage.DeltaTime();
  m_gameTime.store(m_gameTime.load() + seconds);
  RoutineManager::Step(seconds);
  if (!m_loadingInited && ABManager::getInstance()->mainManifest && !StartFailure()) {
    m_loadingInited = true;
    HotFix_Common::LoadingManager::Instance().Init();
  }
  m_shell.SceneObjects()->EndFrame();
  m_stage.GetScene().EndFrame();
  return true;
}

std::optional<std::string> Client::StartFailure() const {
  const StartReport& report = m_start.report;
  if (!report.failure.empty()) return report.failure;
  if (report.started == 0) return "the start scene \"" + m_setup.startScene + "\" has no start component";
  if (report.running == 0) return std::string("the start facade was not made");
  return std::nullopt;
}

ScriptResult<std::shared_ptr<IScriptHost>> Client::startRuntime() {
  auto host = MonoScriptHost::Start({m_setup.resources / "hotfix", m_scripts});
  if (!host) return ScriptError{host.error()};
  std::shared_ptr<IScriptHost> domain = std::move(host).value();
  scriptDomainReady(domain);
  return domain;
}

void Client::scriptDomainReady(const std::shared_ptr<IScriptHost>& domain) {
  if (auto mono = std::dynamic_pointer_cast<MonoScriptHost>(domain)) mono->SetServices(m_scripts);
  m_shell.SetScriptHost(std::make_shared<ScriptHostPort>(domain));
  // The screen services ask for script mediators on this stage's bus.
  ScreenPorts::Install({m_screens, std::make_shared<BusMediators>(m_bus, domain), m_screens});
}

StubPorts Client::stubPorts() {
  StubPorts ports = StubPorts::Defaults();
  ports.battleScreens = m_battleScreens;
  ports.playMusic = [audio = m_shell.Audio()](std::string_view music) {
    if (audio) audio->PlayMusic(music);
  };
  ports.setTimeScale = [this](float scale) {
    m_stage.timeScale = scale;
    LogTools::setTimeScale(scale);
  };
  return ports;
}

// The first scene opens before the first frame, as the engine opens it, so
// the first frame already steps the start facade.
void Client::openStartScene() {
  if (!AskForScene(m_setup.startScene, LoadSceneMode::Single)) {
    LogTools::LogError("ostrelle: cannot open the start scene \"" + m_setup.startScene + "\"");
    return;
  }
  m_shell.SceneObjects()->EndFrame();
}

}  // namespace app
