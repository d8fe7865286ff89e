// The start scene on the real runtime, with the packaged and downloaded
// files on disk: start-up's log, the per-frame steps, the failure rows, and
// which copy of the script assembly is loaded.

#include <gtest/gtest.h>

#include "Runtime.h"
#include "StartRecorder.h"
#include "app/script/start/StartAppUI.h"
#include "app/update/AssetbundleLoader.h"
#include "app/update/Md5.h"
#include "app/update/VersionMgr.h"

namespace app {
namespace {

using namespace app::testing;

// A packaged folder and a download folder of the case's own; the script
// assembly packaged is the sample unless the case picks another.
class StartUp : public ::testing::Test {
 protected:
  // Only the host assembly is put in place here. HotFix_Common.dll is left to the case, and the
  // missing-file case relies on its absence.
  void SetUp() override {
    m_root = fs::temp_directory_path() / ("ostrelle_startup_" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left; copy_file throws when
    // its target already exists.
    fs::remove_all(m_root);
    fs::create_directories(packaged() / "hotfix");
    // Made ahead, since neither copy_file nor an output stream creates folders.
    fs::create_directories(download() / "hotfix");
    fs::copy_file(kPackagedHotfix / "Ostrelle.Host.dll", packaged() / "hotfix" / "Ostrelle.Host.dll");
    AssetbundleLoader::packagedRoot = packaged().string();
    DownloadConfig::downLoadPath = download().string();
  }
  void TearDown() override {
    // The version list is kept in a static instance, so it is dropped together with the files it
    // was read from.
    VersionMgr::instance.reset();
    fs::remove_all(m_root);
  }

  fs::path packaged() const { return m_root / "packaged"; }
  fs::path download() const { return m_root / "download"; }
  std::string packagedDll() const { return (packaged() / "hotfix" / "HotFix_Common.dll").string(); }
  std::string downloadedDll() const { return (download() / "hotfix" / "HotFix_Common.dll").string(); }

  // Overwriting is allowed, so a case may package a second assembly over the first.
  void package(const fs::path& dll) { fs::copy_file(dll, packagedDll(), fs::copy_options::overwrite_existing); }
  void packageBytes(const std::vector<std::byte>& bytes) {
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before start-up reads it.
    std::ofstream(packagedDll(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         static_cast<std::streamsize>(bytes.size()));
  }
  // Writes a list with one entry, path, MD5 and version, then a closing line, behind a UTF-8 byte
  // order mark. The hex escape ends at the "h" of hotfix because that is no hex digit; a path
  // starting with a to f would be swallowed by it.
  void listDownloaded(const std::string& md5) {
    std::ofstream(download() / "VersionFile.txt", std::ios::binary)
        << "\xEF\xBB\xBFhotfix/HotFix_Common.dll," << md5 << ",240701.1\n240701.1";
  }

  std::unique_ptr<StartAppUI> makeStart() {
    // No StartAppProcess is passed, unlike in the StartSequence fixture, so the component falls
    // back on its default. That state outlives a component, as the second start scene's single
    // registration shows.
    StartAppPorts ports{recorder, files, recorder, recorder, recorder,
                        [this]() -> ScriptResult<std::shared_ptr<IScriptHost>> {
                          // The runtime is given the packaged folder even in cases that load a
                          // downloaded script assembly.
                          auto host = MonoScriptHost::Start({packaged() / "hotfix", recorder.scriptServices()});
                          if (!host) return ScriptError{host.error()};
                          return std::shared_ptr<IScriptHost>(std::move(host).value());
                        },
                        [this](IScriptHost&) { ++registrations; }};
    return std::make_unique<StartAppUI>(std::move(ports));
  }
  // Start-up, then the frames, counted as the client counts them.
  std::unique_ptr<StartAppUI> run(int frames) {
    auto ui = makeStart();
    ui->Awake();
    for (int i = 0; i < frames; ++i) {
      // Counted up before Update, so scripts see frame 1 in the first step.
      ++recorder.frame;
      ui->Update();
    }
    // Handing the component back keeps it alive for the caller's checks; a caller that ignores the
    // result destroys it at once.
    return ui;
  }
  // Finds the first event with exactly this text. A missing one fails the test but does not stop
  // it: the answer is then the size of the list, one past the last event.
  std::size_t position(std::string_view event) const {
    auto it = std::find(recorder.events.begin(), recorder.events.end(), event);
    EXPECT_NE(it, recorder.events.end()) << event << "\n" << recorder.dump();
    return static_cast<std::size_t>(it - recorder.events.begin());
  }
  std::vector<std::string> errors() const {
    // Client errors first, then engine errors, so their order across the two logs is lost.
    auto found = recorder.with("error: ");
    for (auto& e : recorder.with("engine error: ")) found.push_back(e);
    return found;
  }

  Recorder recorder;
  LocalFileRequests files;
  int registrations = 0;

 private:
  fs::path m_root;
};

TEST_F(StartUp, ThirtyFramesStepTheStartFacadeThirtyTimes) {
  package(kPackagedHotfix / "HotFix_Common.dll");
  auto ui = run(30);
  EXPECT_EQ(ui->loadState(), StartAppUI::LoadState::Running);
  EXPECT_EQ(errors(), std::vector<std::string>{}) << recorder.dump();
  EXPECT_EQ(recorder.count("script: StartAppFacade constructed"), 1u);
  const auto steps = recorder.with("script: StartAppFacade.OnUpdate ");
  ASSERT_EQ(steps.size(), 30u);
  EXPECT_EQ(steps.front(), "script: StartAppFacade.OnUpdate 1");
  EXPECT_EQ(steps.back(), "script: StartAppFacade.OnUpdate 30");
  // The sequence's order, the read of the assembly done at once.
  const std::size_t order[] = {
      position("canvas 1"),
      position("log: hotfix1: " + packagedDll()),
      position("engine: url: " + packagedDll()),
      position("log: LoadAssembly successed!"),
      position("script: StartAppFacade constructed"),
      position("object SDKManager"),
      position("script: SDKManagerFacade constructed"),
      position("shaders SV_20240404 after the dispatcher"),
      position("quality 2"),
      position("manifest step 1"),
      position("script: StartAppFacade.OnUpdate 1"),
  };
  // The local read is done within Awake, so the facade exists before the shaders are warmed up.
  // With the two-frame read in StartSequence the shaders come first.
  EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order))) << recorder.dump();
  EXPECT_EQ(registrations, 1);
}

TEST_F(StartUp, ASecondStartSceneRegistersOnceAndMakesASecondFacade) {
  package(kPackagedHotfix / "HotFix_Common.dll");
  // The result is dropped, so the first component is gone before the second start scene begins.
  run(3);
  run(2);
  EXPECT_EQ(registrations, 1);
  EXPECT_EQ(recorder.count("script: StartAppFacade constructed"), 2u);
  EXPECT_EQ(recorder.count("script: SDKManagerFacade constructed"), 2u);
  // The second facade counts its own steps.
  EXPECT_EQ(recorder.with("script: StartAppFacade.OnUpdate "),
            (std::vector<std::string>{"script: StartAppFacade.OnUpdate 1", "script: StartAppFacade.OnUpdate 2",
                                      "script: StartAppFacade.OnUpdate 3", "script: StartAppFacade.OnUpdate 1",
                                      "script: StartAppFacade.OnUpdate 2"}));
  EXPECT_EQ(errors(), std::vector<std::string>{}) << recorder.dump();
}

struct FailureRow {
  const char* name;
  // The packaged assembly: a variant's folder, or the sample cut to this many bytes.
  const char* variant;
  // 0 means that variant is used. Any other number cuts the sample, and variant may then be null
  // because it is not read.
  std::size_t keepBytes;
  const char* message;
};

void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }

