#pragma once
// How the client talks to the update server: where it is, what it trusts,
// how long it waits, how much it takes and how often it tries again. The
// defaults are the shipped client's; tests loosen only what they must (a
// CA file of their own, short waits, http to 127.0.0.1).

#include <cstddef>
#include <cstdint>
#include <string>

namespace app {

struct HttpSettings {
  // A PEM file of the only certificate authorities to trust; empty: the
  // system's.
  std::string caFile;
  // Plain http to 127.0.0.1 (and nowhere else), for tests only; redirects
  // stay https-only.
  bool allowLoopbackHttp = false;
  double connectTimeoutSeconds = 10;
  // A transfer that moves no byte for this long has failed.
  double stallSeconds = 20;
  double maxSeconds = 600;
  long maxRedirects = 3;
};

// Attempts per fetch and the waits between them: firstWaitSeconds after
// the first failure, doubling up to maxWaitSeconds.
struct RetryPolicy {
  int maxAttempts = 4;
  double firstWaitSeconds = 1;
  double maxWaitSeconds = 30;

  double WaitAfter(int failedAttempts) const;
};

struct UpdateSettings {
  // The update file is at protocol + "://" + host + "/" + platform + "/" +
  // application version + "/update.txt".
  std::string protocol = "https";
  std::string host;  // "name" or "name:port"; empty: no update server
  std::string platform = "Android";
  HttpSettings http;
  RetryPolicy retry;
  std::uint64_t maxUpdateFileBytes = 4u << 10;
  std::uint64_t maxListBytes = 16u << 20;
  std::uint64_t maxFileBytes = 256u << 20;
  std::size_t maxListEntries = 10000;
};

}  // namespace app
