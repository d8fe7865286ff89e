#include "app/update/VersionMgr.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "app/update/HttpClient.h"
#include "app/update/Md5.h"
#include "app/update/ServerChecks.h"
#include "app/update/UpdateStore.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/VersionConfig.h"

namespace app {
namespace {

using HotFix_Common::LogTools;
using HotFix_Common::VersionConfig;

// Updates under way in the process: start-up must not clear their staging.
int g_updatesRunning = 0;

struct RunningUpdate {
  RunningUpdate() { ++g_updatesRunning; }
  ~RunningUpdate() { --g_updatesRunning; }
  RunningUpdate(const RunningUpdate&) = delete;
  RunningUpdate& operator=(const RunningUpdate&) = delete;
};

// Lets go of the frame's sinks and checks when the routine ends or is
// stopped.
struct CancelOnExit {
  DownloadMgr& download;
  ~CancelOnExit() { download.Cancel(); }
};

std::optional<std::string> readLocalVersionFile() {
  std::ifstream in(std::filesystem::path(DownloadConfig::downLoadPath) / VersionMgr::VersionFileName,
                   std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.empty()) return std::nullopt;
  return text;
}

bool isHostText(std::string_view host) {
  return !host.empty() && host.size() <= 255 && std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == ':' || c == '[' || c == ']';
  });
}

// protocol://host/platform/appVersion/update.txt; empty (with why) when the
// settings or the version cannot make a safe address.
std::string updateFileUrl(const UpdateSettings& settings, const std::string& appVersion, std::string* why) {
  if (settings.host.empty()) {
    *why = "no update server is set";
    return {};
  }
  if (!isHostText(settings.host) || !IsVersionText(settings.platform) || !IsVersionText(appVersion)) {
    *why = "the update server, platform or application version cannot form an address";
    return {};
  }
  std::string url = settings.protocol + "://" + settings.host + "/" + settings.platform + "/" + appVersion + "/update.txt";
  if (!CheckUrl(url, settings.http, why)) return {};
  return url;
}

DownloadMgr::SinkFor memorySink(MemorySink& sink) {
  return [&sink](std::string*) -> BodySink* {
    sink.text.clear();
    return &sink;
  };
}

std::string clip(const std::string& s, std::size_t limit = 80) {
  return s.size() > limit ? s.substr(0, limit) + "..." : s;
}

}  // namespace

std::shared_ptr<VersionMgr> VersionMgr::Create() {
  instance = std::shared_ptr<VersionMgr>(new VersionMgr());
  return instance;
}

VersionMgr::~VersionMgr() = default;

void VersionMgr::GetClientVersion() {
  if (!DownloadConfig::downLoadPath.empty() && g_updatesRunning == 0)
    UpdateStore::Recover(DownloadConfig::downLoadPath);
  _appVersion = VersionConfig::app_version;
  if (!_lastVersionFile) {
    if (auto file = readLocalVersionFile()) {
      _lastVersionFile = VersionFileModel::Parse(*file);
      VersionConfig::res_version = _lastVersionFile->resVersion;
    }
  }
  _resVersion = _lastVersionFile ? _lastVersionFile->resVersion : VersionConfig::res_version;
}

bool VersionMgr::CheckFileIsInVersionFile(std::string_view path) const {
  return _lastVersionFile && _lastVersionFile->Find(path) != nullptr;
}

void VersionMgr::StartCheckVersion(Done done) {
  startRoutine([done = std::move(done)](bool success, bool) {
    if (done) done(success);
  });
}

void VersionMgr::StartCheckVersion(DoneWithHotfix done) { startRoutine(std::move(done)); }

void VersionMgr::startRoutine(DoneWithHotfix done) {
  if (Checking()) {
    RoutineManager::StopRoutine(m_routine);
    fail(Failure::Replaced, "a new version check replaced the running one");
  }
  ++m_run;
  m_bHotfixUpdated = false;
  m_failure = Failure::None;
  m_failureText.clear();
  m_done = std::move(done);
  const UpdateSettings& settings = DownloadConfig::update;
  m_download = std::make_shared<DownloadMgr>(settings.http, settings.retry);
  // The instance stays alive while its check runs.
  m_routine = RoutineManager::DoRoutine(checkVersion(shared_from_this(), m_download));
}

