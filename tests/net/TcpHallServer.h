#pragma once
// A minimal hall server for the TCP client's tests: listens on 127.0.0.1 on a
// port of the system's choice, and is driven step by step by the test thread
// (accept, write these bytes, read a frame, close), so every test decides
// exactly what the client sees and when. Every wait has a time bound.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "net/SocketHandle.h"
#include "net/wire/Bytes.h"
#include "net/wire/NetPacket.pb.h"
#include "net/wire/TcpFrame.h"

namespace tcptest {

using namespace std::chrono_literals;
using HotFix_Common::SocketHandle;
using Clock = std::chrono::steady_clock;

inline int msLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

inline sockaddr_in loopback(std::uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// One accepted connection, seen from the server.
class HallConnection {
 public:
  explicit HallConnection(SocketHandle s) : m_socket(std::move(s)) {
    const int one = 1;
    ::setsockopt(m_socket.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }

  bool SendRaw(Packet::ByteView bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const auto n = ::send(m_socket.get(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }
  bool SendPacket(const Packet::NetPacket& packet) {
    auto frame = Packet::EncodeTcpFrame(packet);
    return frame.ok() && SendRaw(frame.value());
  }

  // The next whole frame, prefix included, as the client wrote it.
  std::optional<Packet::Bytes> ReadFrame(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
      if (m_inbox.size() >= 4) {
        const std::size_t length = m_inbox[0] | (m_inbox[1] << 8) | (m_inbox[2] << 16) |
                                   (static_cast<std::size_t>(m_inbox[3]) << 24);
        if (length < 4) return std::nullopt;
        if (m_inbox.size() >= length) {
          Packet::Bytes frame(m_inbox.begin(), m_inbox.begin() + static_cast<std::ptrdiff_t>(length));
          m_inbox.erase(m_inbox.begin(), m_inbox.begin() + static_cast<std::ptrdiff_t>(length));
          return frame;
        }
      }
      if (!readSome(deadline)) return std::nullopt;
    }
  }
  std::optional<Packet::NetPacket> ReadPacket(std::chrono::milliseconds timeout) {
    auto frame = ReadFrame(timeout);
    if (!frame) return std::nullopt;
    Packet::NetPacket packet;
    if (!packet.ParseFromArray(frame->data() + 4, static_cast<int>(frame->size() - 4))) return std::nullopt;
    return packet;
  }

  // True once the client has closed its end (its unread bytes are skipped).
  bool WaitClosed(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      pollfd fd{m_socket.get(), POLLIN, 0};
      if (::poll(&fd, 1, msLeft(deadline)) <= 0) continue;
      std::uint8_t buffer[4096];
      const auto n = ::recv(m_socket.get(), buffer, sizeof buffer, 0);
      if (n <= 0) return true;
    }
    return false;
  }

  void Close() { m_socket.reset(); }

 private:
  bool readSome(Clock::time_point deadline) {
    pollfd fd{m_socket.get(), POLLIN, 0};
    if (::poll(&fd, 1, msLeft(deadline)) <= 0) return false;
    std::uint8_t buffer[65536];
    const auto n = ::recv(m_socket.get(), buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    m_inbox.insert(m_inbox.end(), buffer, buffer + n);
    return true;
  }

  SocketHandle m_socket;
  Packet::Bytes m_inbox;
};

class HallServer {
 public:
  explicit HallServer(int backlog = 8) : m_listener(::socket(AF_INET, SOCK_STREAM, 0)) {
    const int one = 1;
    ::setsockopt(m_listener.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a = loopback(0);
    if (::bind(m_listener.get(), reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(m_listener.get(), backlog) != 0) {
      m_listener.reset();
      return;
    }
    socklen_t len = sizeof a;
    ::getsockname(m_listener.get(), reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
  }

  bool ok() const { return m_listener.valid(); }
  std::uint16_t port() const { return m_port; }

  std::optional<HallConnection> Accept(std::chrono::milliseconds timeout = 2000ms) {
    pollfd fd{m_listener.get(), POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(timeout.count())) <= 0) return std::nullopt;
    SocketHandle s(::accept(m_listener.get(), nullptr, nullptr));
    if (!s.valid()) return std::nullopt;
    return HallConnection(std::move(s));
  }

  // Stops listening: later connects are refused at once.
  void Close() { m_listener.reset(); }

 private:
  SocketHandle m_listener;
  std::uint16_t m_port = 0;
};

// A loopback port with nothing listening: a connect is refused at once.
inline std::uint16_t ClosedPort() {
  HallServer probe;
  const std::uint16_t port = probe.port();
  probe.Close();
  return port;
}

// A listener whose accept queue is full and never drained: the kernel drops
// further connection requests, so a connect gets no answer at all.
class FullBacklogListener {
 public:
  FullBacklogListener() : m_server(0) {
    for (int i = 0; i < 64 && !m_full; ++i) {
      SocketHandle s(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
      sockaddr_in a = loopback(m_server.port());
      ::connect(s.get(), reinterpret_cast<sockaddr*>(&a), sizeof a);
      pollfd fd{s.get(), POLLOUT, 0};
      // On loopback a connect that is answered is answered at once.
      if (::poll(&fd, 1, 200) == 0) m_full = true;
      m_fillers.push_back(std::move(s));
    }
  }
  bool full() const { return m_full; }
  std::uint16_t port() const { return m_server.port(); }

 private:
  HallServer m_server;
  std::vector<SocketHandle> m_fillers;
  bool m_full = false;
};

}  // namespace tcptest
