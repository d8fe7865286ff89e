// The start-up sequence against a recording script runtime: its order, the
// frames a slow read takes, the once-per-process parts, and the failures
// that need no real runtime to show.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>

#include "StartRecorder.h"
#include "app/script/start/StartAppUI.h"
#include "app/update/AssetbundleLoader.h"
#include "app/update/VersionMgr.h"

namespace app {
namespace {

using testing::Recorder;

// A runtime with a fixed set of types whose constructors and methods
// record themselves. It counts the object handles it hands out and gets
// back.
class FakeScriptHost final : public IScriptHost {
 public:
  // Methods are pairs of name and argument count. A constructorError that is not empty makes
  // construction fail with that text.
  struct Type {
    std::string name;
    std::vector<std::pair<std::string, int>> methods;
    std::string constructorError;
  };

  explicit FakeScriptHost(Recorder& r) : m_r(r) {}

  void add(Type type) { m_types.push_back(std::move(type)); }
  // The name must have been added before: the search result is dereferenced without a test. The
  // reference lets a failure row change a type already in the host.
  Type& type(std::string_view name) {
    return *std::find_if(m_types.begin(), m_types.end(), [&](const Type& t) { return t.name == name; });
  }
  int liveHandles() const { return m_handles->live; }

  ScriptResult<ScriptAssembly> LoadAssembly(std::span<const std::byte> image, std::string_view name) override {
    // The size comes from the file double, which hands out 64 bytes, hence "64 bytes" in the
    // expected list.
    m_r.add("load ", std::string(name) + " " + std::to_string(image.size()) + " bytes");
    return ScriptAssembly(this);
  }
  std::vector<std::string> TypeNames(ScriptAssembly) const override { return {}; }
  std::optional<ScriptType> FindType(std::string_view fullName) const override {
    // The handle carries the address of the Type itself; FindMethod and DoConstruct cast it back.
    for (const Type& t : m_types)
      if (t.name == fullName) return ScriptType(&t);
    return std::nullopt;
  }
  std::optional<ScriptMethod> FindMethod(ScriptType type, std::string_view name, int count) const override {
    // Name and argument count must both match: OnUpdate with 0 arguments is found, with 1 it is
    // not.
    for (const auto& m : static_cast<const Type*>(type.id())->methods)
      if (m.first == name && m.second == count) return ScriptMethod(&m);
    return std::nullopt;
  }
  bool IsStatic(ScriptMethod) const override { return false; }

 protected:
  ScriptResult<ScriptObject> DoConstruct(ScriptType type, ScriptArgs) override {
    const Type& t = *static_cast<const Type*>(type.id());
    // Fails before anything is recorded or counted, so a broken constructor leaves neither a "new"
    // line nor a live handle.
    if (!t.constructorError.empty()) return ScriptError{t.constructorError};
    // Wrapper objects for scene objects are left out of the events but still counted below, so the
    // handle test covers them too.
    if (t.name != kSceneObjectType) m_r.add("new ", t.name);
    ++m_handles->live;
    // Handle numbers start at 1; 0 is not handed out.
    return ScriptObject(m_handles, ++m_lastHandle);
  }
  ScriptResult<ScriptValue> DoInvoke(ScriptMethod method, const ScriptObject*, ScriptArgs) override {
    // Just the method's name is recorded, not the object or the arguments.
    m_r.add("call ", static_cast<const std::pair<std::string, int>*>(method.id())->first);
    return ScriptValue{};
  }
  ScriptResult<ScriptValue> DoInvokeDelegate(const ScriptObject&, ScriptArgs) override { return ScriptValue{}; }

 private:
  // The counter goes up in DoConstruct and down here, whichever handle number is released. A
  // balance of zero therefore means as many were given back as were handed out.
  struct Handles final : ScriptHandles {
    void Release(std::uint32_t) noexcept override { --live; }
    int live = 0;
  };
  Recorder& m_r;
  // A deque, because script types and methods hold addresses into it: push_back leaves existing
  // elements where they are, while a growing vector would move them.
  std::deque<Type> m_types;
  std::shared_ptr<Handles> m_handles = std::make_shared<Handles>();
  std::uint32_t m_lastHandle = 0;
};

// File reads that take a given number of frames, or fail.
class SlowFiles final : public FileRequests {
 public:
  int frames = 0;
  std::string error;

