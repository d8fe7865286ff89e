/*
 * Awake finds the facade type, wraps the scene object and constructs the facade from it; a failure
 * at one of these is logged and leaves m_facade empty.
 */
#include "app/script/start/SDKManager.h"

#include <string>

namespace app {

void SDKManager::Awake() {
  auto type = m_domain->FindType(kFacadeType);
  if (!type) {
    m_log.LogError(std::string(kFacadeType) + ": no such type; the channel SDK bridge stays idle");
    return;
  }
  auto self = WrapSceneObject(*m_domain, m_self);
  auto facade = self ? m_domain->Construct(*type, {std::cref(self.value())}) : ScriptResult<ScriptObject>(ScriptError{self.error()});
  if (!facade) {
    m_log.LogError(std::string(kFacadeType) + ": " + facade.error());
    return;
  }
  m_facade = std::move(facade).value();
}

}  // namespace app
