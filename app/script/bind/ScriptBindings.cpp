/*
 * Keeps the one ScriptBindings of the process and supplies fallbacks for what the client has not
 * installed, so Services() and Bus() have something to refer to at any time.
 */
#include "app/script/bind/ScriptBindings.h"

#include <cstdio>

#include "app/script/bind/adaptors/ProxyAdaptor.h"
#include "battle/ports/LogTools.h"
#include "view/bus/NotificationBus.h"

namespace app {
namespace {

// Until the client installs its services: the log to standard output and
// the error log, no scenes.
class UnwiredServices final : public ScriptServices {
 public:
  void Log(std::string_view message) override {
    // Written by length, because a string_view need not end in a zero byte.
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  void LogError(std::string_view message) override { HotFix_Common::LogTools::LogError(message); }
  void SendNotification(std::string_view, std::string_view) override {}
  bool LoadScene(std::string_view, bool) override { return false; }
  int FrameCount() const override { return 0; }
};

}  // namespace

ScriptBindings::ScriptBindings()
    : m_services(std::make_shared<UnwiredServices>()), m_proxies(std::make_unique<ProxyRegistry>()) {}
ScriptBindings::~ScriptBindings() = default;

ScriptBindings& ScriptBindings::Current() {
  // Built at the first call, whichever host call comes first.
  static ScriptBindings bindings;
  return bindings;
}

void ScriptBindings::SetServices(std::shared_ptr<ScriptServices> services) {
  // Null brings the fallback back instead of being stored, since Services() dereferences the
  // pointer unchecked.
  m_services = services ? std::move(services) : std::make_shared<UnwiredServices>();
}

view::NotificationBus& ScriptBindings::Bus() {
  if (m_ports.bus) return *m_ports.bus;
  // Made at the first need and then kept, so later calls without an installed bus reach the same
  // registrations.
  if (!m_ownBus) m_ownBus = std::make_unique<view::NotificationBus>();
  return *m_ownBus;
}

}  // namespace app
