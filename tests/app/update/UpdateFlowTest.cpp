// The version check and resource update against a real HTTPS server on
// 127.0.0.1 (https_server.py), which trusts only a certificate authority
// made for the test. Data folders are temporary; every fetch is bounded by
// short test timeouts and waits.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/routine/RoutineManager.h"
#include "app/update/AssetbundleLoader.h"
#include "app/update/Md5.h"
#include "app/update/VersionMgr.h"
#include "battle/ports/VersionConfig.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/update/HttpsServer.h"
#include "tests/app/update/TestPki.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using apptest::FileText;
using HotFix_Common::VersionConfig;
using updatetest::HttpsServer;

// The client starts each test at kOld and the server usually offers kNew, which is higher because
// 240701 is above 240620. Swapping them would turn the updates into rollbacks.
constexpr char kApp[] = "0.1.0";
constexpr char kOld[] = "240620.2";
constexpr char kNew[] = "240701.1";
constexpr char kDll[] = "hotfix/HotFix_Common.dll";

std::string md5(const std::string& text) { return Md5Hex(std::as_bytes(std::span(text.data(), text.size()))); }

// `called` tells a check that answered with failure from one that did not answer in time.
struct Answer {
  bool called = false;
  bool success = false;
  bool hotfix = false;
};

// Each test gets a work folder with "data" (the client's downloads), "served" (what the server
// hands out), "pki" and "server". A test fills "served" and perhaps "data", calls check(), and
// then compares the answer, the server's request log and the files in "data".
class UpdateFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here leaves out the test body but TearDown still runs; m_work is still empty then,
    // which is how TearDown notices.
    if (std::string_view(OSTRELLE_PYTHON).empty()) GTEST_SKIP() << "no python3 for the test server";
    m_savedApp = VersionConfig::app_version;
    m_savedRes = VersionConfig::res_version;
    VersionConfig::app_version = kApp;
    VersionConfig::res_version = kOld;
    m_work = fs::temp_directory_path() /
             ("ostrelle_update_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_work);
    m_data = m_work / "data";
    m_served = m_work / "served";
    fs::create_directories(m_data);
    fs::create_directories(m_served);
    m_pki = updatetest::MakeTestPki(m_work / "pki");
    DownloadConfig::downLoadPath = m_data.string();
    UpdateSettings& settings = DownloadConfig::update;
    // The settings are static, so each test begins from the defaults before the short limits are
    // put in.
    settings = UpdateSettings{};
    // The client trusts the test's own authority, not the second one in m_pki.
    settings.http.caFile = m_pki.ca.string();
    settings.http.connectTimeoutSeconds = 2;
    settings.http.stallSeconds = 2;
    settings.http.maxSeconds = 5;
    // Three tries for a file; the bad body test counts exactly that many requests.
    settings.retry = RetryPolicy{3, 0.05, 0.2};
    // Comes after the settings are reset, because it writes the server's host into them.
    startServer(m_pki.server);
  }
  void TearDown() override {
    if (m_work.empty()) return;  // skipped
    // Stopping a routine can still call a check's callback, so this comes before the manager and
    // the server are let go.
    RoutineManager::StopRoutineAll();
    VersionMgr::instance.reset();
    m_server.reset();
    VersionConfig::app_version = m_savedApp;
    VersionConfig::res_version = m_savedRes;
    DownloadConfig::update = UpdateSettings{};
    fs::remove_all(m_work);
  }

  void startServer(std::optional<updatetest::ServerIdentity> identity) {
    // The old server must be gone before the next one starts, as both use the same rules file and
    // log. The new one has its own port, so the host is set again below, and its log starts empty.
    m_server.reset();
    m_server = std::make_unique<HttpsServer>(m_served, m_work / "server", identity);
    DownloadConfig::update.host = m_server->Host();
    if (!identity) DownloadConfig::update.protocol = "http";
  }

  std::string base() const { return m_server->Origin() + "/res"; }
  // Where the server keeps resource version `version`'s files.
  std::string folder(const std::string& version) const { return "/res/Android/" + std::string(kApp) + "/" + version; }

  void serve(const std::string& path, const std::string& text) {
    // Drops the leading slash: joined with an absolute path, m_served would be replaced by it and
    // the file written at the root of the disk.
    const fs::path file = m_served / path.substr(1);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  void serveUpdate(const std::string& fields) { serve("/Android/" + std::string(kApp) + "/update.txt", fields); }
  // Gives "<origin>/res,1,0.1.0,240701.1", type 1 being a resource update. The client then looks
  // below /res/Android/0.1.0/240701.1, the path folder() builds.
  void serveRes(const std::string& version = kNew) { serveUpdate(base() + ",1," + kApp + "," + version); }
  // A file of the update and its list line.
  std::string serveFile(const std::string& path, const std::string& text, const std::string& version = kNew) {
    // The file always goes into the folder of `version`, and the returned line carries the digest
    // of the very text served, so the two agree. A test that wants a bad line writes it by hand.
    serve(folder(version) + "/" + path, text);
    return path + "," + md5(text) + "," + version + "\n";
  }
  void serveList(const std::string& lines, const std::string& version = kNew) {
    // The resource version closes the list without a newline, after the byte order mark and the
    // file lines.
    serve(folder(version) + "/VersionFile.txt", "\xEF\xBB\xBF" + lines + version);
  }
  void writeLocal(const std::string& path, const std::string& text) {
    fs::create_directories((m_data / path).parent_path());
    std::ofstream(m_data / path, std::ios::binary | std::ios::trunc) << text;
  }
  // Requests for files below a resource version folder (not update.txt or
  // a list).
  int fileRequests() const {
    int n = 0;
    for (const auto& path : m_server->Requests())
      if (path.starts_with("/res/") && !path.ends_with("/VersionFile.txt")) ++n;
    return n;
  }

  // One check, stepped frame by frame until it answers (ten seconds at most).
  Answer check() {
    // Shared with the callback, because a check that misses the deadline can still answer when
    // TearDown stops the routines, long after this function has returned.
    auto answer = std::make_shared<Answer>();
    // A new manager for every check, so the local list is read from disk again. It is kept in the
    // member so that a test can ask for the failure afterwards.
    m_mgr = VersionMgr::Create();
    m_mgr->GetClientVersion();
    m_mgr->StartCheckVersion([answer](bool success, bool hotfix) {
      *answer = Answer{true, success, hotfix};
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answer->called && std::chrono::steady_clock::now() < deadline) {
      // Nothing moves forward unless the routines are stepped; the short sleep gives the server
      // real time to answer.
      RoutineManager::Step(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return *answer;
  }

  // Everything below a folder, as path -> contents.
  static std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    // Links are recorded as links and not followed, and folders are listed too, so a stray empty
    // folder makes two trees differ.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
      files[fs::relative(it->path(), root).string()] =
          it->is_symlink() ? "link" : (it->is_regular_file() ? FileText(it->path()) : "folder");
    return files;
  }

  fs::path m_work;
  fs::path m_data;
  fs::path m_served;
  updatetest::TestPki m_pki;
  std::unique_ptr<HttpsServer> m_server;
  std::shared_ptr<VersionMgr> m_mgr;
  std::string m_savedApp, m_savedRes;
};

TEST_F(UpdateFlow, TypeNoneSucceedsAndFetchesNothing) {
  // Type 0 means there is nothing to update, although the resource version named is newer than the
  // client's.
  serveUpdate(base() + ",0," + kApp + "," + kNew);
  const Answer answer = check();
  EXPECT_TRUE(answer.called);
  EXPECT_TRUE(answer.success);
  EXPECT_FALSE(answer.hotfix);
  EXPECT_EQ(m_server->Requests(), std::vector<std::string>{"/Android/0.1.0/update.txt"});
  EXPECT_TRUE(tree(m_data).empty());
  EXPECT_EQ(VersionConfig::res_version, kOld);
}

TEST_F(UpdateFlow, TypeResFetchesExactlyTheChangedFilesAndRewritesTheList) {
  serveRes();
  // Of the three listed files, images/ui.bundle already lies in the data folder with the listed
  // digest, ui/start.bundle has old contents and the assembly is missing. Two downloads are
  // expected.
  const std::string lines = serveFile("ui/start.bundle", "new start") + serveFile("images/ui.bundle", "same", kOld) +
                            serveFile(kDll, "new assembly");
  serveList(lines);
  writeLocal("ui/start.bundle", "old start");
  writeLocal("images/ui.bundle", "same");

  const Answer answer = check();
  ASSERT_TRUE(answer.called);
  EXPECT_TRUE(answer.success) << m_mgr->lastFailureText();
  EXPECT_TRUE(answer.hotfix);
  EXPECT_TRUE(m_mgr->m_bHotfixUpdated);
  EXPECT_EQ(fileRequests(), 2);
  EXPECT_EQ(m_server->Count(folder(kNew) + "/ui/start.bundle"), 1);
  EXPECT_EQ(m_server->Count(folder(kNew) + "/" + kDll), 1);
  EXPECT_EQ(FileText(m_data / "ui/start.bundle"), "new start");
  EXPECT_EQ(FileText(m_data / kDll), "new assembly");
  // The saved list equals the served one byte for byte, with its byte order mark and the line of
  // the file that was not fetched.
  EXPECT_EQ(FileText(m_data / "VersionFile.txt"), "\xEF\xBB\xBF" + lines + kNew);
  EXPECT_FALSE(fs::exists(m_data / "~staging"));
  EXPECT_EQ(VersionConfig::res_version, kNew);
  EXPECT_EQ(VersionConfig::app_version, kApp);
  EXPECT_TRUE(m_mgr->CheckFileIsInVersionFile(kDll));
  EXPECT_EQ(AssetbundleLoader::GetFilePath(kDll), "file://" + (m_data / kDll).string());
  EXPECT_EQ(m_mgr->downloadMgr()->getDownProgress(), 1.0f);

  // A second run finds everything in place: nothing fetched, the list
  // still written.
  fs::remove(m_data / "VersionFile.txt");
  const Answer again = check();
  EXPECT_TRUE(again.success);
  EXPECT_FALSE(again.hotfix);
  EXPECT_EQ(fileRequests(), 2);
  EXPECT_EQ(FileText(m_data / "VersionFile.txt"), "\xEF\xBB\xBF" + lines + kNew);
}

TEST_F(UpdateFlow, AThreeFieldUpdateFileIsTypeNoneAndLoggedAsAnError) {
  // The type field says 1, but with the fourth field missing the whole text counts as type None,
  // so the check succeeds and asks for nothing more.
  serveUpdate(base() + ",1," + kApp);
  apptest::LogLines log;
  const Answer answer = check();
  EXPECT_TRUE(answer.success);
  EXPECT_TRUE(log.Has("Can not parse last update file with content " + base() + ",1," + kApp));
  EXPECT_EQ(m_server->Requests().size(), 1u);
}

TEST_F(UpdateFlow, TypeAppEndsWithTheFailureCallback) {
  // Type 2 asks for a new app, which this check cannot deliver: it answers with failure after the
  // one request for update.txt.
  serveUpdate(base() + ",2,1.30," + kNew);
  apptest::LogLines log;
  const Answer answer = check();
  EXPECT_TRUE(answer.called);
  EXPECT_FALSE(answer.success);
  EXPECT_EQ(m_mgr->lastFailure(), VersionMgr::Failure::AppUpdate);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(m_server->Requests().size(), 1u);
}

TEST_F(UpdateFlow, AShortListLineRefusesTheUpdate) {
  serveRes();
  // The middle line lacks its version. The good lines around it are not used either, so no file is
  // requested.
  serveList(serveFile("a.bundle", "a") + "b.bundle," + md5("b") + "\n" + serveFile("c.bundle", "c"));
  apptest::LogLines log;
  const Answer answer = check();
  EXPECT_FALSE(answer.success);
  EXPECT_EQ(m_mgr->lastFailure(), VersionMgr::Failure::BadList);
  EXPECT_TRUE(log.Has("Can not parse last update file with content b.bundle," + md5("b")));
  EXPECT_EQ(fileRequests(), 0);
  EXPECT_TRUE(tree(m_data).empty());
}

TEST_F(UpdateFlow, HostileListsAreRefusedWholeAndNothingIsWritten) {
  serveRes();
  writeLocal("VersionFile.txt", "\xEF\xBB\xBF" + std::string("kept.bundle,") + md5("kept") + "," + kOld + "\n" + kOld);
  writeLocal("kept.bundle", "kept");
  // Snapshots of the data folder and of a folder beside it. A list that got past the checks would
  // show as a difference in one of them.
  const auto before = tree(m_data);
  const auto outsideBefore = tree(m_work / "pki");
  std::string many;
  // Well-formed lines with different names, so it is the amount that gets the list refused.
  for (int i = 0; i < 100000; ++i) many += std::to_string(i) + ".f," + md5("x") + "," + kNew + "\n";
  struct Case {
    const char* what;
    std::string badLine;
  };
  for (const Case& c : std::vector<Case>{{"parent", "../x"},
                                         {"deep parent", "a/../../x"},
                                         {"absolute", "/etc/x"},
                                         {"drive", "C:\\x"},
                                         {"backslash parent", "..\\x"},
                                         {"empty segment", "a//x"},
                                         {"NUL", std::string("a\0x", 3)}}) {
    SCOPED_TRACE(c.what);
    // The bad line is put together by hand, since serveFile would really create a file at that
    // path and could leave the served folder. ok.bundle stands before it to show that a good line
    // is not acted on first.
    serveList(serveFile("ok.bundle", "ok") + c.badLine + "," + md5("evil") + "," + kNew + "\n");
    const Answer answer = check();
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(m_mgr->lastFailure(), VersionMgr::Failure::BadList);
  }
  {
    SCOPED_TRACE("100,000 lines");
    serveList(many);
    const Answer answer = check();
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(m_mgr->lastFailure(), VersionMgr::Failure::BadList);
  }
  EXPECT_EQ(fileRequests(), 0);
  EXPECT_EQ(tree(m_data), before);
  EXPECT_EQ(tree(m_work / "pki"), outsideBefore);
  // "../x", taken from the data folder, would land here.
  EXPECT_FALSE(fs::exists(m_work / "x"));
  EXPECT_EQ(VersionConfig::res_version, kOld);
}

TEST_F(UpdateFlow, ALinkPlantedInTheDataFolderRefusesTheUpdate) {
  const fs::path outside = m_work / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "y.bundle") << "outside";
  // One link replaces a folder on the way to a file, the other the file itself. Writing through
  // them would create outside/x.bundle or overwrite outside/y.bundle.
  fs::create_directory_symlink(outside, m_data / "res");
  fs::create_symlink(outside / "y.bundle", m_data / "y.bundle");
  serveRes();
  for (const char* planted : {"res/x.bundle", "y.bundle"}) {
    SCOPED_TRACE(planted);
    serveList(serveFile("ok.bundle", "ok") + serveFile(planted, "evil"));
    const Answer answer = check();
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(m_mgr->lastFailure(), VersionMgr::Failure::Refused);
  }
  EXPECT_EQ(fileRequests(), 0);
  EXPECT_EQ(tree(outside), (std::map<std::string, std::string>{{"y.bundle", "outside"}}));
  // ok.bundle is listed before the planted path and is not written either: the refusal covers the
  // whole update.
  EXPECT_FALSE(fs::exists(m_data / "ok.bundle"));
  EXPECT_FALSE(fs::exists(m_data / "VersionFile.txt"));
}

TEST_F(UpdateFlow, ABadBodyIsTriedABoundedNumberOfTimesThenTheOldFilesStay) {
  // Below the 10,000 bytes of `big`, so the last two cases run into the cap while the one-byte
  // bodies do not.
  DownloadConfig::update.maxFileBytes = 4096;
  serveRes();
  // The name is a separate string on purpose: a hex escape takes in all hex digits after it, so
  // the "a" directly behind \xBF would become part of the escape.
  const std::string oldList = "\xEF\xBB\xBF" + std::string("a.bundle,") + md5("old a") + "," + kOld + "\n" + kOld;
  writeLocal("VersionFile.txt", oldList);
  writeLocal("a.bundle", "old a");
  const std::string big(10000, 'b');
  struct Case {
    const char* what;
    std::string listLine;  // for b.bundle
    std::string rules;
  };
  const std::string bPath = folder(kNew) + "/b.bundle";
  // Each case breaks one thing. The first serves "b" against the digest of "other"; the second
  // lists the right digest but cuts the body short. The last two list the right digest of the big
  // body, so only the cap can stop them: once from the announced length, and once while the chunks
  // come in, where no length is announced.
  for (const Case& c : std::vector<Case>{
           {"MD5 mismatch", "b.bundle," + md5("other") + "," + kNew + "\n", "{}"},
           {"truncated body", "b.bundle," + md5("b") + "," + kNew + "\n", "{\"" + bPath + "\": {\"truncate\": true}}"},
           {"announced over the cap", "b.bundle," + md5(big) + "," + kNew + "\n", "{}"},
           {"streamed over the cap", "b.bundle," + md5(big) + "," + kNew + "\n",
            "{\"" + bPath + "\": {\"chunked\": true}}"}}) {
    SCOPED_TRACE(c.what);
    // The body is picked by the word "cap" in the case's label, so renaming a case can change what
    // it serves.
    const bool bigBody = std::string(c.what).find("cap") != std::string::npos;
    serve(bPath, bigBody ? big : "b");
    serveList(serveFile("a.bundle", "new a") + c.listLine);
    m_server->SetRules(c.rules);
    // The log goes on through all cases, so the tries of one case are the difference from this
    // count.
    const int before = m_server->Count(bPath);
    const Answer answer = check();
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(m_mgr->lastFailure(), VersionMgr::Failure::Download);
    EXPECT_EQ(m_server->Count(bPath) - before, 3);
    // The new a.bundle is served without a fault, yet the old one stays: one failed file keeps the
    // whole set from being put in place.
    EXPECT_EQ(FileText(m_data / "a.bundle"), "old a");
    EXPECT_FALSE(fs::exists(m_data / "b.bundle"));
    EXPECT_EQ(FileText(m_data / "VersionFile.txt"), oldList);
    EXPECT_FALSE(fs::exists(m_data / "~staging"));
  }
}

TEST_F(UpdateFlow, AServerErrorThenASuccessCompletesTheUpdate) {
  serveRes();
  serveList(serveFile("a.bundle", "a") + serveFile("b.bundle", "b"));
  const std::string bPath = folder(kNew) + "/b.bundle";
  // The first request gets status 500 and the rule is then used up, so the second try gets the
  // file: two requests in all.
  m_server->SetRules("{\"" + bPath + "\": {\"status\": 500, \"times\": 1}}");
  const Answer answer = check();
  EXPECT_TRUE(answer.success) << m_mgr->lastFailureText();
  EXPECT_EQ(m_server->Count(bPath), 2);
  EXPECT_EQ(FileText(m_data / "b.bundle"), "b");
}

TEST_F(UpdateFlow, ALowerServerResourceVersionIsRefused) {
  // A list with no files, only its version line, puts the client at kNew, above the version
  // offered below.
  writeLocal("VersionFile.txt", "\xEF\xBB\xBF" + std::string(kNew));
  serveUpdate(base() + ",1," + kApp + "," + kOld);
  serveList(serveFile(kDll, "old assembly", kOld), kOld);
  const Answer answer = check();
  EXPECT_FALSE(answer.success);
  EXPECT_EQ(m_mgr->lastFailure(), VersionMgr::Failure::Rollback);
  // Only update.txt was asked for: the refusal comes before the list is fetched.
  EXPECT_EQ(m_server->Requests().size(), 1u);
  EXPECT_FALSE(fs::exists(m_data / kDll));
}

TEST_F(UpdateFlow, ABaseAddressOfAnotherSchemeIsRefused) {
  for (const std::string scheme : {"file:///tmp", "ftp://127.0.0.1:21/res", "http://127.0.0.1:1/res"}) {
    SCOPED_TRACE(scheme);
    // Type 1, so the address would be used for downloads. The last one is loopback, but plain HTTP
    // to it is off by default.
    serveUpdate(scheme + ",1," + kApp + "," + kNew);
    const Answer answer = check();
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(m_mgr->lastFailure(), VersionMgr::Failure::Refused);
  }
  // One update.txt for each of the three passes, and nothing after it.
  EXPECT_EQ(m_server->Requests().size(), 3u);
}

TEST_F(UpdateFlow, ACertificateFromAnotherAuthorityIsRefused) {
  // The client's trusted authority stays m_pki.ca. The new server has another port, so the update
  // file must be written after this, when base() gives the new address.
  startServer(m_pki.otherServer);
  serveUpdate(base() + ",0," + kApp + "," + kNew);
  const Answer answer = check();
  EXPECT_FALSE(answer.success);
  EXPECT_EQ(m_mgr->lastFailure(), VersionMgr::Failure::Network);
  // The TLS handshake fails before any request is sent, so the log stays empty.
  EXPECT_TRUE(m_server->Requests().empty());
}

TEST_F(UpdateFlow, RedirectsAreFollowedOnlyToHttps) {
  serveRes();
  serveList(serveFile("a.bundle", "a"));
  const std::string aPath = folder(kNew) + "/a.bundle";
  serve("/moved/a.bundle", "a");
  // The listed path only answers with a redirect; the digest in the list is checked against the
  // body from /moved, which is the same text.
  m_server->SetRules("{\"" + aPath + "\": {\"redirect\": \"" + m_server->Origin() + "/moved/a.bundle\"}}");
  EXPECT_TRUE(check().success) << m_mgr->lastFailureText();
  EXPECT_EQ(m_server->Count("/moved/a.bundle"), 1);

  // With the data folder gone, a.bundle has to be fetched again. Otherwise the second check would
  // succeed without meeting the redirect.
  fs::remove_all(m_data);
  m_server->SetRules("{\"" + aPath + "\": {\"redirect\": \"http://" + m_server->Host() + "/moved/a.bundle\"}}");
  EXPECT_FALSE(check().success);
  // Still the one request from the first half: the plain HTTP address was not followed.
  EXPECT_EQ(m_server->Count("/moved/a.bundle"), 1);
  EXPECT_FALSE(fs::exists(m_data / "a.bundle"));
}

TEST_F(UpdateFlow, PlainHttpOnlyToLoopbackBehindTheTestSetting) {
  // Also sets the client's protocol to "http", so the very first address is already plain HTTP. It
  // is refused before a connection is made, and the log shows no request.
  startServer(std::nullopt);
  serveRes();
  serveList(serveFile("a.bundle", "a"));
  EXPECT_FALSE(check().success);
  EXPECT_EQ(m_mgr->lastFailure(), VersionMgr::Failure::Refused);
  EXPECT_TRUE(m_server->Requests().empty());

  // The same server and files again, with only this setting changed, so the setting alone makes
  // the difference.
  DownloadConfig::update.http.allowLoopbackHttp = true;
  EXPECT_TRUE(check().success) << m_mgr->lastFailureText();
  EXPECT_EQ(FileText(m_data / "a.bundle"), "a");
}

TEST_F(UpdateFlow, AReplacedOrStoppedCheckStillAnswers) {
  serveUpdate(base() + ",0," + kApp + "," + kNew);
  m_mgr = VersionMgr::Create();
  m_mgr->GetClientVersion();
  std::vector<std::string> answers;
  m_mgr->StartCheckVersion([&](bool ok) { answers.push_back(ok ? "first ok" : "first failed"); });
  // Starting a second check makes the first one answer with failure inside this call, before any
  // routine is stepped.
  m_mgr->StartCheckVersion([&](bool ok) { answers.push_back(ok ? "second ok" : "second failed"); });
  EXPECT_EQ(answers, std::vector<std::string>{"first failed"});
  // Stopping the routines answers the waiting check too, so no caller is left without a reply.
  // Both callbacks have run by the end of the test, which is why they may hold references to the
  // local vector.
  RoutineManager::StopRoutineAll();
  EXPECT_EQ(answers, (std::vector<std::string>{"first failed", "second failed"}));
  EXPECT_EQ(m_mgr->lastFailure(), VersionMgr::Failure::Stopped);
}

TEST_F(UpdateFlow, CheckVersionFromServerHandsOverTheParsedResult) {
  serveRes();
  m_mgr = VersionMgr::Create();
  m_mgr->GetClientVersion();
  // The outer optional tells whether the callback came, the inner one whether it brought a result.
  // Both are shared with the callback in case it comes after the wait has ended.
  auto got = std::make_shared<std::optional<std::optional<VersionResultFromServer>>>();
  m_mgr->CheckVersionFromServer("ignored", "ignored", [got](std::optional<VersionResultFromServer> r) { *got = r; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!got->has_value() && std::chrono::steady_clock::now() < deadline) {
    RoutineManager::Step(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(got->has_value());
  ASSERT_TRUE(got->value().has_value());
  EXPECT_EQ(got->value()->versionType, VersionType::Res);
  // The base address ends at the app version; the resource version is handed over separately and
  // is not part of it.
  EXPECT_EQ(got->value()->downloadBaseUrl, base() + "/Android/" + kApp);
  EXPECT_EQ(got->value()->serverResVersion, kNew);
}

}  // namespace
}  // namespace app
