// The shell's services the scripts call: resources, preferences, the
// server's address, the battle's set-up and match, audio, the main-thread
// dispatcher.

#include <cmath>

#include "NativeCalls.g.h"
#include "app/audio/AudioManager.h"
#include "app/dispatch/Loom.h"
#include "app/loader/SimpleLoader.h"
#include "app/script/bind/DelegateConvertors.h"
#include "app/script/bind/ScriptDelegate.h"
#include "app/script/bind/natives/NativeSupport.h"
#include "app/settings/GameConfig.h"
#include "app/services/MatchMap.h"
#include "app/settings/SettingsStore.h"
#include "battle/ports/GameConfig.h"
#include "net/UDPManager.h"
#include "net/wire/Json.h"

namespace app::native {

namespace SimpleLoader {

// The app:: prefix reaches the loader class, since the bare name means this namespace here. Text
// that cannot be loaded becomes an empty string, so the script cannot tell it from an empty file.
std::string LoadText(const std::string& path) { return app::SimpleLoader::LoadText(path).value_or(std::string()); }

// Without a running host the load is not started at all, because there would be nothing to call
// the ready delegate on.
void InstantiateAsync(const std::string& bundle, const std::string& resName, ScriptObject ready) {
  auto host = RunningHost("SimpleLoader.InstantiateAsync");
  if (!host) return;
  app::SimpleLoader::InstantiateGameObjectAsync(bundle, resName,
                                                Convert<HostDelegate::UIActionSceneObject>(host, std::move(ready)));
}

}  // namespace SimpleLoader

namespace Preferences {

// The fallback covers both a key with no stored value and a missing settings store. Reading
// without a store logs nothing, whereas SetString reports it.
std::string GetString(const std::string& key, const std::string& fallback) {
  SettingsStore* settings = Bindings().Ports().settings;
  return settings ? settings->GetPref(key).value_or(fallback) : fallback;
}

bool SetString(const std::string& key, const std::string& value) {
  SettingsStore* settings = Bindings().Ports().settings;
  if (!settings) {
    Refuse("Preferences.SetString", "no settings store is installed");
    return false;
  }
  return settings->SetPref(key, value);
}

}  // namespace Preferences

namespace GameConfig {

// The address is read from the battle side's GameConfig, while Save below goes through the app's
// class of the same name, which also needs the settings store.
std::string TcpClient() { return HotFix_Common::GameConfig::TcpClient; }
std::int32_t TcpPort() { return HotFix_Common::GameConfig::TcpPort; }

bool Save(const std::string& host, std::int32_t port) {
  SettingsStore* settings = Bindings().Ports().settings;
  if (!settings) {
    Refuse("GameConfig.Save", "no settings store is installed");
    return false;
  }
  return app::GameConfig::Save(*settings, host, port);
}

}  // namespace GameConfig

namespace UDPManager {

// Parses first and calls the manager only on success, so a set-up that does not read leaves the
// connection untouched.
bool Init(std::int32_t playerId, const std::string& gameInitPacket) {
  auto packet = Packet::FromJson<Packet::GameInitPacket>(gameInitPacket);
  if (!packet) {
    Refuse("UDPManager.Init", "the GameInitPacket does not read: " + packet.error().message);
    return false;
  }
  // The pointer refers to a local that is destroyed on return, so Init must take what it needs
  // from the packet before it comes back.
  HotFix_Common::UDPManager::Instance()->Init(playerId, &packet.value());
  return true;
}

// An empty string clears the match and counts as success. Any other text must parse; if it does
// not, the manager is not called and the call returns false.
bool SetGameMatchedPacket(const std::string& gameMatchedPacket) {
  if (gameMatchedPacket.empty()) {
    HotFix_Common::UDPManager::Instance()->SetGameMatchedPacket(std::nullopt);
    return true;
  }
  auto packet = Packet::FromJson<Packet::GameMatchedPacket>(gameMatchedPacket);
  if (!packet) {
    Refuse("UDPManager.SetGameMatchedPacket", "the GameMatchedPacket does not read: " + packet.error().message);
    return false;
  }
  HotFix_Common::UDPManager::Instance()->SetGameMatchedPacket(std::move(packet).value());
  return true;
}

// Follows the same convention as the matched packet: empty clears the map, other text replaces it.
bool SetMapInfo(const std::string& mapInfo) {
  if (mapInfo.empty()) {
    MatchMap::Set(std::nullopt);
    return true;
  }
  try {
    // The description is parsed before Set is entered, so a parse that throws leaves the earlier
    // map in place. The catch turns the exception into a logged line and false, instead of letting
    // it run on into the script call.
    MatchMap::Set(HotFix_Common::MapInfo::FromJson(mapInfo, "the map description"));
    return true;
  } catch (const std::exception& e) {
    Refuse("UDPManager.SetMapInfo", e.what());
    return false;
  }
}

bool HasMatch() { return HotFix_Common::UDPManager::Instance()->GameMatchedPacket().has_value(); }
bool IsConnected() { return HotFix_Common::UDPManager::Instance()->IsConnected(); }

}  // namespace UDPManager

namespace AudioManager {

void PlayMusic(const std::string& name) {
  // With no audio installed the call does nothing and logs nothing, as do the other two audio
  // calls.
  if (const auto& audio = Bindings().Ports().audio) audio->PlayMusic(name);
}
void PlaySound(const std::string& name) {
  if (const auto& audio = Bindings().Ports().audio) audio->PlaySound(name);
}
void StopMusic() {
  if (const auto& audio = Bindings().Ports().audio) audio->StopMusic();
}

}  // namespace AudioManager

namespace Loom {

namespace {
// Loom's actions are plain actions; the convertor table is the UI's and
// the host's delegate types, so this one stands apart.
constexpr DelegateConvertor kQueuedAction{HostDelegate::UIAction, "Loom.QueueOnMainThread action", {}, kVoid, true,
                                          "app::Loom::Action"};
}  // namespace

void QueueOnMainThread(ScriptObject action, double seconds) {
  auto host = RunningHost("Loom.QueueOnMainThread");
  // RunningHost logs a missing host, but an empty action is dropped without a line.
  if (!host || !action) return;
  // The delegate is held by a shared pointer that the queued lambda captures, so it stays alive
  // until the action has run and the lambda can still be copied.
  auto held = std::make_shared<ScriptDelegate>(host, std::move(action), kQueuedAction);
  // A delay that is NaN, infinite, zero or negative becomes 0, while 2.5 is passed on as it is.
  // The action is invoked with no arguments and its result is dropped.
  app::Loom::QueueOnMainThread([held] { (void)held->Invoke({}); }, std::isfinite(seconds) && seconds > 0 ? seconds : 0);
}

}  // namespace Loom

}  // namespace app::native
