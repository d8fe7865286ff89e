// One version check and update of a download folder against an update
// server, as the client's start-up makes it, on the real network code:
//   update_run --data-dir DIR --host HOST:PORT --ca PEM [--seconds N]
// Prints "update: ok (script assembly updated: yes|no)" or "update: failed:
// <why>". Exits 0 on success, 1 on failure, 2 on bad arguments.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "app/routine/RoutineManager.h"
#include "app/update/VersionMgr.h"

int main(int argc, char** argv) {
  std::string dataDir, host, ca;
  long seconds = 20;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view arg = argv[i];
    if (arg == "--data-dir") dataDir = argv[i + 1];
    else if (arg == "--host") host = argv[i + 1];
    else if (arg == "--ca") ca = argv[i + 1];
    else if (arg == "--seconds") seconds = std::strtol(argv[i + 1], nullptr, 10);
    else dataDir.clear();
  }
  if (argc % 2 == 0 || dataDir.empty() || host.empty() || ca.empty() || seconds <= 0) {
    std::fprintf(stderr, "usage: update_run --data-dir DIR --host HOST:PORT --ca PEM [--seconds N]\n");
    return 2;
  }
  app::DownloadConfig::downLoadPath = dataDir;
  app::DownloadConfig::update.host = host;
  app::DownloadConfig::update.http.caFile = ca;
  app::DownloadConfig::update.http.connectTimeoutSeconds = 3;
  app::DownloadConfig::update.http.stallSeconds = 3;
  app::DownloadConfig::update.retry = app::RetryPolicy{3, 0.1, 0.5};

  const auto versions = app::VersionMgr::Create();
  versions->GetClientVersion();
  bool answered = false, success = false, hotfix = false;
  versions->StartCheckVersion([&](bool ok, bool updated) {
    answered = true;
    success = ok;
    hotfix = updated;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!answered && std::chrono::steady_clock::now() < deadline) {
    app::RoutineManager::Step(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  app::RoutineManager::StopRoutineAll();
  if (success) {
    std::printf("update: ok (script assembly updated: %s)\n", hotfix ? "yes" : "no");
    return 0;
  }
  std::printf("update: failed: %s\n", answered ? versions->lastFailureText().c_str() : "no answer in time");
  return 1;
}
