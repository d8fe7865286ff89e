/*
 * Runs two loops over one connected socket. InitSocket opens it on the caller's thread and posts
 * startReceive to the strand; from there startReceive and onReceive take turns, and each decoded
 * datagram goes through deliver to the owner's callback. SocketSend fills a buffer and queues it
 * under lockobj, posting startNextSend only when no send chain is running; startNextSend and
 * onSent then take turns until the queue is empty. Disconnect clears the flag both loops test and
 * posts the close to the strand.
 */
#include "net/UDPClientUtils.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <asio/bind_executor.hpp>
#include <asio/ip/address.hpp>
#include <asio/post.hpp>

#include "battle/GameData.h"
#include "battle/ports/LogTools.h"
#include "net/wire/Datagram.h"
#include "net/wire/HexText.h"
#include "net/wire/WireLimits.h"

namespace HotFix_Common {
namespace {

// SocketSend copies into a Buff with no length test of its own; it relies on the encoder refusing
// whatever exceeds this shared limit.
static_assert(UDPClientUtils::kSendBufferSize == Packet::kMaxDatagramToServer,
              "a send buffer holds exactly the longest datagram the server takes");
static_assert(UDPClientUtils::kReceiveBufferSize > Packet::kMaxDatagramFromServer,
              "the receive buffer holds any datagram whole");

// Room for a burst of frames after a stall: the frames of a catch-up arrive
// faster than one rendered frame drains them.
constexpr int kSocketReceiveBufferBytes = 1 << 20;

// Errors a later datagram clears: reports of an unreachable peer that a
// connected socket hands to the next receive, or a momentary shortage. Any
// other error ends the loop; the exchange's time-out then rebuilds the socket.
bool recoverable(const std::error_code& ec) {
  // True makes onReceive start another receive. operation_aborted is not listed because onReceive
  // handles it before asking.
  return ec == asio::error::connection_refused || ec == asio::error::connection_reset ||
         ec == asio::error::host_unreachable || ec == asio::error::network_unreachable ||
         ec == asio::error::message_size || ec == asio::error::try_again ||
         ec == asio::error::would_block || ec == asio::error::interrupted ||
         ec == asio::error::no_buffer_space || ec == asio::error::timed_out;
}

// A numeric host skips the lookup; a name is resolved synchronously, so the calling thread waits
// for the answer. The port must already be within 1 to 65535, or the cast to unsigned short would
// change it.
asio::ip::udp::endpoint resolve(asio::io_context& io, const UDPClientTarget& target) {
  std::error_code ec;
  const asio::ip::address address = asio::ip::make_address(target.host, ec);
  if (!ec) return {address, static_cast<unsigned short>(target.port)};
  asio::ip::udp::resolver resolver(io);
  const auto answer = resolver.resolve(target.host, std::to_string(target.port), ec);
  if (ec || answer.empty())
    throw UdpClientError("udp: the host \"" + target.host + "\" does not resolve" +
                         (ec ? ": " + ec.message() : std::string()));
  return answer.begin()->endpoint();
}

}  // namespace

// The constructor is private, out of reach of make_shared, hence the plain new. Shared ownership
// from the start is what lets the handlers call shared_from_this.
std::shared_ptr<UDPClientUtils> UDPClientUtils::Create(std::shared_ptr<asio::io_context> io) {
  if (!io) throw std::invalid_argument("UDPClientUtils needs an event loop");
  return std::shared_ptr<UDPClientUtils>(new UDPClientUtils(std::move(io)));
}

// The strand and the socket are built from the member m_io, since the parameter has been moved
// from by then.
UDPClientUtils::UDPClientUtils(std::shared_ptr<asio::io_context> io)
    : m_io(std::move(io)),
      m_strand(asio::make_strand(*m_io)),
      m_udpClient(*m_io),
      m_receiveBuffer(kReceiveBufferSize) {}

UDPClientUtils::~UDPClientUtils() {
  // The last share is gone, so no operation is pending.
  std::error_code ec;
  // The error_code overload keeps a failed close from throwing out of the destructor.
  m_udpClient.close(ec);
}

void UDPClientUtils::InitSocket(const UDPClientTarget& target, OnUDPInitedDelegate onInited,
                                OnUDPReceiveDataDelegate onReceiveData) {
  if (GameData::g_bRplayMode) throw UdpClientError("录像播放，不初始化UDP链接");
  // The exchange lets one of several concurrent callers through. The flag is not cleared again, so
  // an attempt that fails further down uses the instance up too; the replay refusal above does
  // not.
  if (m_initialised.exchange(true))
    throw UdpClientError("udp: this client was set up before; a new connection takes a new client");
  LogTools::Log("udp init ip = " + target.matchedIp + ", port = " + std::to_string(target.port));
  // Tested before resolve narrows the port to 16 bits: 65536 would turn into 0 there.
  if (target.port < 1 || target.port > 65535)
    throw UdpClientError("udp: the match's port " + std::to_string(target.port) + " is not a port");

  const asio::ip::udp::endpoint server = resolve(*m_io, target);
  std::error_code ec;
  m_udpClient.open(server.protocol(), ec);
  // Port 0 lets the system pick a free local port, read back below for LocalPort. Each step runs
  // only while ec is clear, so ec holds the first failure.
  if (!ec) m_udpClient.bind(asio::ip::udp::endpoint(server.protocol(), 0), ec);
  // Connected: the system passes on only what comes from the server's
  // address and port.
  if (!ec) m_udpClient.connect(server, ec);
  if (ec) {
    std::error_code ignored;
    m_udpClient.close(ignored);
    throw UdpClientError("udp: no socket to " + server.address().to_string() + ":" + std::to_string(target.port) +
                         ": " + ec.message());
  }
  std::error_code ignored;
  // Best effort: if the system refuses the size, the socket works on with the buffer it has.
  m_udpClient.set_option(asio::socket_base::receive_buffer_size(kSocketReceiveBufferBytes), ignored);
  m_localPort.store(m_udpClient.local_endpoint(ignored).port(), std::memory_order_release);

  m_serverIPEndPoint = server;
  m_gameId = target.gameId;
  {
    std::lock_guard lock(m_callbackLock);
    m_callbacks = std::make_shared<const Callbacks>(Callbacks{std::move(onReceiveData)});
  }
  // Stored after the socket, game id and callbacks are in place. The release pairs with the
  // acquire in IsConnected, so a thread that reads true here also sees those.
  m_isConnected.store(true, std::memory_order_release);
  asio::post(m_strand, [self = shared_from_this()] { self->startReceive(); });
  // Comes after the flag is set, so the callback can already send through this client.
  if (onInited) onInited();
}

// Arms a single receive. The next one is armed only after onReceive has finished with the last
// datagram, so m_receiveBuffer is not overwritten while it is being decoded.
void UDPClientUtils::startReceive() {
  if (!IsConnected()) return;
  m_udpClient.async_receive(asio::buffer(m_receiveBuffer),
                            asio::bind_executor(m_strand, [self = shared_from_this()](const std::error_code& ec,
                                                                                      std::size_t length) {
                              self->onReceive(ec, length);
                            }));
}

void UDPClientUtils::onReceive(const std::error_code& ec, std::size_t length) {
  // Disconnected: the loop ends here.
  if (!IsConnected()) return;
  if (ec) {
    // A closed socket reports its pending receive this way; that is an ordinary end and is not
    // counted as an error.
    if (ec == asio::error::operation_aborted) return;
    m_receiveErrors.fetch_add(1, std::memory_order_relaxed);
    // Only the receive loop ends here. m_isConnected stays true, so sends still go out until the
    // owner replaces the client.
    if (!recoverable(ec)) {
      LogTools::LogError("udp: receiving stopped: " + ec.message());
      return;
    }
    m_dropLog.Write("udp: a receive failed: " + ec.message());
    startReceive();
    return;
  }
  auto decoded = Packet::DecodeDatagramFromServer(Packet::ByteView(m_receiveBuffer.data(), length));
  if (!decoded) {
    m_dropped.fetch_add(1, std::memory_order_relaxed);
    m_dropLog.Write("udp: dropped a datagram of " + std::to_string(length) + " bytes: " + decoded.error().message);
  } else {
    deliver(decoded.value());
  }
  startReceive();
}

void UDPClientUtils::deliver(const Packet::DecodedPacket& packet) {
  std::lock_guard lock(m_callbackLock);
  // A copy: the callback may disconnect, which drops the member.
  const std::shared_ptr<const Callbacks> callbacks = m_callbacks;
  // The flag is read again under the lock, because Disconnect may have cleared it since onReceive
  // looked.
  if (!callbacks || !callbacks->onReceiveData || !IsConnected()) return;
  m_received.fetch_add(1, std::memory_order_relaxed);
  // A std::exception let through here would skip the startReceive at the end of onReceive and so
  // end the loop. The packet is already counted as received by then.
  try {
    callbacks->onReceiveData(packet);
  } catch (const std::exception& e) {
    LogTools::LogError(std::string("udp: handling a received packet failed: ") + e.what());
  }
}

bool UDPClientUtils::SocketSend(const Packet::NetPacket& netPacket) {
  if (!IsConnected()) return false;
  auto datagram = Packet::EncodeDatagramToServer(m_gameId, netPacket);
  if (!datagram) {
    // Longer than a send buffer: the server would never see it whole.
    m_notSent.fetch_add(1, std::memory_order_relaxed);
    m_dropLog.Write("udp: not sent: " + datagram.error().message);
    return false;
  }
  const Packet::Bytes& bytes = datagram.value();
  std::unique_lock lock(lockobj);
  std::unique_ptr<Buff> buff;
  // Buffers go round between this pool and the queue, so a new one is made only when none is free.
  if (!m_cacheBuff.empty()) {
    buff = std::move(m_cacheBuff.front());
    m_cacheBuff.pop_front();
  } else {
    buff = std::make_unique<Buff>();
  }
  std::copy(bytes.begin(), bytes.end(), buff->bytes.begin());
  // A reused buffer keeps old bytes past the new datagram; length is what keeps them from being
  // sent.
  buff->length = bytes.size();
  sendMsgInfoQueue.push_back(std::move(buff));
  // One chain at a time: of three quick calls the first posts startNextSend, and the other two
  // only queue, as the running chain will reach them.
  if (sending) return true;
  sending = true;
  lock.unlock();
  asio::post(m_strand, [self = shared_from_this()] { self->startNextSend(); });
  return true;
}

void UDPClientUtils::startNextSend() {
  std::unique_lock lock(lockobj);
  // The empty test and the clearing of sending share one lock with the push in SocketSend. A new
  // datagram is therefore either seen here or finds sending false and starts a new chain; none is
  // left lying in the queue.
  if (!IsConnected() || sendMsgInfoQueue.empty()) {
    sending = false;
    return;
  }
  sending_buff = std::move(sendMsgInfoQueue.front());
  sendMsgInfoQueue.pop_front();
  const auto buffer = asio::buffer(sending_buff->bytes.data(), sending_buff->length);
  lock.unlock();
  // The buffer stays put until the completion: only that completion hands
  // sending_buff back.
  m_udpClient.async_send(buffer, asio::bind_executor(m_strand, [self = shared_from_this()](
                                                                   const std::error_code& ec, std::size_t) {
                           self->onSent(ec);
                         }));
}

void UDPClientUtils::onSent(const std::error_code& ec) {
  {
    std::lock_guard lock(lockobj);
    // Must come before startNextSend, which puts the next buffer into sending_buff.
    if (sending_buff) m_cacheBuff.push_back(std::move(sending_buff));
  }
  if (!IsConnected()) return;
  // A failed datagram is not sent again; the chain goes on with the next one.
  if (ec) {
    m_notSent.fetch_add(1, std::memory_order_relaxed);
    if (ec != asio::error::operation_aborted) m_dropLog.Write("udp: a send failed: " + ec.message());
  } else {
    m_sent.fetch_add(1, std::memory_order_relaxed);
  }
  startNextSend();
}

void UDPClientUtils::Disconnect() {
  {
    std::lock_guard lock(lockobj);
    m_cacheBuff.clear();
    sendMsgInfoQueue.clear();
  }
  m_isConnected.store(false, std::memory_order_release);
  // The socket is touched only on the strand; closing it there cancels the
  // pending receive and send, whose handlers then let go of the client.
  asio::post(m_strand, [self = shared_from_this()] { self->closeSocket(); });
  std::lock_guard lock(m_callbackLock);
  m_callbacks.reset();
}

// May run on a socket that was not opened or is closed already; close does nothing then.
void UDPClientUtils::closeSocket() {
  std::error_code ignored;
  m_udpClient.close(ignored);
}

std::string UDPClientUtils::bytestohexstring(Packet::ByteView bytes, std::size_t length) {
  // ByteView::first has undefined behaviour past the end, so the length is tested first.
  if (length > bytes.size())
    throw std::out_of_range("bytestohexstring: " + std::to_string(length) + " bytes asked of " +
                            std::to_string(bytes.size()));
  return Packet::HexText(bytes.first(length));
}

// Each counter is read on its own, so the figures may be a few events apart while traffic is
// running.
UDPClientStats UDPClientUtils::Stats() const {
  UDPClientStats s;
  s.sent = m_sent.load(std::memory_order_relaxed);
  s.notSent = m_notSent.load(std::memory_order_relaxed);
  s.received = m_received.load(std::memory_order_relaxed);
  s.dropped = m_dropped.load(std::memory_order_relaxed);
  s.receiveErrors = m_receiveErrors.load(std::memory_order_relaxed);
  return s;
}

std::size_t UDPClientUtils::FreeBufferCount() const {
  std::lock_guard lock(lockobj);
  return m_cacheBuff.size();
}

// Leaves out the datagram in flight, which has already moved to sending_buff.
std::size_t UDPClientUtils::QueuedCount() const {
  std::lock_guard lock(lockobj);
  return sendMsgInfoQueue.size();
}

bool UDPClientUtils::Sending() const {
  std::lock_guard lock(lockobj);
  return sending;
}

}  // namespace HotFix_Common
