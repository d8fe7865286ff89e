/*
 * Runs one fetch as a state machine driven by Poll: Waiting until the delay is over, Fetching
 * while the request runs, then Succeeded, Failed or back to Waiting. Failures pass through
 * attemptFailed, which alone decides whether to retry.
 */
#include "app/update/DownloadMgr.h"

#include <algorithm>
#include <cmath>

#include "battle/ports/LogTools.h"

namespace app {

double RetryPolicy::WaitAfter(int failedAttempts) const {
  // With a first wait of 2 s and a maximum of 10 s, the waits are 2, 4, 8, 10, 10.
  const double wait = firstWaitSeconds * std::pow(2.0, std::max(0, failedAttempts - 1));
  return std::clamp(wait, 0.0, std::max(0.0, maxWaitSeconds));
}

namespace {

DownloadMgr::Clock::duration seconds(double s) {
  return std::chrono::duration_cast<DownloadMgr::Clock::duration>(
      std::chrono::duration<double>(std::isfinite(s) ? std::max(0.0, s) : 0.0));
}

}  // namespace

void DownloadMgr::Begin(std::string url, std::uint64_t maxBytes, SinkFor sink, Check check, double delaySeconds) {
  Cancel();
  m_url = std::move(url);
  m_maxBytes = maxBytes;
  m_sinkFor = std::move(sink);
  m_check = std::move(check);
  m_attempts = 0;
  m_error.clear();
  m_writeFailed = false;
  m_state = State::Waiting;
  m_waitUntil = Clock::now() + seconds(delaySeconds);
}

void DownloadMgr::Cancel() {
  // The request goes before the sink's provider, since it writes into that sink.
  m_request.reset();
  m_sinkFor = {};
  m_check = {};
  if (Active()) m_state = State::Idle;
}

bool DownloadMgr::Poll() {
  if (m_state == State::Waiting && Clock::now() >= m_waitUntil) startAttempt();
  if (m_state == State::Fetching && m_request->Poll()) {
    // Copied because the request is destroyed on the next line.
    const HttpOutcome outcome = m_request->Outcome();
    m_request.reset();
    if (!outcome.ok) {
      attemptFailed(outcome.error, !outcome.writeFailed && !outcome.refused, outcome.writeFailed);
    } else if (std::optional<Problem> bad = m_check ? m_check() : std::nullopt) {
      attemptFailed(std::move(bad->why), bad->retry, !bad->retry);
    } else {
      m_state = State::Succeeded;
    }
  }
  if (m_state != State::Succeeded && m_state != State::Failed) return false;
  // A finished fetch lets go of the sink and the check it was given.
  m_sinkFor = {};
  m_check = {};
  return true;
}

void DownloadMgr::startAttempt() {
  // Counted before the sink is asked for, so a missing sink also uses up an attempt.
  ++m_attempts;
  std::string why;
  BodySink* sink = m_sinkFor ? m_sinkFor(&why) : nullptr;
  if (!sink) {
    attemptFailed(why.empty() ? "no place to write the body" : why, false, true);
    return;
  }
  m_request = std::make_unique<HttpGet>(m_url, m_http, m_maxBytes, *sink);
  m_state = State::Fetching;
}

void DownloadMgr::attemptFailed(std::string why, bool retry, bool writeFailed) {
  m_error = std::move(why);
  m_writeFailed = writeFailed;
  // With maxAttempts at 3, the first two failures wait and the third ends the fetch.
  if (!retry || m_attempts >= m_retry.maxAttempts) {
    m_state = State::Failed;
    return;
  }
  const double wait = m_retry.WaitAfter(m_attempts);
  HotFix_Common::LogTools::Log("DownloadMgr: " + m_url + ": " + m_error + "; trying again in " +
                               std::to_string(wait) + " s");
  m_waitUntil = Clock::now() + seconds(wait);
  m_state = State::Waiting;
}

float DownloadMgr::getDownProgress() const {
  switch (m_state) {
    case State::Idle: return 0;
    case State::Waiting: return 0;
    case State::Fetching: return m_request->Progress();
    case State::Succeeded:
    case State::Failed: return 1;
  }
  return 0;
}

}  // namespace app
