#pragma once
// The component on the start scene's root object. Its creation step fits
// the canvas, reads the client's versions, creates the script runtime's
// domain (once per process), starts loading the script assembly (the first
// step at once), starts the main-thread dispatcher, warms the shaders up,
// applies the stored display quality and starts reading the bundle
// manifest. Once the assembly is in the domain it makes the host's
// registrations (once per process), the start facade
// "HotFix_View.StartAppFacade" and the "SDKManager" object, and from then on
// steps the facade's "OnUpdate" once per rendered frame.
//
// A load that fails (a missing or unreadable file, rejected bytes, a missing
// start facade type, a failing constructor) is logged and leaves the
// component idle; the domain stays for the next start scene.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/script/host/FailureStreak.h"
#include "app/script/start/StartAppPorts.h"

namespace app {

// What lives as long as the process: the one domain and whether the host's
// registrations have been made.
struct StartAppProcess {
  std::shared_ptr<IScriptHost> appdomain;
  bool bInited = false;

  static StartAppProcess& Current();
};

class StartAppUI final : public HostComponent {
 public:
  static constexpr std::string_view kAssemblyPath = "hotfix/HotFix_Common.dll";
  static constexpr std::string_view kStartFacadeType = "HotFix_View.StartAppFacade";
  static constexpr std::string_view kShaderVariants = "SV_20240404";

  enum class LoadState { Requesting, Failed, Running };

  explicit StartAppUI(StartAppPorts ports, StartAppProcess& process = StartAppProcess::Current());
  ~StartAppUI() override;

  // The process's one domain; empty until the first start component made it.
  static const std::shared_ptr<IScriptHost>& appdomain() { return StartAppProcess::Current().appdomain; }

  void Awake() override;
  // Steps the start facade, then resumes this component's routines (the
  // assembly load and the manifest).
  void Update() override;
  void OnDestroy() override;

  LoadState loadState() const { return m_state; }
  // Why the load failed; empty otherwise.
  const std::string& failure() const { return m_failure; }

 private:
  class LoadHotFixAssembly;

  void OnHotFixLoaded();
  void fail(std::string reason);
  void stepFacade();

  StartAppPorts m_ports;
  StartAppProcess& m_process;
  ComponentRoutines m_routines;
  LoadState m_state = LoadState::Requesting;
  std::string m_failure;

  ScriptObject facade;
  std::optional<ScriptType> type;
  std::optional<ScriptMethod> methodUpdate;
  // The bytes of the loaded assembly, replaced on every load.
  std::vector<std::byte> fs;

  // A failing "OnUpdate" fails again every frame: the first failure of a
  // run is logged, the rest are counted and summed up when the run ends.
  FailureStreak m_updateFailures;
};

}  // namespace app
