// The scene stubs on the real runtime: every row of the stub table hosts
// its facade of the sample script assembly on a scene node and steps it as
// its row says; "OnRemove" is looked up when the node goes; a stub whose
// facade cannot be made stays idle after one line.

#include <gtest/gtest.h>

#include "BindFixture.h"
#include "app/script/stubs/SceneStubs.h"
#include "app/script/stubs/ScreenStub.h"

namespace app {
namespace {

using namespace app::testing;

// Writes where the scene's update passes are into the recorder, so a
// stub's step shows whether it ran in the ordinary pass or after it.
class PassMarker final : public view::Component {
 public:
  explicit PassMarker(Recorder& r) : m_r(r) {}

 protected:
  void OnUpdate(float) override { m_r.add("pass ", "update"); }
  void OnLateUpdate(float) override { m_r.add("pass ", "late"); }

 private:
  Recorder& m_r;
};

// The real host, with every method lookup by name counted.
class CountingHost final : public IScriptHost {
 public:
  explicit CountingHost(std::shared_ptr<IScriptHost> inner) : m_inner(std::move(inner)) {}
  mutable std::map<std::string, int, std::less<>> lookups;

  ScriptResult<ScriptAssembly> LoadAssembly(std::span<const std::byte> image, std::string_view name) override {
    return m_inner->LoadAssembly(image, name);
  }
  std::vector<std::string> TypeNames(ScriptAssembly a) const override { return m_inner->TypeNames(a); }
  std::optional<ScriptType> FindType(std::string_view name) const override { return m_inner->FindType(name); }
  std::optional<ScriptMethod> FindMethod(ScriptType type, std::string_view name, int count) const override {
    ++lookups[std::string(name)];
    return m_inner->FindMethod(type, name, count);
  }
  bool IsStatic(ScriptMethod m) const override { return m_inner->IsStatic(m); }
  std::optional<ScriptType> TypeOf(const ScriptObject& o) const override { return m_inner->TypeOf(o); }
  std::string TypeName(ScriptType t) const override { return m_inner->TypeName(t); }
  bool IsAssignable(ScriptType b, ScriptType t) const override { return m_inner->IsAssignable(b, t); }

 protected:
  ScriptResult<ScriptObject> DoConstruct(ScriptType type, ScriptArgs args) override {
    return m_inner->Construct(type, args);
  }
  ScriptResult<ScriptValue> DoInvoke(ScriptMethod method, const ScriptObject* self, ScriptArgs args) override {
    return m_inner->Invoke(method, self, args);
  }
  ScriptResult<ScriptValue> DoInvokeDelegate(const ScriptObject& callable, ScriptArgs args) override {
    return m_inner->InvokeDelegate(callable, args);
  }

 private:
  std::shared_ptr<IScriptHost> m_inner;
};

class Stubs : public BindFixture {
 protected:
  void SetUp() override {
    BindFixture::SetUp();
    loadOrFail(*host, kPackagedHotfix / "HotFix_Common.dll", "hotfix/HotFix_Common.dll");
    counting = std::make_shared<CountingHost>(host);
    ports.domain = [this] { return counting; };
    ports.playMusic = [this](std::string_view music) { recorder.add("music ", music); };
  }