  // The url is not checked, and frames and error are copied into the request, so changing them
  // later affects just the requests opened after that.
  std::unique_ptr<FileRequest> Open(const std::string& url) override {
    class Request final : public FileRequest {
     public:
      Request(std::string url, int frames, std::string error)
          : m_url(std::move(url)), m_frames(frames), m_error(std::move(error)) {}
      const std::string& url() const override { return m_url; }
      // Each poll is one frame's test.
      bool isDone() const override { return m_polls++ >= m_frames; }
      const std::string& error() const override { return m_error; }
      // The content is 64 zero bytes; the fake host looks at the size alone.
      std::vector<std::byte> TakeBytes() override { return std::vector<std::byte>(64); }

     private:
      std::string m_url;
      int m_frames;
      std::string m_error;
      // Mutable because isDone() is const but counts its calls. With m_frames at 2 the first two
      // polls answer false and the third true; with 0 the first poll is already done.
      mutable int m_polls = 0;
    };
    return std::make_unique<Request>(url, frames, error);
  }
};

// The members are public because the failure rows change them through plain functions outside the
// class.
class StartSequence : public ::testing::Test {
 public:
  void SetUp() override {
    // These roots are static and shared by the process. The packaged one turns up in the expected
    // urls; the download folder does not exist, so no downloaded copy can take its place.
    AssetbundleLoader::packagedRoot = "/packaged";
    DownloadConfig::downLoadPath = "/nonexistent-download-folder";
    host->add({std::string(kSceneObjectType), {}, {}});
    host->add({"HotFix_View.StartAppFacade", {{"OnUpdate", 0}}, {}});
    host->add({"HotFix_View.SDKManagerFacade", {}, {}});
  }
  // Drops the version list held by the singleton, so that the next case does not see this one's.
  void TearDown() override { VersionMgr::instance.reset(); }

  std::unique_ptr<StartAppUI> makeStart() {
    // One recorder fills four of the five port references. The two functions read domainError and
    // registrationError when start-up calls them, so a row can set these up to that moment.
    StartAppPorts ports{recorder, files, recorder, recorder, recorder,
                        [this]() -> ScriptResult<std::shared_ptr<IScriptHost>> {
                          recorder.add("domain created", "");
                          if (!domainError.empty()) return ScriptError{domainError};
                          return std::shared_ptr<IScriptHost>(host);
                        },
                        [this](IScriptHost&) {
                          recorder.add("registrations", "");
                          if (!registrationError.empty()) throw std::runtime_error(registrationError);
                        }};
    // The once-per-process state belongs to the fixture: a new case begins like a fresh process,
    // while two start scenes within one case share it.
    return std::make_unique<StartAppUI>(std::move(ports), process);
  }
  void frames(StartAppUI& ui, int count) {
    for (int i = 0; i < count; ++i) {
      // Written before Update, so what follows the marker up to the next one happened in that
      // frame.
      recorder.add("frame", "");
      ui.Update();
    }
  }

