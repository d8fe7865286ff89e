/*
 * Claims the single host slot, makes the script facade through the domain and steps it each frame.
 * Awake finds the type, wraps the scene object, constructs the facade and looks up its method in
 * that order, and Update does nothing unless both facade and method are there.
 */
#include "app/services/HeartBeat.h"

#include <functional>
#include <string>
#include <utility>

#include "app/screens/ScreenPorts.h"
#include "battle/ports/LogTools.h"

namespace app {

using HotFix_Common::LogTools;

HeartBeat::~HeartBeat() {
  // A duplicate that goes away must not clear the slot of the real host.
  if (s_instance == this) s_instance = nullptr;
}

void HeartBeat::Awake() {
  const ScreenPorts ports = ScreenPorts::Current();
  const auto domain = ports.scripts ? ports.scripts->Domain() : nullptr;
  // Returning before the slot is claimed leaves it free for a HeartBeat made once a domain exists.
  if (!domain) return;
  if (s_instance && s_instance != this) {
    if (const auto objects = Objects()) objects->Destroy(m_object);
    return;
  }
  // The slot is claimed before the facade is made, so a host whose facade failed still keeps it.
  s_instance = this;
  if (ports.scene) ports.scene->KeepAcrossLoads(m_object);

  const std::string name(kFacadeType);
  type = domain->FindType(kFacadeType);
  if (!type) {
    LogTools::LogError("HeartBeat: " + name + ": no such type in the loaded script assemblies");
    return;
  }
  auto root = ports.scripts->WrapObject(*domain, m_object);
  if (!root) {
    LogTools::LogError("HeartBeat: " + name + ": " + root.error());
    return;
  }
  auto made = domain->Construct(*type, {std::cref(root.value())});
  if (!made) {
    LogTools::LogError("HeartBeat: " + name + ": " + made.error());
    return;
  }
  facade = std::move(made.value());
  m_domain = domain;
  methodUpdate = domain->FindMethod(*type, "OnUpdate", 0);
  if (!methodUpdate) LogTools::LogError("HeartBeat: " + name + " has no OnUpdate(): the facade is not stepped");
}

void HeartBeat::Update() {
  if (!bStart || !facade || !methodUpdate) return;
  const auto result = m_domain->Invoke(*methodUpdate, &facade);
  if (!result && !m_updateFailing)
    LogTools::LogError("HeartBeat: " + std::string(kFacadeType) + ".OnUpdate: " + result.error());
  // A success resets the flag: fail, fail, succeed, fail logs two lines.
  m_updateFailing = !result;
}

}  // namespace app
