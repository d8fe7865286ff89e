/*
 * Runs a TCP client whose receive thread connects, reads and reconnects until the client ends.
 * InitSocket stores the endpoint and callbacks in a shared State and starts run(), which
 * alternates between connectAttempt and Receive; the bytes read go through deliver into the frame
 * stream and out to the data callback. SocketSend works on the caller's thread and borrows the
 * current connection through a shared pointer. Each way of ending passes through end(), which sets
 * the flag, raises the stop signal and shuts the connection. The thread holds its own reference to
 * State, so State outlives a client destroyed inside a callback.
 */
#include "net/TCPClientUtils.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <optional>
#include <random>
#include <utility>

#include <poll.h>

#include "battle/ports/GameConfig.h"
#include "battle/ports/LogTools.h"
#include "net/HostResolver.h"
#include "net/IoResult.h"
#include "net/DiagnosticText.h"
#include "net/TcpConnection.h"
#include "net/TcpReceiveStream.h"
#include "net/WakeSignal.h"
#include "net/wire/TcpFrame.h"

namespace HotFix_Common {
namespace {

using Clock = std::chrono::steady_clock;

// One text for the whole process: all clients append to it, and a successful start of one client
// clears it for the others too.
DiagnosticText& errorText() {
  static DiagnosticText text(TCPClientUtils::kErrorMessageCapacity);
  return text;
}

std::string opCodeText(int opCode) {
  std::string text = std::to_string(opCode);
  if (Packet::OpCode_IsValid(opCode)) text += " " + Packet::OpCode_Name(static_cast<Packet::OpCode>(opCode));
  return text;
}

int drawId() {
  std::random_device seed;
  std::mt19937 generator(seed());
  return std::uniform_int_distribution<int>(1, 2147483646)(generator);
}

// An empty callback is skipped, so callers need not test for one; `what` only names the callback
// in the log.
template <class Callback, class... Args>
void callGuarded(const char* what, const Callback& callback, Args&&... args) {
  if (!callback) return;
  // A throwing receiver must not take the receive thread (and the process)
  // down with it.
  try {
    callback(std::forward<Args>(args)...);
  } catch (const std::exception& e) {
    LogTools::LogError(std::string("TCPClientUtils: the ") + what + " callback failed: " + e.what());
  } catch (...) {
    LogTools::LogError(std::string("TCPClientUtils: the ") + what + " callback failed");
  }
}

}  // namespace

// What the owner's side and the receive thread share. callbackLock guards the two callbacks and
// connectionLock the connection pointer; they are never held together, nor while a callback or a
// socket call runs. settings must stay declared ahead of stream, because the constructor moves its
// argument into settings and then reads maxFrameSize from there.
struct TCPClientUtils::State {
  explicit State(TCPClientSettings s) : settings(std::move(s)), stream(settings.maxFrameSize) {}

  // Written by InitSocket before the receive thread starts; read-only after.
  const TCPClientSettings settings;
  std::string host;
  int port = 0;

  std::atomic<bool> started{false};
  std::atomic<bool> m_bConnected{false};
  std::atomic<bool> m_bConnecting{false};
  std::atomic<bool> m_bEnd{false};
  std::atomic<int> m_nErrorCount{0};
  std::atomic<int> id{0};
  std::atomic<std::thread::id> receiveThread{};
  WakeSignal stop;

  std::mutex callbackLock;
  OnTCPInitedDelegate m_OnInited;
  OnTCPReceiveDataDelegate m_OnReceiveData;

  std::mutex connectionLock;
  std::shared_ptr<TcpConnection> connection;  // set while connected

  // Receive thread only.
  TcpReceiveStream stream;
  // Need not hold a whole frame: a longer one arrives over several reads and is put together in
  // stream.
  std::array<std::uint8_t, kReceiveBufferSize> recvData{};

  std::string endpointText() const { return host + ":" + std::to_string(port); }

  // Hands out a counted reference, so the descriptor cannot be closed under a caller in the middle
  // of a read or send, even if closeConnection clears the member meanwhile.
  std::shared_ptr<TcpConnection> currentConnection() {
    std::lock_guard guard(connectionLock);
    return connection;
  }

