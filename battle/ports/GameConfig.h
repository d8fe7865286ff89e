#pragma once
// Where the game server is: the host (an address or a name) and the hall
// port. The battle connection uses the same host with the match's port. Set
// once at start-up, before any connection is made.

#include <string>

namespace HotFix_Common {

struct GameConfig {
  static inline std::string TcpClient = "127.0.0.1";
  static inline int TcpPort = 9000;
};

}  // namespace HotFix_Common
