/*
 * Brings the script side up on the start scene and then drives it. Awake prepares the domain and
 * starts two routines; the assembly routine picks and checks the bytes, loads them into the domain
 * and calls OnHotFixLoaded, which makes the facade and the SDK object. Update then steps that
 * facade. Failures on the load path end in fail, which records the reason and drops the facade,
 * while the process's domain is kept for a later start.
 */
#include "app/script/start/StartAppUI.h"

#include "app/scene/CanvasFit.h"
#include "app/dispatch/Loom.h"
#include "app/script/start/SDKManager.h"
#include "app/update/AssetbundleLoader.h"
#include "app/update/Md5.h"
#include "app/update/VersionMgr.h"
#include "battle/ports/LogTools.h"

namespace app {

using HotFix_Common::LogTools;

StartAppProcess& StartAppProcess::Current() {
  static StartAppProcess process;
  return process;
}

// Reads the script assembly through a file request, waiting frames while it
// runs, then loads it. A downloaded copy is code that runs with the client's
// rights, so it is loaded only when its MD5 is the one the local version
// list gives for it: the update wrote both, so any other copy is damaged or
// planted, and the packaged copy is read instead (so too when the listed
// copy cannot be read).
class StartAppUI::LoadHotFixAssembly final : public ComponentRoutine {
 public:
  explicit LoadHotFixAssembly(StartAppUI& owner) : m_owner(owner) {}

  // The missing request marks the first call. Later calls re-enter the loop with the request still
  // open, and true means the file is not done yet.
  bool Step() override {
    if (!m_request) {
      m_path = AssetbundleLoader::GetFilePath(kAssemblyPath);
      LogTools::Log("hotfix1: " + m_path);
      open(m_path);
    }
    while (true) {
      if (!m_request->isDone()) return true;
      std::string error = m_request->error();
      std::vector<std::byte> bytes = error.empty() ? m_request->TakeBytes() : std::vector<std::byte>{};
      // An unreadable or unlisted downloaded copy is replaced here. Switching m_path along with
      // the request matters, because isDownloaded judges by the path: with the old one, the
      // packaged bytes would be checked against the list too.
      if (isDownloaded() && (!error.empty() || !matchesVersionList(bytes))) {
        m_path = AssetbundleLoader::GetPackagedPath(kAssemblyPath);
        LogTools::LogError(std::string(kAssemblyPath) + ": the downloaded copy " +
                           (error.empty() ? "does not have the version list's MD5" : "cannot be read") +
                           "; loading the packaged copy " + m_path);
        m_request = m_owner.m_ports.files.Open(m_path);
        continue;
      }
      if (!error.empty()) {
        m_owner.m_ports.log.LogError(error);
        m_owner.fail(error);
        m_request.reset();
        return false;
      }
      m_request.reset();
      load(std::move(bytes));
      return false;
    }
  }

 private:
  void open(const std::string& path) {
    m_request = m_owner.m_ports.files.Open(path);
    m_owner.m_ports.log.Log("url: " + m_request->url());
  }

  bool isDownloaded() const { return m_path.starts_with(AssetbundleLoader::kDownloadedScheme); }

  // No version manager, no version list or no entry for the assembly counts as a mismatch, so a
  // downloaded copy without a listed MD5 is not loaded.
  static bool matchesVersionList(std::span<const std::byte> bytes) {
    const VersionFileInfo* listed =
        VersionMgr::instance && VersionMgr::instance->lastVersionFile()
            ? VersionMgr::instance->lastVersionFile()->Find(kAssemblyPath)
            : nullptr;
    return listed && Md5Matches(bytes, listed->md5);
  }

