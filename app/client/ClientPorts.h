#pragma once
// The start component's ports on the client's own services: the engine log
// on the client log, the display quality on the settings store, and what
// the scripts reach (their log, the view bus, scene loads, the frame count).

#include <functional>
#include <string_view>

#include "app/log/ClientLog.h"
#include "app/scene/ObjectFactory.h"
#include "app/script/host/ScriptServices.h"
#include "app/script/start/StartAppPorts.h"
#include "app/settings/SettingsStore.h"
#include "view/bus/NotificationBus.h"

namespace app {

// The engine's own log: every line in the log file; information lines on
// standard error only when verbose (ClientLog::Note), errors always.
class ClientEngineLog final : public EngineLog {
 public:
  explicit ClientEngineLog(ClientLog& log) : m_log(log) {}
  void Log(std::string_view message) override { m_log.Note(message); }
  void LogError(std::string_view message) override { m_log.Error(message); }

 private:
  ClientLog& m_log;
};

// The stored level (DisplayQualitySetting's rule: 0 when none, a level out
// of range logged and read as 0) and the renderer's switch, which this
// client's renderer does not have: the level is kept for whoever draws.
class SettingsQuality final : public QualitySettings {
 public:
  using Apply = std::function<void(int level)>;
  SettingsQuality(const SettingsStore& store, Apply apply) : m_store(store), m_apply(std::move(apply)) {}
  int StoredQualityLevel() const override;
  void ApplyQualityLevel(int level) override {
    if (m_apply) m_apply(level);
  }

 private:
  const SettingsStore& m_store;
  Apply m_apply;
};

// Asks for the scene "scenes/<name>.json" through the loader; the change
// itself happens at the end of the frame (ViewObjects::EndFrame). False,
// with the loader's or the factory's line, when there is no such scene or
// it does not read.
bool AskForScene(std::string_view name, LoadSceneMode mode);

// What the scripts' host calls reach in the client.
class ClientScriptServices final : public ScriptServices {
 public:
  // The log, the bus and the frame counter belong to the client and outlive this.
  ClientScriptServices(EngineLog& log, view::NotificationBus& bus, const int& frame)
      : m_log(log), m_bus(bus), m_frame(frame) {}

  void Log(std::string_view message) override { m_log.Log(message); }
  void LogError(std::string_view message) override { m_log.LogError(message); }
  // On the view bus; a body is a string, a missing one none.
  void SendNotification(std::string_view name, std::string_view body) override;
  // Deferred to the end of the frame: the caller is a script running in a
  // component that a single load destroys.
  bool LoadScene(std::string_view sceneName, bool additive) override {
    return AskForScene(sceneName, additive ? LoadSceneMode::Additive : LoadSceneMode::Single);
  }
  int FrameCount() const override { return m_frame; }

 private:
  EngineLog& m_log;
  view::NotificationBus& m_bus;
  const int& m_frame;
};

}  // namespace app