  // Any thread. A sender still holding the connection keeps its descriptor
  // open until it returns; the shutdown makes that return prompt.
  void closeConnection() {
    // The pointer is taken out under the lock and shut down outside it. A second call finds it
    // null and does nothing more, so several threads may close at once.
    std::shared_ptr<TcpConnection> old;
    {
      std::lock_guard guard(connectionLock);
      old = std::move(connection);
      connection.reset();
    }
    m_bConnected = false;
    if (old) old->Shutdown();
  }

  // m_bEnd goes up first, so that no new callback starts while the rest is taken down. Raising
  // stop then wakes a thread waiting in poll, be it between attempts, in a connect, a read or a
  // send.
  void end() {
    m_bEnd = true;
    {
      std::lock_guard guard(callbackLock);
      m_OnReceiveData = nullptr;
    }
    stop.Raise();
    closeConnection();
  }

  // Silent once m_bEnd is set, so a final false has to be reported before end() is called. The
  // callback is copied and the lock dropped before the call, because the callback may call
  // SocketQuit, whose end() locks callbackLock again.
  void callInited(bool connected) {
    if (m_bEnd) return;
    OnTCPInitedDelegate callback;
    {
      std::lock_guard guard(callbackLock);
      callback = m_OnInited;
    }
    callGuarded("set-up", callback, connected);
  }

  // Waits until `when`; false when stopped first.
  bool waitUntil(Clock::time_point when) {
    for (;;) {
      if (stop.Raised()) return false;
      // Rounded up: with 0.4 ms left, poll waits 1 ms, where rounding down would give 0 and make
      // the loop spin until the time came.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - Clock::now()).count();
      if (left <= 0) return true;
      pollfd fd{stop.fd(), POLLIN, 0};
      ::poll(&fd, 1, static_cast<int>(std::min<long long>(left, 60 * 1000)));
    }
  }

  void run() {
    // Stored before any callback can run, since SocketQuit compares against it to detect a call
    // from this thread.
    receiveThread = std::this_thread::get_id();
    std::optional<Clock::time_point> lastAttempt;
    while (!m_bEnd) {
      if (!m_bConnected) {
        // The delay counts from the start of the last attempt. With the default 1000 ms, an
        // attempt that failed after 10 ms is followed by a wait of about 990 ms, and one that used
        // its full 1000 ms by none. The first attempt starts at once.
        if (lastAttempt && !waitUntil(*lastAttempt + settings.retryDelay)) break;
        if (m_bEnd) break;
        lastAttempt = Clock::now();
        connectAttempt();
        continue;
      }
      const std::shared_ptr<TcpConnection> current = currentConnection();
      // Possible when end() on another thread clears the pointer after connectAttempt has stored
      // it but before the connected flag is set; the loop condition then ends the thread.
      if (!current) {
        m_bConnected = false;
        continue;
      }
      const IoResult read = current->Receive(recvData, stop);
      if (read.status == IoStatus::Stopped) break;
      if (!read.ok()) {
        loseConnection(read);
        continue;
      }
      deliver(Packet::ByteView(recvData.data(), read.bytes));
    }
    // Catches a connection that connectAttempt stored just after end() had done its own closing.
    closeConnection();
  }