class StartUpFailure : public StartUp, public ::testing::WithParamInterface<FailureRow> {};

// The error list is compared whole after ten frames, so a line repeated in a later frame would
// fail the row.
TEST_P(StartUpFailure, IsLoggedOnceAndLaterFramesAreIdle) {
  const FailureRow& row = GetParam();
  if (row.keepBytes) {
    auto bytes = readBytes(kPackagedHotfix / "HotFix_Common.dll");
    // Cuts the tail off. The count has to stay below the sample's size, as resize would otherwise
    // pad the file with zeros.
    bytes.resize(row.keepBytes);
    packageBytes(bytes);
  } else {
    package(kTestAssemblies / row.variant / "HotFix_Common.dll");
  }
  auto ui = run(10);
  EXPECT_EQ(errors(), std::vector<std::string>{std::string("error: LoadAssembly exception: ") + row.message})
      << recorder.dump();
  EXPECT_EQ(ui->loadState(), StartAppUI::LoadState::Failed);
  EXPECT_EQ(recorder.count("script: StartAppFacade.OnUpdate"), 0u);
  EXPECT_EQ(recorder.count("object SDKManager"), 0u);
  // The runtime was created before the assembly was loaded, so it is still there after the
  // failure.
  EXPECT_TRUE(StartAppUI::appdomain());
}

