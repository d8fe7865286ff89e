#pragma once
// The client: the shell's services on one view stage, the start scene with
// its start component wired to the real things (the window's size, the
// settings store, the bundle manager, the client log, the packaged and
// downloaded files, the script runtime), the scripts' host calls and the
// screens' stubs on the same stage, and the main loop. One at a time;
// main thread (the one that runs the script runtime).
//
// The packaged folder (`resources`) holds everything the client ships:
//   hotfix/                   the script assemblies
//   Android.bundle, <group>.bundle ...   the bundle groups and their manifest
//   scenes/, res/, config/    the scenes, the tables and templates, the server configuration
// The writable data folder holds the settings, the log and, in AssetBundle/,
// the downloaded files with their version list.
//
//   app::Client client(*platform, setup);
//   while (client.Frame()) {}
//   if (auto why = client.StartFailure()) ...

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ShellServices.h"
#include "app/bundles/ABManager.h"
#include "app/client/ClientBattleScreens.h"
#include "app/client/ClientPorts.h"
#include "app/client/StartAppComponent.h"
#include "app/client/ViewScreens.h"
#include "app/script/bind/Registrations.h"
#include "app/script/stubs/StubPorts.h"
#include "app/script/start/BundleManifest.h"
#include "app/script/start/FileRequests.h"
#include "view/assets/Assets.h"
#include "view/bus/NotificationBus.h"
#include "view/platform/Platform.h"
#include "view/render/Textures.h"
#include "view/stage/Stage.h"
#include "view/text/TextLayout.h"

namespace app {

struct ClientSetup {
  // The writable data folder; none: ResourcePathManager's.
  std::optional<std::filesystem::path> dataFolder;
  // The packaged folder (above).
  std::filesystem::path resources;
  std::string font = view::Font::DefaultPath();
  // The first scene, opened before the first frame.
  std::string startScene = "StartAppScene";
  // The host's registrations with the script runtime, made once per process
  // before the first facade: the adaptors, convertors, redirections and
  // bindings (RegisterScriptHost) unless replaced.
  Registrations registrations = [](IScriptHost& host) { (void)RegisterScriptHost(host); };
  // Registers more component types for templates and scenes before the
  // start scene opens (the start component and the screens' stubs are
  // registered always); may be empty.
  std::function<void(view::TemplateComponents&)> components;
  // Where the battles' digests go (none: nowhere), as the runner prints them.
  BattleReport battleReport;
};

class Client {
 public:
  // Sets the shell up on `platform` (which outlives the client) and opens
  // the start scene, whose start component starts up at once.
  Client(view::Platform& platform, ClientSetup setup);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // One rendered frame (the order is in Client.cpp); false once the
  // platform has asked to quit.
  bool Frame();
  // Frames begun so far; the scripts' FrameCount.
  int FrameCount() const { return m_frame; }

  // Why start-up did not go well, or none: a start component made its start
  // facade and none failed.
  std::optional<std::string> StartFailure() const;
  const StartReport& Starts() const { return m_start.report; }

  view::Stage& Stage() { return m_stage; }
  ShellServices& Shell() { return m_shell; }
  ScriptServices& Scripts() { return *m_scripts; }
  // The display quality level start-up applied (-1 before).
  int QualityLevel() const { return m_qualityLevel; }

 private:
  // The process's script runtime, started by the first start component.
  ScriptResult<std::shared_ptr<IScriptHost>> startRuntime();
  void scriptDomainReady(const std::shared_ptr<IScriptHost>& domain);
  // The screens' stubs' ports: the start component's domain, music on the
  // shell's audio manager, the time scale of the stage and the simulation.
  // The battle scene's stub makes its screen through m_battleScreens.
  StubPorts stubPorts();
  void openStartScene();

  ClientSetup m_setup;
  view::TextureRegistry m_textures;
  view::Assets m_assets;
  view::NotificationBus m_bus;
  std::unique_ptr<view::Font> m_font;
  view::Stage m_stage;
  ShellServices m_shell;
  ClientEngineLog m_engineLog;
  LocalFileRequests m_files;
  int m_qualityLevel = -1;
  SettingsQuality m_quality;
  ABManagerManifest m_manifest;
  int m_frame = 0;
  bool m_loadingInited = false;
  std::atomic<double> m_gameTime{0};
  std::shared_ptr<ClientScriptServices> m_scripts;
  std::shared_ptr<ViewScreens> m_screens;
  std::shared_ptr<ClientBattleScreens> m_battleScreens;
  StartAppContext m_start;
};

}  // namespace app