  void connectAttempt() {
    // Not counted as a failure. run() has already stamped lastAttempt, so the flag is looked at
    // again only after retryDelay.
    if (m_bConnecting) return;
    closeConnection();
    LogTools::Log("ready to connect");
    m_bConnecting = true;
    // One absolute deadline serves both steps: if the lookup takes 300 of 1000 ms, the connect has
    // 700 left.
    const Clock::time_point deadline = Clock::now() + settings.connectTimeout;
    IoResult outcome;
    std::shared_ptr<TcpConnection> opened;
    if (port < 1 || port > 65535) {
      outcome = IoFailure(IoStatus::Failed, "port " + std::to_string(port) + " is outside 1 to 65535");
    } else {
      const ResolvedHost resolved = ResolveIPv4(host, deadline, stop);
      outcome = resolved.result;
      if (outcome.ok()) {
        auto attempt = TcpConnection::Connect(resolved.address, static_cast<std::uint16_t>(port), deadline, stop);
        outcome = std::move(attempt.result);
        opened = std::move(attempt.connection);
      }
    }
    m_bConnecting = false;
    // An attempt cut short by stopping is not a failed one: no count, no callback. A connection
    // opened in the meantime is released with the local pointer.
    if (outcome.status == IoStatus::Stopped || m_bEnd) return;

    if (outcome.ok()) {
      // A new stream starts with a new frame, whatever the old one left.
      stream.Reset();
      {
        std::lock_guard guard(connectionLock);
        connection = std::move(opened);
      }
      // Set before the callback, which typically sends the first request.
      m_bConnected = true;
      LogTools::Log("TCPClientUtils connected to " + endpointText());
      callInited(true);
      return;
    }

    LogTools::Log("连接超时");
    LogTools::Log("TCPClientUtils connect to " + endpointText() + " failed: " + outcome.error);
    errorText().Append("\n连接超时,重试...");
    // Bad ports and failed lookups count as well, and a success does not reset the count. With the
    // default limit of 3, failures one and two return to run() for another try, while the third
    // reports false and ends the client.
    const int count = ++m_nErrorCount;
    if (count >= settings.maxFailedAttempts) {
      errorText().Append("\n[" + std::to_string(count) + "]@连接超时" + endpointText());
      LogTools::LogError("TCPClientUtils: " + std::to_string(count) + " connect attempts to " + endpointText() +
                         " failed, giving up (last: " + outcome.error + ")");
      callInited(false);
      // Only flags the end: the owner's SocketQuit or destructor joins the
      // thread, which now leaves its loop.
      end();
    }
  }

  // Only an orderly close between two frames is a plain log line; leftover bytes in the stream
  // mean a frame was cut. A lost connection does not add to m_nErrorCount. Clearing m_bConnected
  // through closeConnection is what sends run() back to connecting.
  void loseConnection(const IoResult& read) {
    const std::size_t pending = stream.PendingBytes();
    if (read.status == IoStatus::Closed && pending == 0) {
      LogTools::Log("SocketReceive: " + read.error);
    } else if (read.status == IoStatus::Closed) {
      LogTools::LogError("SocketReceive: " + endpointText() + " closed the connection in the middle of a frame; " +
                         std::to_string(pending) + " bytes dropped");
    } else {
      LogTools::LogError("SocketReceive: " + read.error);
    }
    stream.Reset();
    closeConnection();
  }

  void deliver(Packet::ByteView bytes) {
    auto fed = stream.Feed(bytes, [this](Packet::ByteView message, const Packet::NetPacket& envelope) {
      // Once a callback has quit the client, further messages from the same Feed call are dropped
      // here.
      if (m_bEnd) return;
      errorText().Append("\nrecv " + std::to_string(message.size()) + " bytes, op " +
                         opCodeText(static_cast<int>(envelope.opcode())));
      OnTCPReceiveDataDelegate callback;
      {
        // Copied so that the call runs without the lock, which end() needs when the callback calls
        // SocketQuit. The copy also keeps the function alive while end() clears the member.
        std::lock_guard guard(callbackLock);
        callback = m_OnReceiveData;
      }
      callGuarded("data", callback, message);
    });
    if (!fed.ok()) {
      LogTools::LogError("SocketReceive: " + fed.error().message + "; connection to " + endpointText() + " closed");
      // After a framing error the next frame's start is unknown, so the connection is given up
      // along with the buffered bytes.
      stream.Reset();
      closeConnection();
    }
  }

