/*
 * Sends information and error lines to replaceable sinks, or to standard error when a sink is
 * empty. One mutex covers both sinks, so lines from different threads do not mix; the verbose
 * switch and the time scale are atomics outside it.
 */
#include "battle/ports/LogTools.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace HotFix_Common {
namespace {

// Network threads log too, so the sinks are guarded.
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
std::atomic<bool> g_verbose{false};
std::atomic<float> g_timeScale{1.0f};
LogTools::Sink& infoSink() {
  // Created on first use, so logging also works from another file's static initialiser.
  static LogTools::Sink s;
  return s;
}
LogTools::Sink& errorSink() {
  static LogTools::Sink s;
  return s;
}

// Writes by length, because a string_view need not end in a zero byte, and flushes so each line is
// out at once.
void writeLine(std::FILE* f, std::string_view message) {
  std::fwrite(message.data(), 1, message.size(), f);
  std::fputc('\n', f);
  std::fflush(f);
}

}  // namespace

void LogTools::Log(std::string_view message) {
  // Tested before locking, so a disabled log costs one atomic read.
  if (!g_verbose.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(sinkMutex());
  if (infoSink())
    infoSink()(message);
  else
    writeLine(stderr, message);
}

void LogTools::LogError(std::string_view message) {
  std::lock_guard lock(sinkMutex());
  if (errorSink())
    errorSink()(message);
  else
    writeLine(stderr, message);
}

void LogTools::LogToFile(std::string_view) {}

void LogTools::setTimeScale(float value) { g_timeScale.store(value); }
float LogTools::timeScale() { return g_timeScale.load(); }

bool LogTools::Enabled() { return g_verbose.load(std::memory_order_relaxed); }
void LogTools::SetVerbose(bool verbose) { g_verbose.store(verbose); }

void LogTools::SetInfoSink(Sink sink) {
  std::lock_guard lock(sinkMutex());
  infoSink() = std::move(sink);
}
void LogTools::SetErrorSink(Sink sink) {
  std::lock_guard lock(sinkMutex());
  errorSink() = std::move(sink);
}

}  // namespace HotFix_Common
