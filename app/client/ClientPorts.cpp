/*
 * Reads the stored display quality, turns a scene name into file bytes for the object factory, and
 * posts script notifications on the view bus.
 */
#include "app/client/ClientPorts.h"

#include <string>

#include "app/loader/ResourceName.h"
#include "app/loader/SimpleLoader.h"
#include "app/settings/DisplayQualitySetting.h"
#include "battle/ports/LogTools.h"

namespace app {

int SettingsQuality::StoredQualityLevel() const { return DisplayQualitySetting::InitDisplayQuality(m_store, {}); }

bool AskForScene(std::string_view name, LoadSceneMode mode) {
  const auto objects = Objects();
  if (!objects) {
    HotFix_Common::LogTools::LogError("LoadScene: no scene layer; scene \"" + std::string(name) + "\" not loaded");
    return false;
  }
  const auto bytes = SimpleLoader::Load(std::string(name) + std::string(kSceneExtension), kScenePrefix);
  // Bytes that did not load end the call here with false, before the factory is asked.
  return bytes && objects->LoadScene(name, *bytes, mode);
}

void ClientScriptServices::SendNotification(std::string_view name, std::string_view body) {
  // An empty body travels as an empty std::any, so a listener cannot tell a blank body from a
  // missing one.
  m_bus.SendNotification(std::string(name), body.empty() ? std::any{} : std::any{std::string(body)});
}

}  // namespace app