  // Runs on the caller's thread. The message is encoded before the connection is looked up, so one
  // that cannot be framed is refused without touching the stream.
  bool send(const Packet::NetPacket& netPacket) {
    if (m_bEnd) {
      LogTools::LogError("SocketSend: the client has ended");
      return false;
    }
    auto frame = Packet::EncodeTcpFrame(netPacket);
    if (!frame.ok()) {
      LogTools::LogError("SocketSend: " + frame.error().message);
      return false;
    }
    const std::shared_ptr<TcpConnection> current = currentConnection();
    if (!current) {
      LogTools::LogError("SocketSend: not connected");
      return false;
    }
    const Packet::Bytes& bytes = frame.value();
    const IoResult sent = current->SendAll(bytes, settings.sendTimeout, stop);
    if (sent.ok()) return true;
    if (sent.status == IoStatus::Stopped) {
      LogTools::LogError("SocketSend: the client is stopping");
      return false;
    }
    // The peer would read the rest of the stream as a cut frame: this
    // connection is done; the receive thread makes a new one.
    LogTools::LogError("SocketSend: " + sent.error + " (" + std::to_string(sent.bytes) + " of " +
                       std::to_string(bytes.size()) + " bytes written); connection to " + endpointText() +
                       " closed");
    // Makes the receive thread's wait return; it then goes through loseConnection, which drops the
    // pointer and leads to the reconnect.
    current->Shutdown();
    return false;
  }
};

TCPClientUtils::TCPClientUtils() : TCPClientUtils(TCPClientSettings{}) {}

TCPClientUtils::TCPClientUtils(TCPClientSettings settings)
    : m_state(std::make_shared<State>(std::move(settings))) {}

// On another thread SocketQuit has already joined, so nothing is left to do. Inside a callback it
// returned without joining, and a std::thread destroyed while joinable would terminate the
// process, hence the detach.
TCPClientUtils::~TCPClientUtils() {
  SocketQuit();
  std::lock_guard guard(m_lifecycleLock);
  if (!m_thread.joinable()) return;
  // Destroyed from one of its own callbacks: the thread holds the state it
  // needs and leaves its loop on its own.
  if (m_thread.get_id() == std::this_thread::get_id())
    m_thread.detach();
  else
    m_thread.join();
}

void TCPClientUtils::InitSocket(OnTCPInitedDelegate onInited, OnTCPReceiveDataDelegate onReceiveData) {
  std::lock_guard guard(m_lifecycleLock);
  State& s = *m_state;
  // started is never cleared, so a second call is refused even after the thread has finished.
  if (s.started || s.m_bEnd) {
    LogTools::LogError("TCPClientUtils InitSocket: this client was already started; an ended client is not restarted");
    return;
  }
  s.started = true;
  s.host = s.settings.host.value_or(GameConfig::TcpClient);
  s.port = s.settings.port.value_or(GameConfig::TcpPort);
  LogTools::Log("TCPClientUtils InitSocket: " + s.host + ": " + std::to_string(s.port));
  {
    std::lock_guard callbacks(s.callbackLock);
    s.m_OnInited = std::move(onInited);
    s.m_OnReceiveData = std::move(onReceiveData);
  }
  // Reset before the thread starts, so its first failure is not wiped out.
  s.m_nErrorCount = 0;
  errorText().Replace({});
  s.id = drawId();
  try {
    m_thread = std::thread([state = m_state] { state->run(); });
  } catch (const std::exception& e) {
    LogTools::LogError(std::string("TCPClientUtils InitSocket: cannot start the receive thread: ") + e.what());
    // Called directly because callInited stays silent after end().
    OnTCPInitedDelegate callback;
    {
      std::lock_guard callbacks(s.callbackLock);
      callback = s.m_OnInited;
    }
    s.end();
    callGuarded("set-up", callback, false);
  }
}

bool TCPClientUtils::SocketSend(const Packet::NetPacket& netPacket) { return m_state->send(netPacket); }

// May be called repeatedly. The thread check comes before m_lifecycleLock: another thread may hold
// that lock while joining this one, and a callback waiting for it would deadlock both.
void TCPClientUtils::SocketQuit() {
  m_state->end();
  // From a callback: the thread ends by itself once the callback returns.
  if (m_state->receiveThread.load() == std::this_thread::get_id()) return;
  std::lock_guard guard(m_lifecycleLock);
  if (m_thread.joinable()) m_thread.join();
}

bool TCPClientUtils::Connecting() const { return m_state->m_bConnecting; }
void TCPClientUtils::Connecting(bool value) { m_state->m_bConnecting = value; }
bool TCPClientUtils::Connected() const { return m_state->m_bConnected; }
int TCPClientUtils::Id() const { return m_state->id; }

std::string TCPClientUtils::ErrorMessage() { return errorText().Get(); }
void TCPClientUtils::SetErrorMessage(std::string text) { errorText().Replace(std::move(text)); }

}  // namespace HotFix_Common
