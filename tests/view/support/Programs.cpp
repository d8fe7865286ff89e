#include "tests/view/support/Programs.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <sys/wait.h>
#include <unistd.h>

namespace view::testing {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ProgramResult RunCommand(const std::string& command) {
  static std::atomic<int> serial{0};
  const std::filesystem::path errFile = std::filesystem::temp_directory_path() /
                                        ("ostrelle_err_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  const int status = std::system((command + " 2>" + errFile.string()).c_str());
  ProgramResult r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(errFile)};
  std::filesystem::remove(errFile);
  return r;
}

}  // namespace view::testing
