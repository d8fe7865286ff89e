#include "app/screens/NetErrorViewRequest.h"

#include <mutex>

#include "app/dispatch/Loom.h"
#include "app/loader/SimpleLoader.h"
#include "app/screens/NotificationConfig.h"
#include "app/screens/ScreenPorts.h"

namespace app {
namespace {

std::mutex _lock;
bool g_bIsOn = false;

// The registry and the scene loads belong to the main thread. Before the
// dispatcher exists there is no other thread to speak of: run where called.
bool handOver(void (*call)()) {
  if (!Loom::Initialized() || Loom::IsMainThread()) return false;
  Loom::QueueOnMainThread(call);
  return true;
}

}  // namespace

void NetErrorViewRequest::Show() {
  if (handOver(&Show)) return;
  std::lock_guard guard(_lock);
  if (g_bIsOn || ScreenPorts::HasMediator(HotFix_Common::NotificationConfig::BattleNetworkErrorMediator_NAME)) return;
  g_bIsOn = true;
  SimpleLoader::LoadSceneAsync(kScene, {}, LoadSceneMode::Additive, false);
}

void NetErrorViewRequest::Hide() {
  if (handOver(&Hide)) return;
  std::lock_guard guard(_lock);
  g_bIsOn = false;
}

bool NetErrorViewRequest::bIsOn() {
  std::lock_guard guard(_lock);
  return g_bIsOn;
}

void NetErrorViewRequest::SetIsOn(bool on) {
  std::lock_guard guard(_lock);
  g_bIsOn = on;
}

}  // namespace app
