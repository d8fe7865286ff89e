#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "net/wire/WireLimits.h"

namespace HotFix_Common {

// How a TCPClientUtils connects. The defaults are the hall client's: the host
// and port of GameConfig (read when InitSocket runs), a connect attempt of at
// most 1000 ms, attempts at least 1000 ms apart, three failed attempts in the
// client's life.
struct TCPClientSettings {
  std::optional<std::string> host;  // none: GameConfig::TcpClient
  std::optional<int> port;          // none: GameConfig::TcpPort
  // Name lookup and connect together.
  std::chrono::milliseconds connectTimeout{1000};
  // Between the starts of two attempts, so a server that accepts and drops at
  // once cannot make the client spin.
  std::chrono::milliseconds retryDelay{1000};
  // A frame not written whole by then closes the connection: the caller's
  // thread must not hang on a peer that stopped reading.
  std::chrono::milliseconds sendTimeout{3000};
  int maxFailedAttempts = 3;
  std::size_t maxFrameSize = Packet::kMaxTcpFrameSize;
};

}  // namespace HotFix_Common
