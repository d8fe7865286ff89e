#pragma once
// What the host calls of the scripts reach, for the whole process: the
// script runtime they run in, the client's scene, notification bus, tweens,
// settings and audio, and the services of ScriptServices. The client
// installs its own at start-up; until then the calls find no scene (scene
// objects read as gone), a bus of the bindings' own, no settings and no
// audio. Main thread only.
//
// A host call that cannot do what it was asked (no runtime, no scene, a bad
// argument) logs one line naming the call and gives its empty result.

#include <memory>

#include "app/script/host/IScriptHost.h"
#include "app/script/host/ScriptServices.h"

namespace view {
class NotificationBus;
class Scene;
class Tweens;
}  // namespace view

namespace app {

class AudioManager;
class ProxyRegistry;
class SettingsStore;

// The application's own, which outlive the scripts' use of them.
struct BindingPorts {
  // The scene whose nodes the scripts' scene objects name.
  view::Scene* scene = nullptr;
  // Where script mediators register and notifications go; none: the
  // bindings' own bus.
  view::NotificationBus* bus = nullptr;
  view::Tweens* tweens = nullptr;
  // The scripts' preferences and the server's address (ShellServices').
  SettingsStore* settings = nullptr;
  // None: the scripts' music and sounds stay silent.
  std::shared_ptr<AudioManager> audio;
};

class ScriptBindings {
 public:
  static ScriptBindings& Current();

  // The runtime the scripts run in, set when it starts (it is never
  // replaced in a process).
  void SetHost(std::weak_ptr<IScriptHost> host) { m_host = std::move(host); }
  std::shared_ptr<IScriptHost> Host() const { return m_host.lock(); }

  // The services a script's log, scene loads and sent notifications reach;
  // none: the log on standard output, no scenes.
  void SetServices(std::shared_ptr<ScriptServices> services);
  ScriptServices& Services() const { return *m_services; }

  void Install(BindingPorts ports) { m_ports = std::move(ports); }
  const BindingPorts& Ports() const { return m_ports; }
  view::NotificationBus& Bus();
  // The scripts' proxies by name.
  ProxyRegistry& Proxies() { return *m_proxies; }

 private:
  ScriptBindings();
  ~ScriptBindings();

  std::weak_ptr<IScriptHost> m_host;
  std::shared_ptr<ScriptServices> m_services;
  BindingPorts m_ports;
  std::unique_ptr<view::NotificationBus> m_ownBus;
  std::unique_ptr<ProxyRegistry> m_proxies;
};

}  // namespace app
