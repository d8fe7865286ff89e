// The scene stubs without a script runtime: the battle scene's stub and
// its battle screen, the unit test stub, the test marker, stubs of unknown
// names, every screen stub when no script domain exists, and the
// registrations' refusal of a host that lacks a base.

#include <gtest/gtest.h>

#include "app/script/bind/CrossBindingAdaptors.h"
#include "app/script/bind/DelegateConvertors.h"
#include "app/script/bind/Registrations.h"
#include "app/script/stubs/BattleUI.h"
#include "app/script/stubs/SceneStubs.h"
#include "app/script/stubs/ScreenStub.h"
#include "app/script/stubs/TestUnitIsLocal.h"
#include "battle/ports/LogTools.h"

namespace app {
namespace {

using HotFix_Common::LogTools;

// Collects log output while it lives. The sinks capture this and are shared by the whole process,
// so the destructor must clear them before lines goes, and a Log must not be copied or moved. Keep
// one at a time: a second would take over the sinks and clear them when it ends.
struct Log {
  Log() {
    LogTools::SetVerbose(true);
    LogTools::SetInfoSink([this](std::string_view l) { lines.push_back("log: " + std::string(l)); });
    LogTools::SetErrorSink([this](std::string_view l) { lines.push_back("error: " + std::string(l)); });
  }
  ~Log() {
    LogTools::SetInfoSink({});
    LogTools::SetErrorSink({});
    LogTools::SetVerbose(false);
  }
  std::vector<std::string> lines;
};

// Serves as the factory given to the stub. The screens it makes refer back to it, so a test can
// change mediator and throwOnUpdate here after the stub has taken its screen. It and the event
// list must outlive those screens.
class FakeBattle final : public BattleScreen, public BattleScreenFactory {
 public:
  explicit FakeBattle(std::vector<std::string>& events) : m_events(events) {}
  std::unique_ptr<BattleScreen> CreateBattleFacade(view::Scene& scene, view::NodeHandle canvas) override {
    m_events.push_back("facade on " + scene.Name(canvas));
    // A class local to a member function has that function's access, which lets the screen write
    // to the private m_events.
    struct Screen final : BattleScreen {
      FakeBattle& owner;
      explicit Screen(FakeBattle& o) : owner(o) {}
      bool HasMediator() const override { return owner.mediator; }
      void UpdateMediator() override {
        // Recorded before the throw, so a failing step still counts as an update in the list.
        owner.m_events.push_back("update");
        if (owner.throwOnUpdate) throw std::runtime_error("state machine broke");
      }
      void OnRemove() override { owner.m_events.push_back("remove"); }
    };
    return std::make_unique<Screen>(*this);
  }
  bool HasMediator() const override { return mediator; }
  void UpdateMediator() override {}
  void OnRemove() override {}

  bool mediator = false;
  bool throwOnUpdate = false;

 private:
  std::vector<std::string>& m_events;
};

TEST(SceneStubs, TheBattleStubStepsItsMediatorAndRestoresTheTimeScale) {
  Log log;
  std::vector<std::string> events;
  auto battle = std::make_shared<FakeBattle>(events);
  float timeScale = 0.25f;  // the battle slowed the engine
  StubPorts ports;
  ports.battleScreens = battle;
  // Keeps the value and its place among the events; the cast to int makes 1.0 read "time scale 1".
  ports.setTimeScale = [&](float s) {
    timeScale = s;
    events.push_back("time scale " + std::to_string(static_cast<int>(s)));
  };
  view::Scene scene;
  const view::NodeHandle canvas = scene.Create("BattleCanvas");
  // The cast gives null both when no stub was added and when it is of another type, so the one
  // assertion below covers both.
  auto* stub = dynamic_cast<BattleUI*>(AddSceneStub(scene, canvas, "BattleUI", ports));
  ASSERT_TRUE(stub && stub->Facade());
  scene.Update(0.1f);  // no mediator yet: nothing stepped
  battle->mediator = true;
  scene.Update(0.1f);
  battle->throwOnUpdate = true;
  // Three failing steps give two log lines, not three: the first with the exception's message, the
  // other two summed up as "failed 2 more times". With the one good step before, that makes the
  // four updates in the list.
  for (int i = 0; i < 3; ++i) scene.Update(0.1f);
  scene.Destroy(canvas);
  scene.EndFrame();
  // The order is part of the check: the time scale is back at 1 before the screen's OnRemove runs.
  EXPECT_EQ(events, (std::vector<std::string>{"facade on BattleCanvas", "update", "update", "update", "update",
                                              "time scale 1", "remove"}));
  EXPECT_EQ(timeScale, 1.0f);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"error: BattleUI: BattleMediator.update: state machine broke",
                                                 "error: BattleUI: BattleMediator.update failed 2 more times"}));

  // Without a battle screen the stub is idle, and still restores the scale.
  log.lines.clear();
  events.clear();
  // Moved away from 1 again, otherwise the final check would pass on the value the first half left
  // behind.
  timeScale = 0;
  ports.battleScreens = nullptr;
  const view::NodeHandle bare = scene.Create("BattleCanvas");
  // A missing battle screen is no reason to refuse the stub: it is still added, logs one line, and
  // has to survive the update and the removal.
  ASSERT_TRUE(AddSceneStub(scene, bare, "BattleUI", ports));
  scene.Update(0.1f);
  scene.Destroy(bare);
  scene.EndFrame();
  EXPECT_EQ(timeScale, 1.0f);
  EXPECT_EQ(log.lines, std::vector<std::string>{"error: BattleUI: no battle screen in this client"});
}

