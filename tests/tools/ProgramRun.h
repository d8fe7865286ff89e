#pragma once
// Running one of the project's programs from a test: its exit status and
// what it wrote to each stream, and the digest lines of its output.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace programtest {

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
  int status = -1;
  std::string out, err;
};

// `prefix program args` through the shell, its streams caught in files.
inline Outcome Command(const std::string& prefix, const std::string& program, const std::string& args) {
  namespace fs = std::filesystem;
  const fs::path base = fs::temp_directory_path() / ("play_" + std::to_string(::getpid()));
  const std::string command =
      prefix + " " + program + " " + args + " >" + base.string() + ".out 2>" + base.string() + ".err";
  const int status = std::system(command.c_str());
  Outcome r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(base.string() + ".out"), ReadAll(base.string() + ".err")};
  fs::remove(base.string() + ".out");
  fs::remove(base.string() + ".err");
  return r;
}

inline std::vector<std::string> DigestLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("digest ", 0) == 0) lines.push_back(line);
  return lines;
}

}  // namespace programtest
