/*
 * Sets up the process-wide services of the client shell and takes them down again. The constructor
 * installs log, settings, configuration, loaders and, if the options ask for them, sound and scene
 * objects; it remembers the server address and resource root it found, and the destructor puts
 * them back. ForBattle builds the set of services for one battle from what was installed, and
 * SetScriptHost changes the script host of the current set.
 */
#include "app/ShellServices.h"

#include <atomic>
#include <stdexcept>

#include "app/loader/BattleAssetLoader.h"
#include "app/loader/ShellTextAssets.h"
#include "app/loader/SimpleLoader.h"
#include "app/paths/ResourcePathManager.h"
#include "app/screens/LoadingManager.h"
#include "app/screens/NetErrorViewRequest.h"
#include "app/routine/RoutineManager.h"
#include "app/settings/GameConfig.h"
#include "battle/ports/ConfigDataUtils.h"
#include "battle/ports/GameConfig.h"
#include "battle/ports/SimpleLoader.h"

namespace app {
namespace {
// Shared by the whole process, because the services are global: a second shell would overwrite
// those of the first.
std::atomic<bool> g_installed{false};
}  // namespace

ShellServices::ShellServices(ShellOptions options) {
  // exchange sets the flag and returns its old value in one step, so of two shells made at the
  // same time only one gets through.
  if (g_installed.exchange(true)) throw std::logic_error("ShellServices: the shell's services are installed already");
  // The folder has to be set before it is read below, since the log and the settings store are
  // both opened on it.
  if (options.dataFolder) ResourcePathManager::SetDataFolder(*options.dataFolder);
  const std::filesystem::path folder = ResourcePathManager::DataFolder();

  m_log = std::make_shared<ClientLog>(folder);
  ClientLog::Install(m_log);

  m_settings = std::make_shared<SettingsStore>(folder);
  InstallSettings(m_settings);
  // Host and port are saved before the settings are loaded, so that the destructor restores the
  // values from before this shell.
  m_previousHost = HotFix_Common::GameConfig::TcpClient;
  m_previousPort = HotFix_Common::GameConfig::TcpPort;
  GameConfig::Load(*m_settings);

  m_config = ConfigDataUtils::Shared();
  HotFix_Common::ConfigDataUtils::Instance().Install(m_config);

  // One resource root for both loaders: the simulation's checks and the
  // shell's bundles look at the same folder.
  m_previousRoot = HotFix_Common::SimpleLoader::ResourceRoot();
  if (options.resources) HotFix_Common::SimpleLoader::SetResourceRoot(*options.resources);
  // A scene load that asks for the loading indicator raises it, with no tip,
  // until the scene's canvas named like the scene arrives.
  SimpleLoader::Configure(LoaderSetup{
      {}, {}, [](std::string_view scene) { HotFix_Common::LoadingManager::Instance().show({}, scene); }});
  HotFix_Common::SimpleLoader::Install(std::make_shared<ShellTextAssets>());

  if (options.sound) m_audio = std::make_shared<AudioManager>(*options.sound, AudioSettings::Read(*m_settings));

  // View objects need both a scene and assets. With only one of them m_objects stays empty, and
  // the destructor then leaves the installed objects alone.
  if (options.scene && options.assets) {
    m_objects = std::make_shared<ViewObjects>(*options.scene, *options.assets);
    InstallObjects(m_objects);
    RoutineManager::HostObject();  // the routine host shows in the scene from the start
  }
}

ShellServices::~ShellServices() {
  // Goes through SetScriptHost so that the current battle services lose the host too, and only
  // when one was set.
  if (m_scriptHost) SetScriptHost(nullptr);
  if (m_objects) InstallObjects(nullptr);
  HotFix_Common::SimpleLoader::Install(nullptr);
  // The root is put back in any case; it was saved whether or not the options brought a new one.
  HotFix_Common::SimpleLoader::SetResourceRoot(m_previousRoot);
  SimpleLoader::Configure({});
  HotFix_Common::ConfigDataUtils::Instance().Install(nullptr);
  HotFix_Common::GameConfig::TcpClient = m_previousHost;
  HotFix_Common::GameConfig::TcpPort = m_previousPort;
  InstallSettings(nullptr);
  ClientLog::Install(nullptr);
  // Cleared last, so no new shell can begin installing while this one is still removing its
  // services.
  g_installed.store(false);
}

// Starts from the headless set and replaces only what the shell has, so a shell without sound or
// script host keeps the headless ones.
HotFix_Common::BattleServices ShellServices::ForBattle(std::weak_ptr<view::SceneLink> link) const {
  HotFix_Common::BattleServices services = HotFix_Common::BattleServices::Headless();
  if (m_audio) services.audio = m_audio;
  services.netErrorView = std::make_shared<NetErrorViewPort>();
  // An expired link leaves the headless assets in place. The loader receives only the weak
  // pointer, so it does not keep the scene link alive through it.
  if (!link.expired()) services.assets = std::make_shared<BattleAssetLoader>(std::move(link));
  if (m_scriptHost) services.scriptHost = m_scriptHost;
  return services;
}

void ShellServices::SetScriptHost(std::shared_ptr<HotFix_Common::ScriptHost> host) {
  m_scriptHost = std::move(host);
  // Works on the current set and changes one entry, so the other services stay as they were
  // installed.
  HotFix_Common::BattleServices services = HotFix_Common::BattleServices::Current();
  services.scriptHost = m_scriptHost;  // none: Install puts the headless one back
  HotFix_Common::BattleServices::Install(std::move(services));
}

}  // namespace app
