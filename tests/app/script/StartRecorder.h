/*
 * Turns what start-up does into one flat list of text events, so that a test can compare order
 * across ports that know nothing of each other. The scene, quality, manifest and engine log calls,
 * the script services and the two LogTools sinks end in add(), which joins a kind prefix to a
 * text; with(), count() and dump() read the list back. The sinks and the helper objects refer back
 * to the recorder, so it has to outlive whatever still calls them.
 */
#pragma once
// A start scene, settings, manifest, engine log and script services that
// write everything they are asked into one ordered list of events, and the
// client's log captured into the same list. The start-up tests compare
// these lists.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/host/ScriptServices.h"
#include "app/dispatch/Loom.h"
#include "app/script/start/StartAppPorts.h"
#include "battle/ports/LogTools.h"

namespace app::testing {

// Stands in for four ports at once, so a test passes the same object for each. The log sinks are
// global: with two recorders alive the later one gets the lines, and destroying either clears the
// sinks for both.
class Recorder final : public StartScene,
                       public QualitySettings,
                       public ManifestLoader,
                       public EngineLog {
 public:
  Recorder() {
    using HotFix_Common::LogTools;
    LogTools::SetVerbose(true);
    LogTools::SetInfoSink([this](std::string_view line) { add("log: ", line); });
    LogTools::SetErrorSink([this](std::string_view line) { add("error: ", line); });
  }
  ~Recorder() override {
    using HotFix_Common::LogTools;
    // The sinks captured this; left in place, the next log line would write into a destroyed
    // recorder.
    LogTools::SetInfoSink({});
    LogTools::SetErrorSink({});
    LogTools::SetVerbose(false);
  }

  // StartScene
  ScreenSize Screen() const override { return screen; }
  // The weight is cut to a whole number, so 1.0 is recorded as "canvas 1" and 0.5 would be "canvas
  // 0".
  void SetCanvasMatchWidthOrHeight(float weight) override { add("canvas ", std::to_string(static_cast<int>(weight))); }
  SceneObjectId Root() const override { return kRoot; }
  SceneObjectId CreateObject(std::string_view name) override {
    // Ids count up from the root's 100, so the first object created is 101.
    add("object ", name);
    return ++m_lastObject;
  }
  void AddComponent(SceneObjectId object, std::unique_ptr<HostComponent> component) override {
    // Recorded before Awake runs, so that whatever the component does there follows this line. The
    // recorder then owns the component until the list is cleared or destroyed.
    add("component on ", std::to_string(object));
    component->Awake();
    components.push_back(std::move(component));
  }
  bool WarmUpShaderVariants(std::string_view collection) override {
    // Whether the dispatcher exists is read at the time of the call and made part of the event, so
    // a changed order shows as a changed text.
    add("shaders ", std::string(collection) + (Loom::Initialized() ? " after the dispatcher" : ""));
    return false;
  }

  // QualitySettings
  int StoredQualityLevel() const override { return storedQuality; }
  void ApplyQualityLevel(int level) override { add("quality ", std::to_string(level)); }

  // ManifestLoader: a routine of three steps.
  std::unique_ptr<ComponentRoutine> InitManifest() override {
    class Steps final : public ComponentRoutine {
     public:
      explicit Steps(Recorder& r) : m_r(r) {}
      bool Step() override {
        // Steps 1 and 2 answer true for more to come, step 3 answers false and ends the routine.
        m_r.add("manifest step ", std::to_string(++m_step));
        return m_step < 3;
      }

     private:
      Recorder& m_r;
      int m_step = 0;
    };
    return std::make_unique<Steps>(*this);
  }

  // EngineLog
  void Log(std::string_view message) override { add("engine: ", message); }
  // Its prefix does not begin with "error: ", so with("error: ") leaves these lines out and tests
  // ask for both kinds.
  void LogError(std::string_view message) override { add("engine error: ", message); }

  // What the scripts call, recorded beside the rest; the host has every
  // scene but "NoScene".
  class ScriptSide final : public ScriptServices {
   public:
    explicit ScriptSide(Recorder& r) : m_r(r) {}
    void Log(std::string_view message) override { m_r.add("script: ", message); }
    void LogError(std::string_view message) override { m_r.add("script error: ", message); }
    void SendNotification(std::string_view name, std::string_view body) override {
      m_r.add("notify ", std::string(name) + " " + std::string(body));
    }
    bool LoadScene(std::string_view name, bool additive) override {
      m_r.add("scene ", std::string(name) + (additive ? " additive" : " single"));
      return name != "NoScene";
    }
    // Reads the recorder's counter at each call, so a test moves the scripts' frame number by
    // changing that field.
    int FrameCount() const override { return m_r.frame; }

   private:
    Recorder& m_r;
  };
  std::shared_ptr<ScriptServices> scriptServices() { return std::make_shared<ScriptSide>(*this); }

  void add(std::string_view kind, std::string_view text) { events.push_back(std::string(kind) + std::string(text)); }

  // Events starting with the prefix, in order.
  std::vector<std::string> with(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const auto& e : events)
      if (e.starts_with(prefix)) found.push_back(e);
    return found;
  }
  std::size_t count(std::string_view prefix) const { return with(prefix).size(); }
  std::string dump() const {
    std::string text;
    for (const auto& e : events) text += "  " + e + "\n";
    return text;
  }

  static constexpr SceneObjectId kRoot = 100;
  ScreenSize screen{2340, 1080};
  int storedQuality = 2;
  int frame = 0;
  std::vector<std::string> events;
  std::vector<std::unique_ptr<HostComponent>> components;

 private:
  SceneObjectId m_lastObject = kRoot;
};

}  // namespace app::testing