  std::shared_ptr<CountingHost> counting;
  StubPorts ports;
};

// "MainFacade" of "HotFix_View.MainFacade".
std::string shortName(std::string_view facade) { return std::string(facade.substr(facade.find('.') + 1)); }

TEST_F(Stubs, EveryRowHostsItsFacadeAndStepsItAsTheRowSays) {
  ASSERT_EQ(ScreenStubRows().size(), 56u);
  constexpr int kFrames = 3;
  for (const ScreenStubRow& row : ScreenStubRows()) {
    SCOPED_TRACE(std::string(row.stub));
    recorder.events.clear();
    counting->lookups.clear();
    const view::NodeHandle root = scene.Create("UIRoot");
    scene.Add<PassMarker>(scene.Create("Marker"), recorder);
    ASSERT_TRUE(AddSceneStub(scene, root, row.stub, ports));
    const std::string name = shortName(row.facade);
    EXPECT_EQ(recorder.with("script: " + name + " constructed").size(), 1u);
    for (int i = 0; i < kFrames; ++i) frame();
    EXPECT_EQ(counting->lookups["OnRemove"], 0) << "looked up before the node went";
    scene.Destroy(root);
    scene.Destroy(scene.Find("Marker"));
    frame();
    EXPECT_EQ(counting->lookups["OnRemove"], 1);

    // What the frames wrote, the marker's passes around the facade's steps.
    std::vector<std::string> frames;
    for (const auto& e : recorder.events)
      if (e.starts_with("pass ") || e.starts_with("script: " + name + ".OnUpdate")) frames.push_back(e);
    std::vector<std::string> expected;
    for (int i = 1; i <= kFrames; ++i) {
      const std::string step = "script: " + name + ".OnUpdate " + std::to_string(i);
      if (row.hook == StubHook::EveryFrame) expected.push_back(step);
      expected.push_back("pass update");
      if (row.hook == StubHook::AfterEveryFrame) expected.push_back(step);
      expected.push_back("pass late");
    }
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(recorder.with("script: " + name + ".OnRemove").size(), 1u);

    std::vector<std::string> music;
    if (!row.music.empty()) music.push_back("music " + std::string(row.music));
    if (!row.startMusic.empty()) music.push_back("music " + std::string(row.startMusic));
    EXPECT_EQ(recorder.with("music "), music);
    EXPECT_TRUE(recorder.with("error:").empty()) << recorder.dump();
  }
  EXPECT_EQ(scene.NodeCount(), 0u);
}

TEST_F(Stubs, AFacadeThatCannotBeMadeLeavesTheStubIdleAfterOneLine) {
  struct Case {
    ScreenStubRow row;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {{"MissingUI", "BindProbe.MissingFacade", StubHook::EveryFrame, "main.wav", "", false},
       {"error: MissingUI: BindProbe.MissingFacade: no such type in the loaded script assemblies"}},
      {{"ThrowingUI", "BindProbe.ThrowingFacade", StubHook::AfterEveryFrame, "main.wav", "", false},
       {"error: ThrowingUI: BindProbe.ThrowingFacade: System.InvalidOperationException: facade refused"}},
      // Made, but not stepped: no OnUpdate for a stepped row (said once).
      {{"BareUI", "BindProbe.BareFacade", StubHook::EveryFrame, "", "", false},
       {"error: BareUI: BindProbe.BareFacade has no OnUpdate(): the facade is not stepped"}},
      // A failing step is said once and the repeats counted; a failing
      // OnRemove is said.
      {{"FailingUI", "BindProbe.FailingStepFacade", StubHook::EveryFrame, "", "", false},
       {"error: BindProbe.FailingStepFacade.OnUpdate: System.InvalidOperationException: step refused",
        "error: BindProbe.FailingStepFacade.OnUpdate failed 3 more times",
        "error: BindProbe.FailingStepFacade.OnRemove: System.InvalidOperationException: removal refused"}},
      // Without OnRemove when the node goes: nothing to tell, no error.
      {{"QuietUI", "BindProbe.QuietFacade", StubHook::None, "", "", false}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row.stub));
    recorder.events.clear();
    const view::NodeHandle root = scene.Create("UIRoot");
    auto* stub = scene.Add<ScreenStub>(root, c.row, ports);
    stub->Create();
    for (int i = 0; i < 4; ++i) frame();
    scene.Destroy(root);
    frame();
    EXPECT_EQ(recorder.with("error:"), c.errors) << recorder.dump();
    // Music plays only once a facade is made.
    EXPECT_TRUE(recorder.with("music").empty());
  }
  EXPECT_EQ(recorder.with("log: QuietUI:"),
            std::vector<std::string>{"log: QuietUI: BindProbe.QuietFacade has no OnRemove(): nothing to tell"});
}

TEST_F(Stubs, EachOpeningMakesANewFacadeAndLoginWithoutADomainStaysQuiet) {
  for (int i = 0; i < 2; ++i) {
    const view::NodeHandle root = scene.Create("UIRoot");
    ASSERT_TRUE(AddSceneStub(scene, root, "MainUI", ports));
    frame();
    scene.Destroy(root);
    frame();
  }
  EXPECT_EQ(recorder.count("script: MainFacade constructed"), 2u);
  EXPECT_EQ(recorder.with("script: MainFacade.OnUpdate"),
            (std::vector<std::string>{"script: MainFacade.OnUpdate 1", "script: MainFacade.OnUpdate 1"}));

  recorder.events.clear();
  StubPorts none = ports;
  none.domain = [] { return std::shared_ptr<IScriptHost>(); };
  for (const char* stub : {"LoginUI", "MainUI"}) {
    const view::NodeHandle root = scene.Create(stub);
    ASSERT_TRUE(AddSceneStub(scene, root, stub, none));
    frame();
    scene.Destroy(root);
    frame();
  }
  // Login still plays its music in its start step.
  EXPECT_EQ(recorder.with("music "), std::vector<std::string>{"music splash.wav"});
  EXPECT_EQ(recorder.with("error:"),
            std::vector<std::string>{"error: MainUI: no script domain (the start scene has not run)"});
  EXPECT_TRUE(recorder.with("script:").empty());
}

}  // namespace
}  // namespace app