  void load(std::vector<std::byte> bytes) {
    // Moved to the component because the routine, and its locals with it, is destroyed once Step
    // returns false.
    m_owner.fs = std::move(bytes);
    try {
      const auto& domain = m_owner.m_process.appdomain;
      if (!domain) throw ScriptFailure("no script domain");
      domain->LoadAssembly(m_owner.fs, kAssemblyPath).value();
      LogTools::Log("LoadAssembly successed!");
      m_owner.OnHotFixLoaded();
    } catch (const std::exception& e) {
      LogTools::LogError(std::string("LoadAssembly exception: ") + e.what());
      m_owner.fail(e.what());
    }
  }

  StartAppUI& m_owner;
  std::string m_path;
  std::unique_ptr<FileRequest> m_request;
};

StartAppUI::StartAppUI(StartAppPorts ports, StartAppProcess& process)
    : m_ports(std::move(ports)),
      m_process(process),
      m_updateFailures(std::string(kStartFacadeType) + ".OnUpdate",
                       [this](const std::string& line) { m_ports.log.LogError(line); }) {}

StartAppUI::~StartAppUI() = default;

void StartAppUI::Awake() {
  const ScreenSize screen = m_ports.scene.Screen();
  m_ports.scene.SetCanvasMatchWidthOrHeight(CanvasMatchWidthOrHeight(screen.width, screen.height));

  // Must precede the load, whose first step may already consult VersionMgr for the MD5.
  VersionMgr::Create()->GetClientVersion();

  // Also before the load: with no domain, load fails with "no script domain". A creation error is
  // just logged here.
  if (!m_process.appdomain && m_ports.createDomain) {
    auto domain = m_ports.createDomain();
    if (domain)
      m_process.appdomain = std::move(domain).value();
    else
      LogTools::LogError("script runtime: " + domain.error());
  }

  // Start runs the first step at once, so with a request that is done immediately the facade can
  // exist before the next line.
  m_routines.Start(std::make_unique<LoadHotFixAssembly>(*this));

  Loom::Initialize();

  if (m_ports.scene.WarmUpShaderVariants(kShaderVariants)) LogTools::Log("shader warm up");

  m_ports.quality.ApplyQualityLevel(m_ports.quality.StoredQualityLevel());

  m_routines.Start(m_ports.manifest.InitManifest());
}

void StartAppUI::OnHotFixLoaded() {
  IScriptHost& domain = *m_process.appdomain;
  if (!m_process.bInited) {
    m_process.bInited = true;
    if (m_ports.registrations) m_ports.registrations(domain);
  }

  type = domain.FindType(kStartFacadeType);
  if (!type) throw ScriptFailure(std::string(kStartFacadeType) + ": no such type in the loaded script assemblies");

  ScriptObject root = WrapSceneObject(domain, m_ports.scene.Root()).value();
  facade = domain.Construct(*type, {std::cref(root)}).value();
  m_state = LoadState::Running;

  methodUpdate = domain.FindMethod(*type, "OnUpdate", 0);
  if (!methodUpdate)
    m_ports.log.LogError(std::string(kStartFacadeType) + " has no OnUpdate(): the start facade is not stepped");

  const SceneObjectId sdk = m_ports.scene.CreateObject(SDKManager::kObjectName);
  m_ports.scene.AddComponent(sdk, std::make_unique<SDKManager>(m_process.appdomain, sdk, m_ports.log));
}

void StartAppUI::fail(std::string reason) {
  m_state = LoadState::Failed;
  m_failure = std::move(reason);
  facade.reset();
}

void StartAppUI::Update() {
  // Before Resume, so a facade made by this frame's Resume gets its first OnUpdate on the next
  // frame.
  stepFacade();
  m_routines.Resume();
}

void StartAppUI::stepFacade() {
  // A facade exists only after a load into the domain, so appdomain needs no test of its own.
  if (!facade || !methodUpdate) return;
  auto result = m_process.appdomain->Invoke(*methodUpdate, &facade);
  if (result)
    m_updateFailures.Succeeded();
  else
    m_updateFailures.Failed(result.error());
}

void StartAppUI::OnDestroy() { m_updateFailures.End(); }

}  // namespace app
