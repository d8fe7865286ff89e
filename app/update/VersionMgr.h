#pragma once
// The client's versions and the resource update.
//
// Local half: the application version from the built-in configuration, the
// resource version from the local version list in the download folder when
// there is one (GetClientVersion, at start-up).
//
// Server half (StartCheckVersion): fetch "update.txt"; type None: done;
// type Res: fetch the server's "VersionFile.txt", fetch every listed file
// whose local copy is missing or has another MD5, then the server's list
// becomes the local one. Beside the peers' flow, this client:
//   - talks https only, verifies certificates, caps every body (HttpGet);
//   - checks every path and version from the server, and refuses the whole
//     list for one bad line (VersionFileModel::ParseServerList);
//   - refuses a server resource version lower than the local one, so an
//     old script assembly never comes back;
//   - stages and verifies every file before any is put in place, and
//     commits the files and the list together (UpdateStore); the old files
//     stay until the commit;
//   - tries each fetch a bounded number of times with growing waits, then
//     gives up;
//   - calls the completion callback with false whenever the update cannot
//     go on (no server, network, refusal, a type App answer, a bad list, a
//     write failure), after one logged line, instead of staying silent.
// A three-field update file still counts as type None (logged as an error),
// as peers expect.
//
// Main thread; the check runs as a routine on the RoutineManager.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/routine/RoutineManager.h"
#include "app/update/DownloadMgr.h"
#include "app/update/UpdateFile.h"
#include "app/update/UpdateSettings.h"
#include "app/update/VersionFile.h"

namespace app {

struct DownloadConfig {
  // The download folder (no trailing separator): downloaded files, the
  // local version list and the update's staging live here.
  static inline std::string downLoadPath;
  // The update server and how to reach it; set by the client from its
  // settings before the first check.
  static inline UpdateSettings update;
};

class VersionMgr : public std::enable_shared_from_this<VersionMgr> {
 public:
  static constexpr std::string_view VersionFileName = kVersionFileName;

  using Done = std::function<void(bool success)>;
  using DoneWithHotfix = std::function<void(bool success, bool hotfixUpdated)>;
  using UpdateFileReady = std::function<void(std::optional<VersionResultFromServer>)>;

  // Why the last check did not succeed.
  enum class Failure {
    None,
    NoServer,     // no update server or download folder is set
    Network,      // update.txt or the list could not be fetched
    Refused,      // an unsafe address, or a link where a listed file goes
    AppUpdate,    // the server asks for a new application (type App)
    UnknownType,  // an update type this client does not know
    Rollback,     // a resource version older than the local one
    BadList,      // the server's list has a bad line
    Download,     // a file could not be fetched whole with its MD5
    Write,        // the download folder could not be written
    Replaced,     // a new check replaced this one
    Stopped,      // the routine was stopped before it finished
  };

  // A new manager, which becomes `instance` (the last one made).
  static std::shared_ptr<VersionMgr> Create();
  static inline std::shared_ptr<VersionMgr> instance;

  ~VersionMgr();
  VersionMgr(const VersionMgr&) = delete;
  VersionMgr& operator=(const VersionMgr&) = delete;

  // Finishes or clears an update that a crash interrupted, then: the
  // application version from VersionConfig; the resource version from the
  // loaded local list, else from the local version file when it exists and
  // is not empty (it then becomes the last version file and sets
  // VersionConfig.res_version), else from VersionConfig.
  void GetClientVersion();

  // True when a local list is loaded and names the path exactly.
  bool CheckFileIsInVersionFile(std::string_view path) const;

  // Clears m_bHotfixUpdated, keeps the callback and starts the check; a
  // check already running is stopped and its callback told false.
  void StartCheckVersion(Done done);
  void StartCheckVersion(DoneWithHotfix done);
  // Fetches and parses the update file only; the callback gets the result
  // (type None when it could not be parsed), or none when it could not be
  // fetched or was refused. The versions given are not used.
  void CheckVersionFromServer(std::string appVersion, std::string resVersion, UpdateFileReady ready);

  bool Checking() const { return RoutineManager::IsRunning(m_routine); }
  // The fetch of the running (or last) check; none before the first.
  const DownloadMgr* downloadMgr() const { return m_download.get(); }

  Failure lastFailure() const { return m_failure; }
  const std::string& lastFailureText() const { return m_failureText; }

  const std::string& appVersion() const { return _appVersion; }
  const std::string& resVersion() const { return _resVersion; }
  const std::optional<VersionFileModel>& lastVersionFile() const { return _lastVersionFile; }
  const std::optional<VersionResultFromServer>& serverResult() const { return _serverResult; }
  const std::optional<VersionFileModel>& versionFileOnServer() const { return _versionFileOnServer; }
  // The files the running (or last) update fetches, and how far it got.
  const std::vector<std::string>& needUpdateFileList() const { return _needUpdateFileList; }
  std::size_t downloadIndex() const { return _downloadIndex; }

  // A script assembly (a path containing "HotFix" or "StreamingAssets")
  // came with the last successful update.
  bool m_bHotfixUpdated = false;

 private:
  VersionMgr() = default;

  static Routine checkVersion(std::shared_ptr<VersionMgr> self, std::shared_ptr<DownloadMgr> download);
  static Routine fetchUpdateFile(std::shared_ptr<VersionMgr> self, UpdateFileReady ready);
  void startRoutine(DoneWithHotfix done);
  void finish(bool success);
  void fail(Failure failure, std::string text);

  std::string _resVersion{VersionFileModel::kDefaultResVersion};
  std::string _appVersion = "1.0";
  std::optional<VersionFileModel> _lastVersionFile;
  std::optional<VersionResultFromServer> _serverResult;
  std::optional<VersionFileModel> _versionFileOnServer;
  std::vector<std::string> _needUpdateFileList;
  std::size_t _downloadIndex = 0;

  DoneWithHotfix m_done;
  RoutineHandle m_routine;
  unsigned m_run = 0;  // which check m_done belongs to
  std::shared_ptr<DownloadMgr> m_download;
  Failure m_failure = Failure::None;
  std::string m_failureText;
};

}  // namespace app
