// Resident memory of the client through a whole 3v3 battle: the program's
// autoplay (start screen, main screen, the battle with a computer in the
// local seat, the result, the main screen) run as a child, its peak
// resident set read from the kernel when it exits.
//   bench_client_memory [--window] [--program PATH]
// With --window the client draws in a real window (run it under xvfb-run
// or on a desktop), else on the Null platform. Goal: under 200 MB.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  bool window = false;
  std::string program = OSTRELLE_CLIENT;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--window") {
      window = true;
    } else if (arg == "--program" && i + 1 < argc) {
      program = argv[++i];
    } else {
      std::fprintf(stderr, "usage: bench_client_memory [--window] [--program PATH]\n");
      return 2;
    }
  }
  const fs::path work = fs::temp_directory_path() / ("ostrelle_memory_bench_" + std::to_string(::getpid()));
  fs::remove_all(work);
  std::vector<std::string> args{program, "--data-dir", (work / "data").string(), "--autoplay",
                                "--autoplay-out", (work / "out").string()};
  if (!window) args.emplace_back("--null-platform");
  std::vector<char*> argv2;
  for (auto& a : args) argv2.push_back(a.data());
  argv2.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv2.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::fprintf(stderr, "bench_client_memory: cannot start %s\n", program.c_str());
    return 1;
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  fs::remove_all(work);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "bench_client_memory: the autoplay failed\n");
    return 1;
  }
  // ru_maxrss is in kilobytes on Linux.
  std::printf("ostrelle autoplay of a 3v3 battle (%s): peak resident memory %.1f MB (goal < 200 MB)\n",
              window ? "window" : "Null platform", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
