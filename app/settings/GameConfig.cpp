/*
 * Carries the server host and port between the settings store and the battle layer's static
 * GameConfig. Load replaces an invalid host or port by its own default and keeps the other,
 * whereas Save refuses the pair and stores nothing if either is invalid.
 */
#include "app/settings/GameConfig.h"

#include <string>

#include "battle/ports/GameConfig.h"
#include "battle/ports/LogTools.h"

namespace app {

// Looks only at length and characters: the colon admits IPv6 addresses such as "::1", while a
// slash or a space is refused.
bool GameConfig::ValidHost(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == ':' || c == '_';
    if (!ok) return false;
  }
  return true;
}

void GameConfig::Load(const SettingsStore& store) {
  using Sim = HotFix_Common::GameConfig;
  std::string host = store.Get(kTcpClientKey, Sim::kDefaultTcpClient);
  if (!ValidHost(host)) {
    HotFix_Common::LogTools::LogError("GameConfig: stored server host is no host name or address; using " +
                                      std::string(Sim::kDefaultTcpClient));
    host = Sim::kDefaultTcpClient;
  }
  // -1 stands for a stored text that is no number at all.
  int port = store.Get(kTcpPortKey) ? store.GetInt(kTcpPortKey, -1) : Sim::kDefaultTcpPort;
  if (!ValidPort(port)) {
    HotFix_Common::LogTools::LogError("GameConfig: stored hall port is no port; using " +
                                      std::to_string(Sim::kDefaultTcpPort));
    port = Sim::kDefaultTcpPort;
  }
  Sim::TcpClient = std::move(host);
  Sim::TcpPort = port;
}

bool GameConfig::Save(SettingsStore& store, std::string_view host, int port) {
  if (!ValidHost(host) || !ValidPort(port)) {
    // The host is cut to 80 characters to keep the log line short.
    HotFix_Common::LogTools::LogError("GameConfig: refused server " + std::string(host.substr(0, 80)) + ":" +
                                      std::to_string(port));
    return false;
  }
  // Both writes run before their results are joined; a direct && would skip the port after a
  // failed host.
  const bool a = store.Set(kTcpClientKey, host);
  const bool b = store.SetInt(kTcpPortKey, port);
  // Reading the pair back makes the running values follow what the store now holds.
  Load(store);
  return a && b;
}

}  // namespace app
