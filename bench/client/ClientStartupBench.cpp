// Start-up of the client program, from the spawn of the process to the
// start facade's first "OnUpdate": the program's loading, the window (or
// the Null platform), the shell's services, the start scene, the script
// runtime, the assembly's load and the first frame all count.
//   bench_client_startup [--runs N] [--window] [--program PATH]
// Runs `ostrelle --null-platform` (with --window: in a real window, so run
// it under xvfb-run or on a desktop) N times (default 15) with a fresh data
// folder each and prints min, median and max. Goal: under 300 ms on the
// Null platform.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFirstStep = "StartAppFacade.OnUpdate 1\n";

// Milliseconds from the spawn to the first step's line on the program's
// standard error (it logs its information lines there with --verbose);
// negative when the program failed or never stepped.
double timeOneStart(const std::string& program, bool window, const fs::path& data) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args{program, "--data-dir", data.string(), "--frames", "2", "--verbose"};
  if (!window) args.emplace_back("--null-platform");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    return -1;
  }
  std::string seen;
  double ms = -1;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, static_cast<std::size_t>(n));
    if (ms < 0 && seen.find(kFirstStep) != std::string::npos)
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s", seen.c_str());
    return -1;
  }
  return ms;
}

int usage() {
  std::fprintf(stderr, "usage: bench_client_startup [--runs N] [--window] [--program PATH]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 15;
  bool window = false;
  std::string program = OSTRELLE_CLIENT;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--window") {
      window = true;
    } else if (arg == "--runs" && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
      if (runs < 1 || runs > 1000) return usage();
    } else if (arg == "--program" && i + 1 < argc) {
      program = argv[++i];
    } else {
      return usage();
    }
  }
  const fs::path data = fs::temp_directory_path() / ("ostrelle_startup_bench_" + std::to_string(::getpid()));
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    fs::remove_all(data);
    const double ms = timeOneStart(program, window, data);
    if (ms < 0) {
      std::fprintf(stderr, "bench_client_startup: run %d failed\n", i + 1);
      fs::remove_all(data);
      return 1;
    }
    times.push_back(ms);
  }
  fs::remove_all(data);
  std::sort(times.begin(), times.end());
  std::printf("ostrelle start-up to the first OnUpdate (%s), %d runs: min %.1f ms, median %.1f ms, max %.1f ms "
              "(goal < 300 ms)\n",
              window ? "window" : "Null platform", runs, times.front(), times[times.size() / 2], times.back());
  return 0;
}