// The two cut lengths fail at different depths: 2000 bytes leave the headers readable but a
// section runs past the end, while 40 are fewer than the 64 of a DOS header.
INSTANTIATE_TEST_SUITE_P(
    Rows, StartUpFailure,
    ::testing::Values(
        FailureRow{"MissingStartFacade", "no_start_facade", 0,
                   "HotFix_View.StartAppFacade: no such type in the loaded script assemblies"},
        FailureRow{"TruncatedAssembly", nullptr, 2000,
                   "File does not contain a valid CIL image (section 1 runs past the end of the data)"},
        FailureRow{"NotAnAssembly", nullptr, 40, "File does not contain a valid CIL image (no DOS header)"},
        FailureRow{"ThrowingConstructor", "throwing_constructor", 0,
                   "System.InvalidOperationException: start facade refused"},
        FailureRow{"MissingReference", "missing_reference", 0,
                   "HotFix_Common.dll: reference 'Missing.Lib' is in neither the packaged folder nor the runtime's "
                   "class library"},
        FailureRow{"StaleHostAssembly", "stale_host", 0,
                   "HotFix_View.StartAppFacade: no such type in the loaded script assemblies"}),
    [](const ::testing::TestParamInfo<FailureRow>& info) { return std::string(info.param.name); });

// Packages no assembly. The read fails, so the request's own text goes to the engine log and there
// is no "LoadAssembly exception" line.
TEST_F(StartUp, AMissingAssemblyFileIsTheRequestsError) {
  auto ui = run(5);
  EXPECT_EQ(errors(),
            std::vector<std::string>{"engine error: " + packagedDll() + ": cannot read (No such file or directory)"});
  EXPECT_EQ(ui->loadState(), StartAppUI::LoadState::Failed);
  // The domain was made, nothing registered.
  EXPECT_TRUE(StartAppUI::appdomain());
  EXPECT_EQ(registrations, 0);
}

TEST_F(StartUp, AFailingStepIsLoggedOnceAndTheRepeatsCounted) {
  package(kTestAssemblies / "update_throws" / "HotFix_Common.dll");
  // The component is still alive when the errors are read, so the line with the count of repeats
  // was written during the frames and not on destruction.
  auto ui = run(30);
  EXPECT_EQ(errors(), (std::vector<std::string>{
                          "engine error: HotFix_View.StartAppFacade.OnUpdate: System.InvalidOperationException: step 1 "
                          "failed",
                          "engine error: HotFix_View.StartAppFacade.OnUpdate failed 18 more times"}))
      << recorder.dump();
  // The 11 steps recorded and the 19 that failed, one logged in full and 18 counted, add up to the
  // 30 frames.
  EXPECT_EQ(recorder.count("script: StartAppFacade.OnUpdate "), 11u);
}

