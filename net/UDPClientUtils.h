#pragma once
// The battle's datagram socket: NetPackets to the game server with the
// match's game id in front, and every datagram from the server, parsed, to
// the owner.
//
// One instance per connection: the frame exchange makes a new one for every
// connection and every reconnect, and a disconnected instance stays
// disconnected. The socket is connected to the server's endpoint, so the
// system drops datagrams from any other address or port before they reach
// us.
//
// Threads. InitSocket, SocketSend and Disconnect may be called on any
// thread. Every operation on the socket itself runs on the client's strand of
// the completion loop, one at a time; pending operations hold a share of the
// client, so an instance the owner has dropped lives until they finish.
// Sends never block: datagrams wait in a queue, oldest first, with one send
// in flight. The data callback runs on the completion thread; once
// Disconnect has returned it never runs again (a call in progress on another
// thread is waited for; from inside the callback, Disconnect returns at once).
//
// Bad input: a datagram that is not a NetPacket, carries an op code outside
// the enumeration or a payload that does not parse is dropped (counted and
// logged at most once a second) and the receive loop goes on. So do receive
// errors that a later datagram can clear (a port unreachable report, say).

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>
#include <asio/strand.hpp>

#include "net/RateLimitedLog.h"
#include "net/wire/Bytes.h"
#include "net/wire/Envelope.h"
#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

// InitSocket refused: replay mode, a host that does not resolve, a bad port
// or a socket the system would not give.
class UdpClientError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the datagrams go.
struct UDPClientTarget {
  // The game server host: an IP address, or a name whose first address is used.
  std::string host;
  // The match's port.
  int port = 0;
  // The match's game id; its low 16 bits lead every datagram.
  std::int32_t gameId = 0;
  // The address the match named; only logged (the host setting decides).
  std::string matchedIp;
};

struct UDPClientStats {
  std::uint64_t sent = 0;            // datagrams handed to the system
  std::uint64_t notSent = 0;         // too long for a buffer, or the system refused
  std::uint64_t received = 0;        // datagrams handed to the data callback
  std::uint64_t dropped = 0;         // datagrams that did not parse
  std::uint64_t receiveErrors = 0;   // failed receives the loop went past
};

class UDPClientUtils : public std::enable_shared_from_this<UDPClientUtils> {
 public:
  using OnUDPInitedDelegate = std::function<void()>;
  using OnUDPReceiveDataDelegate = std::function<void(const Packet::DecodedPacket&)>;

  // What one send buffer holds: a longer datagram is not sent.
  static constexpr std::size_t kSendBufferSize = 1024;
  // Room for any UDP datagram, so nothing the server sends is cut.
  static constexpr std::size_t kReceiveBufferSize = 64 * 1024;

  // A client whose handlers run on `io`.
  static std::shared_ptr<UDPClientUtils> Create(std::shared_ptr<asio::io_context> io);
  ~UDPClientUtils();
  UDPClientUtils(const UDPClientUtils&) = delete;
  UDPClientUtils& operator=(const UDPClientUtils&) = delete;

  // Resolves the host, opens a socket on a free local port connected to the
  // server, starts receiving, marks the client connected and calls onInited
  // (on the caller's thread, before returning). Throws UdpClientError and
  // then sets nothing up. An instance is set up once.
  void InitSocket(const UDPClientTarget& target, OnUDPInitedDelegate onInited,
                  OnUDPReceiveDataDelegate onReceiveData);

  bool IsConnected() const { return m_isConnected.load(std::memory_order_acquire); }

  // Frames the packet and queues it. False when it is not sent: not
  // connected, or longer than a send buffer.
  bool SocketSend(const Packet::NetPacket& netPacket);

  // Empties both queues, marks the client disconnected, closes the socket
  // and drops the data callback.
  void Disconnect();

  // Lowercase hexadecimal text of the first `length` bytes, two digits a
  // byte; std::out_of_range when fewer are given.
  static std::string bytestohexstring(Packet::ByteView bytes, std::size_t length);

  // --- for tests and diagnostics ---
  UDPClientStats Stats() const;
  // The local port, 0 before set-up.
  std::uint16_t LocalPort() const { return m_localPort.load(std::memory_order_acquire); }
  std::size_t FreeBufferCount() const;
  std::size_t QueuedCount() const;
  bool Sending() const;

 private:
  struct Buff {
    std::array<std::uint8_t, kSendBufferSize> bytes{};
    std::size_t length = 0;
  };
  struct Callbacks {
    OnUDPReceiveDataDelegate onReceiveData;
  };

  explicit UDPClientUtils(std::shared_ptr<asio::io_context> io);

  // On the strand.
  void startReceive();
  void onReceive(const std::error_code& ec, std::size_t length);
  void startNextSend();
  void onSent(const std::error_code& ec);
  void closeSocket();

  void deliver(const Packet::DecodedPacket& packet);

  // Declared first: the socket is destroyed before the loop it belongs to.
  std::shared_ptr<asio::io_context> m_io;
  asio::strand<asio::io_context::executor_type> m_strand;
  asio::ip::udp::socket m_udpClient;
  asio::ip::udp::endpoint m_serverIPEndPoint;
  std::vector<std::uint8_t> m_receiveBuffer;
  std::int32_t m_gameId = 0;

  std::atomic<bool> m_isConnected{false};
  std::atomic<bool> m_initialised{false};
  std::atomic<std::uint16_t> m_localPort{0};

  // Guards the two queues, sending and sending_buff.
  mutable std::mutex lockobj;
  std::deque<std::unique_ptr<Buff>> m_cacheBuff;
  std::deque<std::unique_ptr<Buff>> sendMsgInfoQueue;
  std::unique_ptr<Buff> sending_buff;
  bool sending = false;

  // Held while the data callback runs; Disconnect takes it to drop the
  // callback, so no call is left running once it returns. Recursive, so the
  // callback itself may disconnect.
  std::recursive_mutex m_callbackLock;
  std::shared_ptr<const Callbacks> m_callbacks;

  std::atomic<std::uint64_t> m_sent{0};
  std::atomic<std::uint64_t> m_notSent{0};
  std::atomic<std::uint64_t> m_received{0};
  std::atomic<std::uint64_t> m_dropped{0};
  std::atomic<std::uint64_t> m_receiveErrors{0};
  RateLimitedLog m_dropLog;
};

}  // namespace HotFix_Common
