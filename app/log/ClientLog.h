#pragma once
// The client's log: error lines go to standard error and to the log file in
// the writable data folder; information lines (the simulation's Log, shown
// only when verbose) go to both too. The previous run's file is kept beside
// it, and a file that reaches its size limit stops growing with one last line.
//
// Install routes the simulation's LogTools through it; every thread may log.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

namespace app {

class ClientLog {
 public:
  static constexpr const char* kFileName = "ostrelle.log";
  static constexpr const char* kPreviousFileName = "ostrelle.previous.log";
  static constexpr std::uintmax_t kDefaultLimit = 16u << 20;

  // Opens the log file in `folder`; when it cannot be opened the log says so
  // once on standard error and goes on without a file.
  explicit ClientLog(const std::filesystem::path& folder, std::uintmax_t limitBytes = kDefaultLimit);
  ~ClientLog();
  ClientLog(const ClientLog&) = delete;
  ClientLog& operator=(const ClientLog&) = delete;

  void Info(std::string_view message);
  void Error(std::string_view message);
  // An information line of the engine's own log (start-up's steps, what the
  // scripts say): always in the file, on standard error only when the
  // simulation's information log is on (verbose), so a facade that reports
  // every frame does not flood the terminal.
  void Note(std::string_view message);

  const std::filesystem::path& File() const { return m_file; }

  // The simulation's log sinks write through `log` (none: back to the
  // simulation's defaults).
  static void Install(std::shared_ptr<ClientLog> log);

 private:
  void write(char level, std::string_view message, bool echo = true);

  std::mutex m_lock;
  std::filesystem::path m_file;
  std::FILE* m_out = nullptr;
  std::uintmax_t m_limit;
  std::uintmax_t m_written = 0;
  bool m_full = false;
};

}  // namespace app
