/*
 * Turns a stub name from a scene into a live component. AddSceneStub tries the screen table first,
 * then three fixed names, and adds the match to the node; addAndCreate then runs Create on it.
 */
#include "app/script/stubs/SceneStubs.h"

#include <string>

#include "app/script/start/StartAppUI.h"
#include "app/script/stubs/BattleUI.h"
#include "app/script/stubs/ScreenStub.h"
#include "app/script/stubs/TestUnitIsLocal.h"
#include "battle/ports/LogTools.h"

namespace app {

StubPorts StubPorts::Defaults() {
  StubPorts ports;
  // Asked at each call, so ports built before the start scene has run still find the domain it
  // makes later.
  ports.domain = [] { return StartAppUI::appdomain(); };
  return ports;
}

const ScreenStubRow* FindScreenStub(std::string_view stub) {
  for (const ScreenStubRow& row : ScreenStubRows())
    if (row.stub == stub) return &row;
  return nullptr;
}

namespace {

template <class T, class... Args>
T* addAndCreate(view::Scene& scene, view::NodeHandle node, Args&&... args) {
  T* added = scene.Add<T>(node, std::forward<Args>(args)...);
  // Add can give null, and then there is nothing to create.
  if (added) added->Create();
  return added;
}

constexpr std::string_view kBattleUI = "BattleUI";
constexpr std::string_view kUnitTestUI = "UnitTestUI";
constexpr std::string_view kTestUnitIsLocal = "TestUnitIsLocal";

}  // namespace

view::Component* AddSceneStub(view::Scene& scene, view::NodeHandle node, std::string_view name,
                              const StubPorts& ports) {
  if (const ScreenStubRow* row = FindScreenStub(name)) return addAndCreate<ScreenStub>(scene, node, *row, ports);
  if (name == kBattleUI) return addAndCreate<BattleUI>(scene, node, ports);
  if (name == kUnitTestUI) return addAndCreate<UnitTestUI>(scene, node, ports);
  // Added without addAndCreate, so no Create is called for it.
  if (name == kTestUnitIsLocal) return scene.Add<TestUnitIsLocal>(node);
  HotFix_Common::LogTools::LogError("scene stub " + std::string(name) + ": no such stub");
  return nullptr;
}

std::vector<std::string_view> SceneStubNames() {
  std::vector<std::string_view> names;
  for (const ScreenStubRow& row : ScreenStubRows()) names.push_back(row.stub);
  // The fixed names are listed by hand: a new one needs its entry here as well as its branch in
  // AddSceneStub.
  names.insert(names.end(), {kBattleUI, kUnitTestUI, kTestUnitIsLocal});
  return names;
}

}  // namespace app
