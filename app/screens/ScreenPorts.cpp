/*
 * Holds the process's one set of ports behind a mutex: Install swaps the set, and the shorthands
 * read it through Current.
 */
#include "app/screens/ScreenPorts.h"

#include <mutex>
#include <utility>

namespace app {
namespace {

struct Installed {
  std::mutex lock;
  ScreenPorts ports;
};

Installed& installed() {
  static Installed i;
  return i;
}

}  // namespace

ScreenPorts ScreenPorts::Current() {
  Installed& i = installed();
  std::lock_guard guard(i.lock);
  // The copy is made under the lock, and its shared pointers keep the ports alive even if another
  // Install follows.
  return i.ports;
}

void ScreenPorts::Install(ScreenPorts ports) {
  Installed& i = installed();
  std::lock_guard guard(i.lock);
  i.ports = std::move(ports);
}

bool ScreenPorts::HasMediator(std::string_view name) {
  const auto mediators = Current().mediators;
  return mediators && mediators->HasMediator(name);
}

std::shared_ptr<IScriptHost> ScreenPorts::Domain() {
  const auto scripts = Current().scripts;
  return scripts ? scripts->Domain() : nullptr;
}

}  // namespace app
