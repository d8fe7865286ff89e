/*
 * Opens a non-blocking IPv4 TCP connection and moves bytes over it, with blocking behaviour
 * rebuilt on poll. Connect, Receive and SendAll all wait in waitFor, which watches the stop signal
 * beside the socket, so raising it ends a wait on any thread. Outcomes come back as IoResult
 * values. One thread may receive while others send, and Shutdown from any thread wakes them
 * without closing the descriptor.
 */
#include "net/TcpConnection.h"

#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace HotFix_Common {
namespace {

using Clock = std::chrono::steady_clock;

#ifdef MSG_NOSIGNAL
constexpr int kSendFlags = MSG_NOSIGNAL;  // a closed peer is an error code, never a SIGPIPE
#else
constexpr int kSendFlags = 0;
#endif

std::string errorText(int err) { return std::generic_category().message(err); }

// Rounded up, so a remaining 0.3 ms polls for 1 ms instead of spinning at 0. A passed deadline
// gives 0, and the upper clamp of one day keeps the value within int; waitFor simply loops if that
// runs out first.
int millisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 24 * 3600 * 1000));
}

// Waits until `fd` shows `events`, the stop signal is raised or the deadline
// passes (none: no deadline).
IoStatus waitFor(int fd, short events, const WakeSignal& stop, const Clock::time_point* deadline, int& err) {
  for (;;) {
    pollfd fds[2] = {{stop.fd(), POLLIN, 0}, {fd, events, 0}};
    const int n = ::poll(fds, 2, deadline != nullptr ? millisecondsUntil(*deadline) : -1);
    if (n < 0) {
      // A signal interrupted the wait; the next round works out the remaining time anew.
      if (errno == EINTR) continue;
      err = errno;
      return IoStatus::Failed;
    }
    // Tested before the socket, so stopping wins when both are ready.
    if (stop.Raised()) return IoStatus::Stopped;
    if (n > 0 && fds[1].revents != 0) return IoStatus::Ok;  // ready, or an error the next call reports
    if (deadline != nullptr && Clock::now() >= *deadline) return IoStatus::TimedOut;
  }
}

// Close-on-exec is set too, so the descriptor does not leak into a program started with exec.
bool makeNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
         ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC) == 0;
}

}  // namespace

// On each early return the SocketHandle closes the socket; only success moves it into a
// TcpConnection.
TcpConnection::Opened TcpConnection::Connect(const in_addr& address, std::uint16_t port,
                                              Clock::time_point deadline, const WakeSignal& stop) {
  Opened out;
  SocketHandle socket(::socket(AF_INET, SOCK_STREAM, 0));
  if (!socket.valid()) {
    out.result = IoFailure(IoStatus::Failed, "cannot open a socket: " + errorText(errno));
    return out;
  }
  if (!makeNonBlocking(socket.get())) {
    out.result = IoFailure(IoStatus::Failed, "cannot make the socket non-blocking: " + errorText(errno));
    return out;
  }
  const int one = 1;
  // Hall requests are small and answered one by one: no Nagle delay.
  ::setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
#ifdef SO_NOSIGPIPE
  ::setsockopt(socket.get(), SOL_SOCKET, SO_NOSIGPIPE, &one, sizeof one);
#endif

  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr = address;
  to.sin_port = htons(port);
  if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
    // On a non-blocking socket these two mean the connect goes on in the background, not that it
    // failed.
    if (errno != EINPROGRESS && errno != EINTR) {
      out.result = IoFailure(IoStatus::Failed, errorText(errno));
      return out;
    }
    int err = 0;
    const IoStatus waited = waitFor(socket.get(), POLLOUT, stop, &deadline, err);
    if (waited == IoStatus::TimedOut) {
      out.result = IoFailure(IoStatus::TimedOut, "no answer in time");
      return out;
    }
    if (waited != IoStatus::Ok) {
      out.result = IoFailure(waited, waited == IoStatus::Stopped ? "stopped" : errorText(err));
      return out;
    }
    // The socket becomes writable when the connect fails as well; SO_ERROR tells the two apart, 0
    // meaning connected.
    socklen_t len = sizeof err;
    if (::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err != 0) {
      out.result = IoFailure(IoStatus::Failed, errorText(err));
      return out;
    }
  }
  out.connection = std::make_shared<TcpConnection>(std::move(socket));
  return out;
}

// Has no deadline: it waits until data, a close, an error or the stop signal. The buffer must not
// be empty, since recv would then return 0, which is read here as a close.
IoResult TcpConnection::Receive(std::span<std::uint8_t> buffer, const WakeSignal& stop) {
  for (;;) {
    int err = 0;
    const IoStatus waited = waitFor(m_socket.get(), POLLIN, stop, nullptr, err);
    if (waited == IoStatus::Stopped) return IoFailure(IoStatus::Stopped, "stopped");
    if (waited != IoStatus::Ok) return IoFailure(IoStatus::Failed, errorText(err));
    const auto n = ::recv(m_socket.get(), buffer.data(), buffer.size(), 0);
    if (n > 0) return IoResult{IoStatus::Ok, static_cast<std::size_t>(n), {}};
    if (n == 0) return IoFailure(IoStatus::Closed, "the server closed the connection");
    // Readiness can be gone by the time recv runs, so this goes back to waiting.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
    return IoFailure(IoStatus::Failed, errorText(errno));
  }
}

// The lock is held for the whole frame, so frames of two threads never mix. The time bound starts
// once the lock is taken and covers all partial writes together: if 600 of 1000 bytes go out
// first, the other 400 must follow before the same deadline. On failure, bytes tells how much was
// written.
IoResult TcpConnection::SendAll(Packet::ByteView bytes, std::chrono::milliseconds timeout, const WakeSignal& stop) {
  std::lock_guard guard(m_sendLock);
  const Clock::time_point deadline = Clock::now() + timeout;
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const auto n = ::send(m_socket.get(), bytes.data() + sent, bytes.size() - sent, kSendFlags);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      return IoFailure(IoStatus::Failed, errorText(errno), sent);
    }
    if (n < 0 && errno == EINTR) continue;
    int err = 0;
    const IoStatus waited = waitFor(m_socket.get(), POLLOUT, stop, &deadline, err);
    if (waited == IoStatus::TimedOut) {
      return IoFailure(IoStatus::TimedOut,
                       "the frame could not be written within " + std::to_string(timeout.count()) + " ms", sent);
    }
    if (waited == IoStatus::Stopped) return IoFailure(IoStatus::Stopped, "stopped", sent);
    if (waited != IoStatus::Ok) return IoFailure(IoStatus::Failed, errorText(err), sent);
  }
  return IoResult{IoStatus::Ok, sent, {}};
}

// The descriptor number stays reserved until the last owner lets go, so a thread still polling it
// cannot end up on an unrelated, newly opened file.
void TcpConnection::Shutdown() { ::shutdown(m_socket.get(), SHUT_RDWR); }

}  // namespace HotFix_Common
