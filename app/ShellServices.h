#pragma once
// The shell's services, made and installed at start-up: the client log, the
// settings store (and the connection settings it holds), the server
// configuration with its clock, the resource loader over the asset bundles
// with, given a view scene, its objects on that scene (ViewObjects; scene
// loads that ask for it raise the loading indicator), and, with a sound
// port, the audio manager. The simulation then reaches them through its
// ports: its log, its configuration store and its text loads are these.
// Destroying the object puts the simulation's built-in services back. One at
// a time; main thread.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/audio/AudioManager.h"
#include "app/log/ClientLog.h"
#include "app/scene/ViewObjects.h"
#include "app/settings/SettingsStore.h"
#include "app/util/ConfigDataUtils.h"
#include "battle/ports/BattleServices.h"
#include "view/link/SceneLink.h"
#include "view/platform/Platform.h"

namespace app {

struct ShellOptions {
  // The writable data folder (settings, log); none: ResourcePathManager's.
  std::optional<std::filesystem::path> dataFolder;
  // The folder that holds res/ and scenes/, for the shell and the
  // simulation alike; none: the simulation's resource root as it is.
  std::optional<std::filesystem::path> resources;
  // The platform's sound port; none: no audio manager (battles stay silent).
  view::Audio* sound = nullptr;
  // The view scene the shell makes its objects and scenes in, and its asset
  // layer over the same resource root (both outlive the services); none:
  // the loader makes no objects.
  view::Scene* scene = nullptr;
  view::Assets* assets = nullptr;
};

class ShellServices {
 public:
  explicit ShellServices(ShellOptions options = {});
  ~ShellServices();
  ShellServices(const ShellServices&) = delete;
  ShellServices& operator=(const ShellServices&) = delete;

  SettingsStore& Settings() { return *m_settings; }
  ClientLog& Log() { return *m_log; }
  ConfigDataUtils& Config() { return *m_config; }
  // None without a sound port.
  const std::shared_ptr<AudioManager>& Audio() const { return m_audio; }
  // None without a view scene. The application calls its EndFrame after
  // each stage frame.
  const std::shared_ptr<ViewObjects>& SceneObjects() const { return m_objects; }

  // A battle's services with the shell's in them (sessions install a fresh
  // set at each set-up): headless views, the shell's audio manager, its
  // network-error screen and, given the battle screen's scene link (on the
  // shell's view scene), the asset loader that makes the battle's views.
  HotFix_Common::BattleServices ForBattle(std::weak_ptr<view::SceneLink> link = {}) const;

  // The simulation's script host port (the battle result's upload) on the
  // script domain, once start-up has made it: installed into the
  // simulation's services now and part of every battle's set from then on.
  void SetScriptHost(std::shared_ptr<HotFix_Common::ScriptHost> host);

 private:
  std::shared_ptr<ClientLog> m_log;
  std::shared_ptr<SettingsStore> m_settings;
  std::shared_ptr<ConfigDataUtils> m_config;
  std::shared_ptr<AudioManager> m_audio;
  std::shared_ptr<ViewObjects> m_objects;
  std::shared_ptr<HotFix_Common::ScriptHost> m_scriptHost;
  std::filesystem::path m_previousRoot;
  std::string m_previousHost;
  int m_previousPort = 0;
};

}  // namespace app
