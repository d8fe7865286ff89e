/*
 * Writes levelled lines to a log file and to standard error under one lock, and can put itself
 * behind the simulation's log sinks. Once the file is full or could not be opened, only the echo
 * to standard error remains.
 */
#include "app/log/ClientLog.h"

#include <string>
#include <system_error>

#include "battle/ports/LogTools.h"

namespace app {
namespace fs = std::filesystem;

namespace {
void toStderr(std::string_view message) {
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}
}  // namespace

ClientLog::ClientLog(const fs::path& folder, std::uintmax_t limitBytes)
    : m_file(folder / kFileName), m_limit(limitBytes) {
  std::error_code ec;
  // Failures here and in the rename are not thrown; an unusable folder shows when fopen fails.
  fs::create_directories(folder, ec);
  if (fs::exists(m_file, ec)) fs::rename(m_file, folder / kPreviousFileName, ec);
  m_out = std::fopen(m_file.string().c_str(), "wb");
  if (!m_out) toStderr("ClientLog: cannot write " + m_file.string() + "; logging to standard error only");
}

ClientLog::~ClientLog() {
  if (m_out) std::fclose(m_out);
}

void ClientLog::Info(std::string_view message) { write('I', message); }

void ClientLog::Error(std::string_view message) { write('E', message); }

void ClientLog::Note(std::string_view message) { write('I', message, HotFix_Common::LogTools::Enabled()); }

void ClientLog::write(char level, std::string_view message, bool echo) {
  std::lock_guard guard(m_lock);
  if (echo) toStderr(message);
  if (!m_out || m_full) return;
  // The 3 extra bytes are the level letter, the space and the newline: a 5-byte message counts as
  // 8.
  const std::uintmax_t size = message.size() + 3;
  // The closing line is not counted, so the file may end slightly above the limit.
  if (m_written + size > m_limit) {
    std::fputs("E log file full: later lines went to standard error only\n", m_out);
    std::fflush(m_out);
    m_full = true;
    return;
  }
  std::fputc(level, m_out);
  std::fputc(' ', m_out);
  std::fwrite(message.data(), 1, message.size(), m_out);
  std::fputc('\n', m_out);
  // Flushed per line: the file is what is left to read after a crash.
  std::fflush(m_out);
  m_written += size;
}

void ClientLog::Install(std::shared_ptr<ClientLog> log) {
  using HotFix_Common::LogTools;
  if (!log) {
    LogTools::SetInfoSink({});
    LogTools::SetErrorSink({});
    return;
  }
  // Each sink holds a share of the log, which therefore lives at least as long as it is installed.
  LogTools::SetInfoSink([log](std::string_view m) { log->Info(m); });
  LogTools::SetErrorSink([log](std::string_view m) { log->Error(m); });
}

}  // namespace app
