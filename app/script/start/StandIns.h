#pragma once
// Stand-ins for what the start component needs until the client wires its
// own: the bundle manifest (read at once: this client ships no bundle
// manifest yet), a fixed stored quality, the engine log on the standard
// streams, a scene without a window, and script services that log and count
// frames. A headless start (no window) runs on these alone.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/host/ScriptServices.h"
#include "app/script/start/StartAppPorts.h"

namespace app {

// ABManager.InitManifest until the bundles exist: done on its first step.
class InstantManifest final : public ManifestLoader {
 public:
  std::unique_ptr<StartRoutine> InitManifest() override;
};

class FixedQuality final : public QualitySettings {
 public:
  explicit FixedQuality(int stored = 0) : m_stored(stored) {}
  int StoredQualityLevel() const override { return m_stored; }
  void ApplyQualityLevel(int level) override { applied = level; }
  int applied = -1;

 private:
  int m_stored;
};

// Lines to standard output, errors to standard error.
class ConsoleEngineLog final : public EngineLog {
 public:
  void Log(std::string_view message) override;
  void LogError(std::string_view message) override;
};

// A start scene without a window: a screen of a given size, objects that
// are only numbers, and the components added to them kept and stepped.
class HeadlessStartScene final : public StartScene {
 public:
  static constexpr SceneObjectId kRoot = 1;

  explicit HeadlessStartScene(ScreenSize screen) : m_screen(screen) {}

  ScreenSize Screen() const override { return m_screen; }
  void SetCanvasMatchWidthOrHeight(float weight) override { canvasMatch = weight; }
  SceneObjectId Root() const override { return kRoot; }
  SceneObjectId CreateObject(std::string_view name) override;
  void AddComponent(SceneObjectId object, std::unique_ptr<HostComponent> component) override;
  bool WarmUpShaderVariants(std::string_view) override { return false; }

  // One rendered frame for the components added.
  void Update();

  float canvasMatch = -1.0f;
  std::vector<std::string> objects;

 private:
  ScreenSize m_screen;
  std::vector<std::unique_ptr<HostComponent>> m_components;
};

// What the scripts reach headless: the engine log, a frame counter, no
// screens and no scenes.
class HeadlessScriptServices final : public ScriptServices {
 public:
  HeadlessScriptServices(EngineLog& log, const int& frame) : m_log(log), m_frame(frame) {}
  void Log(std::string_view message) override { m_log.Log(message); }
  void LogError(std::string_view message) override { m_log.LogError(message); }
  void SendNotification(std::string_view, std::string_view) override {}
  bool LoadScene(std::string_view, bool) override { return false; }
  int FrameCount() const override { return m_frame; }

 private:
  EngineLog& m_log;
  const int& m_frame;
};

}  // namespace app
