#pragma once
// Running the real programs from a test: a shell command with what it wrote
// kept, whole files read back (screenshots, logs), and the digest lines of
// a battle's output.

#include <filesystem>
#include <string>
#include <vector>

namespace view::testing {

std::string ReadFile(const std::filesystem::path& file);

struct ProgramResult {
  int status = -1;  // the exit status; -1 when the program did not exit (a signal)
  std::string err;  // what it wrote to standard error
  std::string out;  // what it wrote to standard output, when caught
};

// Which of the program's streams RunCommand keeps. Standard output is left
// alone unless asked, so a command may send it where it likes.
enum class Caught { Err, OutAndErr };

// Runs `command` through the shell; the caught streams go to temporary
// files that are read back and removed.
ProgramResult RunCommand(const std::string& command, Caught caught = Caught::Err);

// The lines of `text` that are state digests ("digest <frame> <hex>").
std::vector<std::string> DigestLines(const std::string& text);

}  // namespace view::testing