  // Declared first and so destroyed last, since the host keeps a reference to it.
  Recorder recorder;
  SlowFiles files;
  std::shared_ptr<FakeScriptHost> host = std::make_shared<FakeScriptHost>(recorder);
  StartAppProcess process;
  std::string domainError;
  std::string registrationError;
};

TEST_F(StartSequence, RunsItsStepsInOrderAndStepsTheFacadeOnceLoaded) {
  // Awake makes the first poll and each Update one more, so the third poll, in the second frame,
  // finds the read done.
  files.frames = 2;
  auto ui = makeStart();
  ui->Awake();
  frames(*ui, 4);
  const std::vector<std::string> expected = {
      "canvas 1",
      "domain created",
      "log: hotfix1: /packaged/hotfix/HotFix_Common.dll",
      "engine: url: /packaged/hotfix/HotFix_Common.dll",
      "shaders SV_20240404 after the dispatcher",
      "quality 2",
      "manifest step 1",
      // The read takes two frames; the manifest goes on beside it.
      "frame",
      "manifest step 2",
      "frame",
      "load hotfix/HotFix_Common.dll 64 bytes",
      "log: LoadAssembly successed!",
      "registrations",
      "new HotFix_View.StartAppFacade",
      "object SDKManager",
      "component on 101",
      "new HotFix_View.SDKManagerFacade",
      "manifest step 3",
      "frame",
      "call OnUpdate",
      "frame",
      "call OnUpdate",
  };
  // The whole list is compared, so an extra event fails as much as a missing one. The facade is
  // loaded in frame 2 and first stepped in frame 3, and the manifest takes no fourth step.
  EXPECT_EQ(recorder.events, expected) << recorder.dump();
  EXPECT_EQ(ui->loadState(), StartAppUI::LoadState::Running);
}

TEST_F(StartSequence, ASecondStartSceneReusesTheDomainAndRegistersOnce) {
  // Each pass destroys its component at the end of the body; what the second pass reuses lives in
  // process.
  for (int scene = 0; scene < 2; ++scene) {
    auto ui = makeStart();
    ui->Awake();
    frames(*ui, 2);
  }
  EXPECT_EQ(recorder.count("domain created"), 1u);
  EXPECT_EQ(recorder.count("registrations"), 1u);
  EXPECT_EQ(recorder.count("new HotFix_View.StartAppFacade"), 2u);
  EXPECT_EQ(recorder.count("object SDKManager"), 2u);
  // With no read delay loading ends within Awake, so both frames step the facade: two scenes of
  // two frames make 4 calls.
  EXPECT_EQ(recorder.count("call OnUpdate"), 4u);
  EXPECT_TRUE(process.bInited);
}

// One way for start-up to fail: spoil changes the fixture before the component is made, and logged
// is the full list of error lines to expect.
struct FailureCase {
  const char* what;
  std::function<void(StartSequence&)> spoil;
  std::vector<std::string> logged;
  // The expected bInited. It is true for RegistrationFails as well: the flag is set even though
  // the registration function threw.
  bool registered;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

class StartFailure : public StartSequence, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartFailure, IsLoggedAndLeavesTheComponentIdle) {
  const FailureCase& c = GetParam();
  c.spoil(*this);
  auto ui = makeStart();
  ui->Awake();
  frames(*ui, 3);
  std::vector<std::string> errors = recorder.with("error: ");
  // Client errors come first and engine errors after them, so the comparison does not check the
  // order between the two logs.
  for (const auto& e : recorder.with("engine error: ")) errors.push_back(e);
  EXPECT_EQ(errors, c.logged) << recorder.dump();
  EXPECT_EQ(ui->loadState(), StartAppUI::LoadState::Failed);
  EXPECT_EQ(recorder.count("call "), 0u);
  // The SDK object is made after the facade, so a failure in the facade's constructor or before it
  // leaves none.
  EXPECT_EQ(recorder.count("object SDKManager"), 0u);
  EXPECT_EQ(process.bInited, c.registered);
}

// The what text becomes part of the test's name, so it has to be unique and free of spaces.
// NoRuntime expects two lines: the domain's own error, then the load that finds no domain.
INSTANTIATE_TEST_SUITE_P(
    Rows, StartFailure,
    ::testing::Values(
        FailureCase{"UnreadableFile",
                    [](StartSequence& t) { t.files.error = "/packaged/hotfix/HotFix_Common.dll: cannot read"; },
                    {"engine error: /packaged/hotfix/HotFix_Common.dll: cannot read"},
                    false},
        FailureCase{"RegistrationFails", [](StartSequence& t) { t.registrationError = "adaptor refused"; },
                    {"error: LoadAssembly exception: adaptor refused"}, true},
        FailureCase{"NoRuntime",
                    [](StartSequence& t) { t.domainError = "the script runtime's class library is missing"; },
                    {"error: script runtime: the script runtime's class library is missing",
                     "error: LoadAssembly exception: no script domain"},
                    false},
        FailureCase{"ConstructorFails",
                    [](StartSequence& t) { t.host->type("HotFix_View.StartAppFacade").constructorError = "ctor broke"; },
                    {"error: LoadAssembly exception: ctor broke"}, true}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.what); });

TEST_F(StartSequence, TheComponentGivesBackEveryObjectItHeld) {
  {
    auto ui = makeStart();
    ui->Awake();
    frames(*ui, 2);
    // Proves that handles were counted at all; otherwise the zero below would pass without testing
    // anything.
    EXPECT_GT(host->liveHandles(), 0);
    // The recorder owns the scene's components, so they are dropped here, and the start component
    // goes at the closing brace. The fixture keeps the host alive to read the count.
    recorder.components.clear();
  }
  EXPECT_EQ(host->liveHandles(), 0);
}

}  // namespace
}  // namespace app