TEST_F(StartUp, AMissingStepIsLoggedOnce) {
  package(kTestAssemblies / "no_update" / "HotFix_Common.dll");
  auto ui = run(30);
  // Neither gap counts as a failed start: without OnUpdate or the SDK facade the component still
  // reaches Running and logs one line for each.
  EXPECT_EQ(ui->loadState(), StartAppUI::LoadState::Running);
  EXPECT_EQ(errors(), (std::vector<std::string>{
                          "engine error: HotFix_View.StartAppFacade has no OnUpdate(): the start facade is not stepped",
                          "engine error: HotFix_View.SDKManagerFacade: no such type; the channel SDK bridge stays idle"}))
      << recorder.dump();
}

struct CopyRow {
  const char* name;
  bool downloaded;  // a copy in the download folder
  const char* md5;  // the version list's entry: "right", "wrong" or none (not listed)
  // The first line the scripts log, without its prefix. The downloaded assembly words it
  // differently, which tells the two copies apart.
  const char* loaded;
  const char* fallback;  // the fallback line's reason, if any
};

void PrintTo(const CopyRow& row, std::ostream* os) { *os << row.name; }

class StartUpCopy : public StartUp, public ::testing::WithParamInterface<CopyRow> {};

TEST_P(StartUpCopy, ADownloadedCopyIsLoadedOnlyWithTheListedMd5) {
  const CopyRow& row = GetParam();
  package(kPackagedHotfix / "HotFix_Common.dll");
  const fs::path copy = kTestAssemblies / "downloaded" / "HotFix_Common.dll";
  if (row.downloaded) fs::copy_file(copy, downloadedDll());
  // The wrong entry is 32 zeros, the length of a real MD5 in hex, so it fails on its value and not
  // its form. "right" is computed from the source file, so it also works in the row where nothing
  // was copied. A null md5 writes no list at all.
  if (row.md5) listDownloaded(std::string(row.md5) == "right" ? Md5Hex(readBytes(copy)) : std::string(32, '0'));
  auto ui = run(2);
  const std::string requested = row.md5 ? "file://" + downloadedDll() : packagedDll();
  EXPECT_EQ(recorder.with("log: hotfix1: "), std::vector<std::string>{"log: hotfix1: " + requested});
  EXPECT_EQ(recorder.with("script: ").front(), std::string("script: ") + row.loaded) << recorder.dump();
  std::vector<std::string> expectedErrors;
  if (row.fallback)
    expectedErrors.push_back(std::string("error: hotfix/HotFix_Common.dll: the downloaded copy ") + row.fallback +
                             "; loading the packaged copy " + packagedDll());
  // A fallback costs exactly one error line and start-up still reaches Running; rows without a
  // reason expect no errors.
  EXPECT_EQ(errors(), expectedErrors) << recorder.dump();
  EXPECT_EQ(ui->loadState(), StartAppUI::LoadState::Running);
}

// The list decides, not the folder: a file that is present but not listed is passed over without
// an error, while a listed one that is absent or differs is reported and replaced by the packaged
// copy.
INSTANTIATE_TEST_SUITE_P(
    Rows, StartUpCopy,
    ::testing::Values(
        CopyRow{"ListedWithItsMd5", true, "right", "downloaded StartAppFacade constructed", nullptr},
        CopyRow{"ListedWithAnotherMd5", true, "wrong", "StartAppFacade constructed",
                "does not have the version list's MD5"},
        CopyRow{"ListedButAbsent", false, "right", "StartAppFacade constructed", "cannot be read"},
        CopyRow{"PresentButNotListed", true, nullptr, "StartAppFacade constructed", nullptr}),
    [](const ::testing::TestParamInfo<CopyRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
