/*
 * Runs shell commands with their output sent to temporary files, then reads those back for tests
 * to inspect.
 */
#include "tests/view/support/Programs.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace view::testing {

// A file that can't be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ProgramResult RunCommand(const std::string& command, Caught caught) {
  // The process id separates test processes running at once, and the atomic counter separates
  // calls within one process.
  static std::atomic<int> serial{0};
  const std::string base = (std::filesystem::temp_directory_path() /
                            ("ostrelle_run_" + std::to_string(::getpid()) + "_" + std::to_string(serial++)))
                               .string();
  const bool out = caught == Caught::OutAndErr;
  // The redirections go after the whole command, so in "a; b" they apply to b alone.
  const std::string redirect = (out ? " >" + base + ".out" : std::string()) + " 2>" + base + ".err";
  const int status = std::system((command + redirect).c_str());
  ProgramResult r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(base + ".err"), {}};
  std::filesystem::remove(base + ".err");
  if (out) {
    r.out = ReadFile(base + ".out");
    std::filesystem::remove(base + ".out");
  }
  return r;
}

std::vector<std::string> DigestLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("digest ", 0) == 0) lines.push_back(line);
  return lines;
}

}  // namespace view::testing
