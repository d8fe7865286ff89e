#pragma once

#include <netinet/in.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

#include "net/IoResult.h"
#include "net/SocketHandle.h"
#include "net/WakeSignal.h"
#include "net/wire/Bytes.h"

namespace HotFix_Common {

// One connected IPv4 stream socket, non-blocking underneath: every wait is a
// poll() that also watches the owner's stop signal, so no call outlives a stop
// or its own time bound.
//
// Receive runs on one thread (the receive thread) while SendAll may run on
// any other; Shutdown from any thread wakes both. The descriptor is closed
// only when the last shared owner lets go, so a send still in flight never
// writes into a descriptor number that was closed and handed out again.
class TcpConnection {
 public:
  struct Opened {
    IoResult result;
    std::shared_ptr<TcpConnection> connection;  // set when result is Ok
  };

  // Opens a socket and connects it to address:port, giving up at `deadline`.
  static Opened Connect(const in_addr& address, std::uint16_t port,
                        std::chrono::steady_clock::time_point deadline, const WakeSignal& stop);

  explicit TcpConnection(SocketHandle socket) : m_socket(std::move(socket)) {}

  // Waits for bytes and reads at most buffer.size() of them. Closed when the
  // peer ended the stream (or Shutdown was called).
  IoResult Receive(std::span<std::uint8_t> buffer, const WakeSignal& stop);

  // Writes all of `bytes` or fails; concurrent callers are serialised so
  // frames never interleave. `bytes` in the result counts what was written,
  // so a caller can tell a frame cut short (the stream is then unusable).
  IoResult SendAll(Packet::ByteView bytes, std::chrono::milliseconds timeout, const WakeSignal& stop);

  // Ends both directions; blocked Receive and SendAll calls return.
  void Shutdown();

 private:
  SocketHandle m_socket;
  std::mutex m_sendLock;
};

}  // namespace HotFix_Common
