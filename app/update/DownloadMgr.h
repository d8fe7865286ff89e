#pragma once
// Fetches one address at a time for the update: after an optional delay,
// an HTTP GET into a sink, the body checked when it is complete (an MD5),
// and a failed attempt tried again after a wait that doubles, up to the
// policy's number of attempts; then it gives up with the last reason. A
// sink that cannot be written ends the fetch at once: trying again would
// not help. Waits are wall-clock time, so a paused game does not stop an
// update nor make it hammer the server.
//
// Main thread; Poll once per frame.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/update/HttpClient.h"
#include "app/update/UpdateSettings.h"

namespace app {

class DownloadMgr {
 public:
  using Clock = std::chrono::steady_clock;
  // A sink emptied for a new attempt; none when that is impossible (a
  // write failure).
  using SinkFor = std::function<BodySink*(std::string* why)>;
  // What is wrong with a complete body; `retry` false when trying again
  // cannot help (the body could not be written).
  struct Problem {
    std::string why;
    bool retry = true;
  };
  // Judges a complete body: none when it is good.
  using Check = std::function<std::optional<Problem>()>;

  DownloadMgr(HttpSettings http, RetryPolicy retry) : m_http(std::move(http)), m_retry(retry) {}

  void Begin(std::string url, std::uint64_t maxBytes, SinkFor sink, Check check = {}, double delaySeconds = 0);
  // Moves the fetch on; true once it has succeeded or given up (it then
  // lets go of the sink and the check).
  bool Poll();
  // Stops a fetch under way and lets go of the sink and the check; a
  // finished fetch keeps its outcome.
  void Cancel();

  bool Active() const { return m_state == State::Waiting || m_state == State::Fetching; }
  bool Succeeded() const { return m_state == State::Succeeded; }
  // Why the last attempt failed (after giving up: why it gave up).
  const std::string& Error() const { return m_error; }
  // Gave up because the body could not be written (not the network's fault).
  bool WriteFailed() const { return m_writeFailed; }
  // Attempts started for the current address.
  int Attempts() const { return m_attempts; }
  const std::string& Url() const { return m_url; }

  // 0 without a request, 1 when done, else the request's progress.
  float getDownProgress() const;

 private:
  enum class State { Idle, Waiting, Fetching, Succeeded, Failed };

  void startAttempt();
  void attemptFailed(std::string why, bool retry, bool writeFailed = false);

  HttpSettings m_http;
  RetryPolicy m_retry;
  State m_state = State::Idle;
  std::string m_url;
  std::uint64_t m_maxBytes = 0;
  SinkFor m_sinkFor;
  Check m_check;
  std::unique_ptr<HttpGet> m_request;
  Clock::time_point m_waitUntil;
  int m_attempts = 0;
  std::string m_error;
  bool m_writeFailed = false;
};

}  // namespace app
