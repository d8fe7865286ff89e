#pragma once
// Where the game server is: the host (an address or a name) and the hall
// port. The battle connection uses the same host with the match's port. Set
// once at start-up, before any connection is made (the windowed client reads
// them from its settings, whose defaults are these).

#include <string>

namespace HotFix_Common {

struct GameConfig {
  static constexpr const char* kDefaultTcpClient = "127.0.0.1";
  static constexpr int kDefaultTcpPort = 9000;

  static inline std::string TcpClient = kDefaultTcpClient;
  static inline int TcpPort = kDefaultTcpPort;
};

}  // namespace HotFix_Common