TEST(SceneStubs, TheTestStubsAndUnknownNames) {
  Log log;
  view::Scene scene;
  std::vector<std::string> made;
  StubPorts ports;
  ports.makeUnitTestFacade = [&](view::Scene& s, view::NodeHandle n) { made.push_back(s.Name(n)); };
  const view::NodeHandle root = scene.Create("UnitTest");
  EXPECT_TRUE(AddSceneStub(scene, root, "UnitTestUI", ports));
  EXPECT_EQ(made, std::vector<std::string>{"UnitTest"});
  // The marker is found through the view's interface, on the same node that already carries the
  // unit test stub.
  auto* marker = dynamic_cast<view::IUnitIsLocal*>(AddSceneStub(scene, root, "TestUnitIsLocal", ports));
  ASSERT_TRUE(marker);
  EXPECT_TRUE(marker->IsLocal());
  EXPECT_FALSE(AddSceneStub(scene, root, "NoSuchUI", ports));
  // An empty node handle gives null without a log line, while the unknown name before it gives
  // null and one line.
  EXPECT_FALSE(AddSceneStub(scene, view::NodeHandle{}, "MainUI", ports));
  EXPECT_EQ(log.lines, std::vector<std::string>{"error: scene stub NoSuchUI: no such stub"});
}

TEST(SceneStubs, WithoutAScriptDomainEveryScreenStubButLoginSaysSoOnceAndStaysIdle) {
  Log log;
  view::Scene scene;
  std::vector<std::string> music;
  StubPorts ports;  // no domain
  ports.playMusic = [&](std::string_view m) { music.emplace_back(m); };
  std::vector<std::string> expected;
  // Goes through the stub table itself, so a new row is covered without a change here. Expected
  // errors are collected in table order, and rows whose domain is optional add none.
  for (const ScreenStubRow& row : ScreenStubRows()) {
    const view::NodeHandle root = scene.Create(std::string(row.stub));
    auto* stub = dynamic_cast<ScreenStub*>(AddSceneStub(scene, root, row.stub, ports));
    ASSERT_TRUE(stub);
    EXPECT_FALSE(stub->Facade());
    if (!row.domainOptional) expected.push_back("error: " + std::string(row.stub) + ": no script domain (the start scene has not run)");
  }
  // Repeated updates and the clearing must add no lines: each stub reports the missing domain
  // once.
  for (int i = 0; i < 3; ++i) scene.Update(0.1f);
  scene.Clear();
  EXPECT_EQ(log.lines, expected);
  // The expected list comes from the same table as the stubs, so a lost row would go unnoticed
  // without this fixed count. Adding or removing a row that needs a domain means changing it.
  EXPECT_EQ(expected.size(), 55u);
  // Login's start step plays its music; the others play theirs only with a facade.
  EXPECT_EQ(music, std::vector<std::string>{"splash.wav"});
}

// A host that knows every type but one.
class HostWithout final : public IScriptHost {
 public:
  explicit HostWithout(std::string missing) : m_missing(std::move(missing)) {}
  ScriptResult<ScriptAssembly> LoadAssembly(std::span<const std::byte>, std::string_view) override {
    return ScriptError{"no"};
  }
  std::vector<std::string> TypeNames(ScriptAssembly) const override { return {}; }
  std::optional<ScriptType> FindType(std::string_view name) const override {
    if (name == m_missing) return std::nullopt;
    // The host's own address serves as a handle that is not null, the same for each name. It only
    // answers that the type exists and must not be used as a real one.
    return ScriptType(this);
  }
  std::optional<ScriptMethod> FindMethod(ScriptType, std::string_view, int) const override { return ScriptMethod(this); }
  bool IsStatic(ScriptMethod) const override { return false; }

 protected:
  // Construction and calls fail with "no", so the failure texts expected below can only come from
  // the type lookups.
  ScriptResult<ScriptObject> DoConstruct(ScriptType, ScriptArgs) override { return ScriptError{"no"}; }
  ScriptResult<ScriptValue> DoInvoke(ScriptMethod, const ScriptObject*, ScriptArgs) override { return ScriptError{"no"}; }
  ScriptResult<ScriptValue> DoInvokeDelegate(const ScriptObject&, ScriptArgs) override { return ScriptError{"no"}; }

 private:
  std::string m_missing;
};

TEST(SceneStubs, RegistrationsRefuseAHostThatLacksWhatTheyStandFor) {
  struct Case {
    const char* missing;
    const char* failure;
  };
  // The first two rows remove a type an adaptor needs, the last two a type a convertor needs. The
  // message names both the entry and the missing type.
  const Case cases[] = {
      {"Ostrelle.Host.Mediator",
       "the mediator adaptor: no type Ostrelle.Host.Mediator in the host assembly or the class library"},
      {"System.IEquatable`1",
       "the equatable adaptor: no type System.IEquatable`1 in the host assembly or the class library"},
      {"Ostrelle.Host.TrackEntry", "the convertor of skeletal animation track-entry callback: no type Ostrelle.Host.TrackEntry"},
      {"Ostrelle.Host.SceneObject", "the convertor of UI action of scene object: no type Ostrelle.Host.SceneObject"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    HostWithout host(c.missing);
    // Refusal is by exception: returning normally is recorded as a failure, and an exception of
    // another type is not caught here and fails the test as well.
    try {
      (void)RegisterScriptHost(host);
      ADD_FAILURE() << "registered";
    } catch (const ScriptFailure& e) {
      EXPECT_EQ(std::string(e.what()), c.failure);
    }
  }
  // The tables as the host states them: eight adaptors, 26 convertors.
  EXPECT_EQ(kCrossBindingAdaptors.size(), 8u);
  EXPECT_EQ(kDelegateConvertors.size(), 26u);
}

}  // namespace
}  // namespace app
