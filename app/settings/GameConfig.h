#pragma once
// The shell's side of the connection settings: the game server host and the
// hall port live in the settings store (defaults: the simulation's) and are
// handed to the simulation's GameConfig at start-up, before any connection.
// Also the far-away spot where pooled view objects are parked while free.

#include <string_view>

#include "app/settings/SettingsStore.h"
#include "view/core/Math.h"

namespace app {

struct GameConfig {
  static constexpr view::Vec3 InvalidPosition{1000, -15, 0};
  static constexpr const char* kTcpClientKey = "TcpClient";
  static constexpr const char* kTcpPortKey = "TcpPort";

  // Sets HotFix_Common::GameConfig from the store; a stored value that is no
  // host name or address, or no port, is logged and the default used.
  static void Load(const SettingsStore& store);
  // Stores and applies; false (one logged line) for a bad host or port.
  static bool Save(SettingsStore& store, std::string_view host, int port);

  static bool ValidHost(std::string_view host);
  static bool ValidPort(int port) { return port > 0 && port < 65536; }
};

}  // namespace app