void VersionMgr::finish(bool success) {
  auto done = std::exchange(m_done, {});
  if (done) done(success, success && m_bHotfixUpdated);
}

void VersionMgr::fail(Failure failure, std::string why) {
  m_failure = failure;
  m_failureText = std::move(why);
  m_bHotfixUpdated = false;
  LogTools::LogError("VersionMgr: " + m_failureText);
  finish(false);
}

Routine VersionMgr::checkVersion(std::shared_ptr<VersionMgr> self, std::shared_ptr<DownloadMgr> download) {
  VersionMgr& m = *self;
  RunningUpdate running;
  CancelOnExit cancel{*download};
  // A check that ends without an answer (stopped, or a failure thrown)
  // still tells its caller.
  struct ReportIfUnfinished {
    VersionMgr& m;
    unsigned run;
    ~ReportIfUnfinished() {
      if (m.m_run != run || !m.m_done) return;
      try {
        m.fail(Failure::Stopped, "the version check stopped before it finished");
      } catch (...) {
        // The frame is going away: nothing may leave this destructor.
        LogTools::LogError("VersionMgr: a completion callback failed");
      }
    }
  } report{m, m.m_run};
  // One check works with the settings it started with.
  const UpdateSettings settings = DownloadConfig::update;

  // 1. The update file.
  std::string why;
  if (DownloadConfig::downLoadPath.empty()) {
    m.fail(Failure::NoServer, "no download folder is set");
    co_return;
  }
  const std::string url = updateFileUrl(settings, m._appVersion, &why);
  if (url.empty()) {
    m.fail(settings.host.empty() ? Failure::NoServer : Failure::Refused, why);
    co_return;
  }
  MemorySink updateFile;
  download->Begin(url, settings.maxUpdateFileBytes, memorySink(updateFile));
  while (!download->Poll()) co_await NextFrame{};
  if (!download->Succeeded()) {
    m.fail(Failure::Network, "update.txt: " + download->Error());
    co_return;
  }

  // 2, 3. What the server asks for.
  const UpdateFileParse parse = ParseUpdateFile(updateFile.text, settings);
  m._serverResult = parse.result;
  const VersionResultFromServer& server = parse.result;
  if (server.versionType == VersionType::None) {
    m.finish(true);
    co_return;
  }
  if (server.versionType == VersionType::App) {
    m.fail(Failure::AppUpdate, "the server asks for a new application (version " + clip(server.appVersion) + ")");
    co_return;
  }
  if (server.versionType != VersionType::Res) {
    m.fail(Failure::UnknownType, "update.txt: unknown update type " + std::to_string(static_cast<int>(server.versionType)));
    co_return;
  }
  if (!parse.refused.empty()) {
    m.fail(Failure::Refused, parse.refused);
    co_return;
  }
  const std::optional<int> order = CompareVersions(server.serverResVersion, m._resVersion);
  if (!order || *order < 0) {
    m.fail(Failure::Rollback, "refused resource version " + clip(server.serverResVersion) +
                                  (order ? " (older than the local " : " (not comparable with the local ") +
                                  m._resVersion + ")");
    co_return;
  }

  // 4. The server's version list.
  MemorySink listText;
  download->Begin(server.downloadBaseUrl + "/" + server.serverResVersion + "/" + std::string(VersionFileName),
                  settings.maxListBytes, memorySink(listText));
  while (!download->Poll()) co_await NextFrame{};
  if (!download->Succeeded()) {
    m.fail(Failure::Network, "VersionFile.txt: " + download->Error());
    co_return;
  }
  std::optional<VersionFileModel> list =
      VersionFileModel::ParseServerList(listText.text, settings.maxListEntries, &why);
  listText.text.clear();
  if (!list) {
    m.fail(Failure::BadList, why + "; the update is refused");
    co_return;
  }
  const std::optional<int> listOrder = CompareVersions(list->resVersion, m._resVersion);
  if (!listOrder || *listOrder < 0) {
    m.fail(Failure::Rollback, "refused a version list of resource version " + clip(list->resVersion));
    co_return;
  }
  m._versionFileOnServer = list;

  // 5. What to fetch: a missing file, or one whose MD5 differs. A link or
  // anything but a regular file on a listed path refuses the whole update.
  UpdateStore::Recover(DownloadConfig::downLoadPath);
  std::optional<UpdateStore> store = UpdateStore::Open(DownloadConfig::downLoadPath, &why);
  if (!store) {
    m.fail(Failure::Write, why);
    co_return;
  }
  m._needUpdateFileList.clear();
  m._downloadIndex = 0;
  for (const auto& [path, info] : list->files()) {
    const UpdateStore::Local local = store->LocalFile(path);
    if (local.refused) {
      m.fail(Failure::Refused, "the download folder holds something the update must not touch: " + local.why);
      co_return;
    }
    if (!local.md5 || !Md5Equal(*local.md5, info.md5)) m._needUpdateFileList.push_back(path);
  }

  // 6. Fetch each into staging, checked against the list's MD5.
  bool hotfix = false;
  for (; m._downloadIndex < m._needUpdateFileList.size(); ++m._downloadIndex) {
    const std::string path = m._needUpdateFileList[m._downloadIndex];
    const VersionFileInfo info = *list->Find(path);
    std::optional<StagedFile> staged;
    download->Begin(
        server.downloadBaseUrl + "/" + info.version + "/" + path, settings.maxFileBytes,
        [&](std::string* failure) -> BodySink* {
          staged = store->Stage(path, failure);
          return staged ? &*staged : nullptr;
        },
        [&]() -> std::optional<DownloadMgr::Problem> {
          const std::optional<std::string> md5 = staged->Finish();
          if (!md5) return DownloadMgr::Problem{"could not be written to the download folder", false};
          if (!Md5Equal(*md5, info.md5)) return DownloadMgr::Problem{"MD5 " + *md5 + " is not the listed one"};
          return std::nullopt;
        });
    while (!download->Poll()) co_await NextFrame{};
    if (!download->Succeeded()) {
      store->ClearStaging();
      m.fail(download->WriteFailed() ? Failure::Write : Failure::Download, path + ": " + download->Error() + " (after " + std::to_string(download->Attempts()) +
                                    " attempts); nothing was changed");
      co_return;
    }
    if (path.find("HotFix") != std::string::npos || path.find("StreamingAssets") != std::string::npos) hotfix = true;
  }

  // 7. Commit: the files and the list together.
  if (!store->Commit(*list, m._needUpdateFileList, &why)) {
    m.fail(Failure::Write, "the update could not be put in place: " + why);
    co_return;
  }
  m._lastVersionFile = std::move(list);
  VersionConfig::app_version = server.appVersion;
  VersionConfig::res_version = server.serverResVersion;
  // Later checks of this run compare against what is now installed.
  m._resVersion = server.serverResVersion;
  m.m_bHotfixUpdated = hotfix;
  m.finish(true);
}

void VersionMgr::CheckVersionFromServer(std::string, std::string, UpdateFileReady ready) {
  RoutineManager::DoRoutine(fetchUpdateFile(shared_from_this(), std::move(ready)));
}

Routine VersionMgr::fetchUpdateFile(std::shared_ptr<VersionMgr> self, UpdateFileReady ready) {
  const UpdateSettings settings = DownloadConfig::update;
  std::string why;
  const std::string url = updateFileUrl(settings, self->_appVersion, &why);
  std::optional<VersionResultFromServer> result;
  if (!url.empty()) {
    DownloadMgr download(settings.http, settings.retry);
    MemorySink body;
    download.Begin(url, settings.maxUpdateFileBytes, memorySink(body));
    while (!download.Poll()) co_await NextFrame{};
    if (download.Succeeded()) {
      UpdateFileParse parse = ParseUpdateFile(body.text, settings);
      if (parse.refused.empty()) result = std::move(parse.result);
      else why = parse.refused;
    } else {
      why = "update.txt: " + download.Error();
    }
  }
  if (!result) LogTools::LogError("VersionMgr: " + why);
  if (ready) ready(std::move(result));
}

}  // namespace app
