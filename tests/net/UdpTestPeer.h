#pragma once
// A UDP socket on 127.0.0.1 that a test drives by hand: it plays the server
// (or a stranger) for the battle connection's tests. Every wait is bounded.

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>

#include <asio/io_context.hpp>
#include <asio/ip/address_v4.hpp>
#include <asio/ip/udp.hpp>

#include "net/wire/Bytes.h"
#include "net/wire/Datagram.h"
#include "net/wire/NetPacket.pb.h"

namespace udptest {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Endpoint = asio::ip::udp::endpoint;

struct Datagram {
  Packet::Bytes bytes;
  Endpoint from;
};

class UdpTestPeer {
 public:
  UdpTestPeer() : m_socket(m_io, Endpoint(asio::ip::address_v4::loopback(), 0)) {}
  // Bound to a given port (a port a test closed and takes again).
  explicit UdpTestPeer(std::uint16_t port) : m_socket(m_io, Endpoint(asio::ip::address_v4::loopback(), port)) {}

  std::uint16_t Port() const { return m_socket.local_endpoint().port(); }

  void SendTo(std::uint16_t port, Packet::ByteView bytes) {
    m_socket.send_to(asio::buffer(bytes.data(), bytes.size()), Endpoint(asio::ip::address_v4::loopback(), port));
  }
  void SendPacketTo(std::uint16_t port, const Packet::NetPacket& packet) {
    SendTo(port, Packet::EncodeDatagramFromServer(packet).value());
  }

  std::optional<Datagram> Receive(std::chrono::milliseconds timeout = 2000ms) {
    pollfd p{};
    p.fd = m_socket.native_handle();
    p.events = POLLIN;
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return std::nullopt;
    Datagram d;
    d.bytes.resize(64 * 1024);
    std::error_code ec;
    const std::size_t n = m_socket.receive_from(asio::buffer(d.bytes), d.from, 0, ec);
    if (ec) return std::nullopt;
    d.bytes.resize(n);
    return d;
  }

  // The next datagram that decodes as one to the server with `opCode`;
  // others are skipped.
  std::optional<std::pair<Packet::ServerBoundDatagram, Endpoint>> ReceiveOp(Packet::OpCode opCode,
                                                                            std::chrono::milliseconds timeout = 2000ms) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      auto d = Receive(left);
      if (!d) break;
      auto decoded = Packet::DecodeDatagramToServer(Packet::ByteView(d->bytes.data(), d->bytes.size()));
      if (decoded && decoded.value().packet.opCode == opCode) return std::make_pair(decoded.value(), d->from);
    }
    return std::nullopt;
  }

 private:
  asio::io_context m_io;
  asio::ip::udp::socket m_socket;
};

// Polls `condition` until it holds or `timeout` passes.
inline bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 3000ms) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(1ms);
  }
  return condition();
}

}  // namespace udptest
