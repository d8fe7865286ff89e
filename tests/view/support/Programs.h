#pragma once
// Running the real programs from a test: a shell command with its standard
// error kept, and whole files read back (screenshots, logs).

#include <filesystem>
#include <string>

namespace view::testing {

std::string ReadFile(const std::filesystem::path& file);

struct ProgramResult {
  int status = -1;  // the exit status; -1 when the program did not exit (a signal)
  std::string err;  // what it wrote to standard error
};

// Runs `command` through the shell; its standard error goes to a temporary
// file that is read back and removed.
ProgramResult RunCommand(const std::string& command);

}  // namespace view::testing
