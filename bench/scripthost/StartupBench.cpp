// Start-up time from process start to the start facade's first "OnUpdate",
// headless, on the sample script assembly. The program starts itself again
// with --once for each run: the child runs the start scene and writes one
// byte when its facade is first stepped; the parent times from the spawn to
// that byte, so exec, loading and the runtime's start are all counted.
//   bench_scripthost_startup [--runs N]       (default 15; prints min/median/max)
// Goal: under 300 ms.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/script/mono/MonoScriptHost.h"
#include "app/script/start/StandIns.h"
#include "app/script/start/StartAppUI.h"
#include "app/update/AssetbundleLoader.h"
#include "app/update/VersionMgr.h"

extern char** environ;

namespace {

using namespace app;

// Tells the parent (on file descriptor 3) when the start facade first steps.
class FirstStep final : public ScriptServices {
 public:
  void Log(std::string_view message) override {
    if (!m_told && message.starts_with("StartAppFacade.OnUpdate")) {
      m_told = true;
      const char byte = 1;
      if (::write(3, &byte, 1) != 1) std::_Exit(3);
    }
  }
  void LogError(std::string_view message) override { std::fprintf(stderr, "%.*s\n", int(message.size()), message.data()); }
  void SendNotification(std::string_view, std::string_view) override {}
  bool LoadScene(std::string_view, bool) override { return false; }
  int FrameCount() const override { return 1; }

 private:
  bool m_told = false;
};

int once() {
  const std::string dataDir = "/nonexistent-ostrelle-data";
  AssetbundleLoader::packagedRoot = OSTRELLE_PACKAGED_ROOT;
  DownloadConfig::downLoadPath = dataDir;
  ConsoleEngineLog log;
  HeadlessStartScene scene({1280, 720});
  LocalFileRequests files;
  FixedQuality quality;
  InstantManifest manifest;
  StartAppPorts ports{scene, files, quality, manifest, log,
                      []() -> ScriptResult<std::shared_ptr<IScriptHost>> {
                        auto host = MonoScriptHost::Start({std::string(OSTRELLE_PACKAGED_ROOT) + "/hotfix",
                                                           std::make_shared<FirstStep>()});
                        if (!host) return ScriptError{host.error()};
                        return std::shared_ptr<IScriptHost>(std::move(host).value());
                      },
                      {}};
  // The engine log would print the url line; keep the bench's output clean.
  std::fclose(stdout);
  StartAppUI start(std::move(ports));
  start.Awake();
  start.Update();
  return start.loadState() == StartAppUI::LoadState::Running ? 0 : 1;
}

double runChild(const char* self) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The read end may be descriptor 3 itself: close it before the write end
  // takes its place.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  char onceArg[] = "--once";
  char* argv[] = {const_cast<char*>(self), onceArg, nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    return -1;
  }
  char byte = 0;
  const bool told = ::read(fds[0], &byte, 1) == 1;
  const auto stepped = std::chrono::steady_clock::now();
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!told || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(stepped - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--once") == 0) return once();
  int runs = 15;
  if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) runs = std::max(1, std::atoi(argv[2]));
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double ms = runChild("/proc/self/exe");
    if (ms < 0) {
      std::fprintf(stderr, "bench_scripthost_startup: run %d failed\n", i + 1);
      return 1;
    }
    times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  std::printf("start-up to first OnUpdate over %d runs: min %.1f ms, median %.1f ms, max %.1f ms (goal < 300 ms)\n",
              runs, times.front(), times[times.size() / 2], times.back());
  return 0;
}
