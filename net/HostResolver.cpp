/*
 * Resolves a host name to an IPv4 address under a deadline and a stop signal, which getaddrinfo
 * does not take. A detached thread does the blocking lookup while the caller polls the stop signal
 * and the lookup's done signal. If the caller gives up first, the thread runs on and its answer
 * goes with the shared Lookup.
 */
#include "net/HostResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>
#include <thread>

namespace HotFix_Common {
namespace {

using Clock = std::chrono::steady_clock;

// Shared by the waiting attempt and the lookup thread; whichever ends last
// frees it.
struct Lookup {
  std::mutex lock;
  ResolvedHost answer;
  WakeSignal done;
};

ResolvedHost lookUp(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &list);
  ResolvedHost out;
  if (rc != 0) {
    out.result = IoFailure(IoStatus::Failed, "cannot resolve host \"" + host + "\": " + ::gai_strerror(rc));
    return out;
  }
  // Frees the list on both returns below; the address is copied out before that.
  std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owned(list, &::freeaddrinfo);
  for (const addrinfo* a = list; a != nullptr; a = a->ai_next) {
    if (a->ai_family == AF_INET && a->ai_addr != nullptr) {
      out.address = reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr;
      return out;
    }
  }
  out.result = IoFailure(IoStatus::Failed, "host \"" + host + "\" has no IPv4 address");
  return out;
}

int millisecondsUntil(Clock::time_point deadline) {
  // Rounds up, so 0.3 ms left waits 1 ms instead of spinning on 0. The clamp keeps a past deadline
  // from going negative, which poll takes as no limit, and a far one within int.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 24 * 3600 * 1000));
}

}  // namespace

ResolvedHost ResolveIPv4(const std::string& host, Clock::time_point deadline, const WakeSignal& stop) {
  ResolvedHost out;
  if (host.empty()) {
    out.result = IoFailure(IoStatus::Failed, "no host is configured");
    return out;
  }
  // c_str() would end at the NUL, and a shorter name would be looked up.
  if (host.find('\0') != std::string::npos) {
    out.result = IoFailure(IoStatus::Failed, "the host name holds a NUL character");
    return out;
  }
  // A numeric address is answered here without a thread.
  if (::inet_pton(AF_INET, host.c_str(), &out.address) == 1) return out;

  std::shared_ptr<Lookup> lookup;
  try {
    lookup = std::make_shared<Lookup>();
    // Captured by value, since the thread can outlive this call.
    std::thread([lookup, host] {
      ResolvedHost answer = lookUp(host);
      std::lock_guard guard(lookup->lock);
      lookup->answer = std::move(answer);
      // Raised after the answer is stored and under the lock, so the waiter reads it whole.
      lookup->done.Raise();
    }).detach();
  } catch (const std::exception& e) {
    out.result = IoFailure(IoStatus::Failed, std::string("cannot start the name lookup: ") + e.what());
    return out;
  }

  for (;;) {
    pollfd fds[2] = {{stop.fd(), POLLIN, 0}, {lookup->done.fd(), POLLIN, 0}};
    const int n = ::poll(fds, 2, millisecondsUntil(deadline));
    // Saved at once, as later calls may change errno.
    const int pollErrno = errno;
    // Asked first, so a stop wins over an answer that arrives in the same round.
    if (stop.Raised()) {
      out.result = IoFailure(IoStatus::Stopped, "stopped");
      return out;
    }
    if (lookup->done.Raised()) {
      std::lock_guard guard(lookup->lock);
      return lookup->answer;
    }
    // A wait that ended early or was capped at a day goes round again with the time left worked
    // out anew.
    if (n == 0 && Clock::now() >= deadline) {
      out.result = IoFailure(IoStatus::TimedOut, "name lookup of \"" + host + "\" did not answer in time");
      return out;
    }
    if (n < 0 && pollErrno != EINTR) {
      out.result = IoFailure(IoStatus::Failed, "poll failed while resolving \"" + host + "\"");
      return out;
    }
  }
}

}  // namespace HotFix_Common
