#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "net/TCPClientSettings.h"
#include "net/wire/Bytes.h"
#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

// The hall and room connection: one TCP connection to the hall server, frames
// of a 4-byte little-endian length (counting itself) and one NetPacket.
//
// The client owns a receive thread that makes the connect attempts, reads,
// and calls both callbacks. A lost connection is re-established by the same
// thread; the bytes of a new connection are never joined to a message left
// half-assembled by the old one. Failed attempts are counted over the
// client's whole life; when the limit is reached the client reports false
// and ends. An ended client stays ended: make a new one to start over.
//
// Callbacks run on the receive thread and must hand work to the main thread
// themselves. They may call SocketSend and SocketQuit. After SocketQuit
// returns on another thread, no callback runs any more.
class TCPClientUtils {
 public:
  // true once connected (again after each reconnect); false once the failed
  // attempts are used up.
  using OnTCPInitedDelegate = std::function<void(bool connected)>;
  // One message without its length prefix, already checked to be a
  // NetPacket; the view is valid during the call only.
  using OnTCPReceiveDataDelegate = std::function<void(Packet::ByteView message)>;

  // The diagnostic text keeps at most this many bytes, newest last.
  static constexpr std::size_t kErrorMessageCapacity = 4096;
  static constexpr std::size_t kReceiveBufferSize = 1024;

  TCPClientUtils();
  explicit TCPClientUtils(TCPClientSettings settings);
  ~TCPClientUtils();

  TCPClientUtils(const TCPClientUtils&) = delete;
  TCPClientUtils& operator=(const TCPClientUtils&) = delete;

  // Starts the receive thread, which connects. Only the first call of a
  // client starts anything.
  void InitSocket(OnTCPInitedDelegate onInited, OnTCPReceiveDataDelegate onReceiveData);

  // Frames and sends one message, whole, before any other thread's frame.
  // false when not connected, on a socket error, or when the frame could not
  // be written within the send bound (the connection is then closed and
  // re-established, since the peer would read a cut frame).
  bool SocketSend(const Packet::NetPacket& netPacket);

  // Ends the client: no more callbacks, the connection closed, the receive
  // thread stopped (joined, unless called from the thread itself).
  void SocketQuit();

  // A connect attempt is in progress. While it is set from outside, attempts
  // are skipped.
  bool Connecting() const;
  void Connecting(bool value);
  // Connected now (cleared when the connection is lost).
  bool Connected() const;
  // Drawn at InitSocket from 1 to 2147483646.
  int Id() const;

  // Diagnostic text for the screens: connect failures and, per received
  // message, its length and op code (never its content). Bounded.
  static std::string ErrorMessage();
  static void SetErrorMessage(std::string text);

  // Lowercase hexadecimal text of the first `length` bytes; std::out_of_range
  // when fewer are given.
  static std::string bytestohexstring(Packet::ByteView bytes, std::size_t length);
  // "0"-"9" give 0-9, "A"-"F" and "a"-"f" give 10-15, anything else 0.
  static int hexCharToInt(char c);
  // Two digits per byte, high digit first; std::invalid_argument for text of
  // odd length.
  static Packet::Bytes hexstringToBytes(std::string_view s);

 private:
  struct State;

  std::shared_ptr<State> m_state;  // shared with the receive thread
  std::mutex m_lifecycleLock;      // InitSocket against SocketQuit, on the owner's side
  std::thread m_thread;
};

}  // namespace HotFix_Common
