#pragma once
// The manager route for resources: it reads the bundle manifest once at
// start-up, preloads three fixed lists of bundle groups (start-up, main
// screens, battle) with progress for the loading screens, and loads one
// resource of a named group after the group's dependencies, caching what
// it loaded by (group, resource, kind). One instance on its own persistent
// scene object (a SingletonAutoMono).
//
// Beside the peers' flow: a manifest that cannot be read is tried a few
// times with growing waits, then one line is logged and the failure
// callback called (never an endless loop), and loads waiting for it end
// with nothing; a load whose group, dependency or resource is missing
// calls back with nothing (an empty handle) after one log line per missing
// bundle, never leaving its caller waiting in silence.
//
// Main thread; all waiting is done by routines on the RoutineManager.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/bundles/ABLoader.h"
#include "app/bundles/AssetBundleManifest.h"
#include "app/loader/LoadCache.h"
#include "app/routine/RoutineManager.h"
#include "app/scene/ObjectFactory.h"
#include "app/scene/SingletonAutoMono.h"

namespace app {

// The bundle group names; the script assembly reads them too.
struct ABGroups {
  static constexpr std::string_view AniBullets = "ani/bullets";
  static constexpr std::string_view AniSoldiers = "ani/soldiers";
  static constexpr std::string_view BattleMap = "battle/map";
  static constexpr std::string_view BattleMap3V3 = "battle/map-3v3";
  static constexpr std::string_view BattleMapAdv = "battle/map-adv";
  static constexpr std::string_view BattleScene = "battle/scene";
  static constexpr std::string_view BattleMapCommon = "battle/map-common";
  static constexpr std::string_view FontsNormal = "fonts/normal";
  static constexpr std::string_view ImagesBattle = "images/battle";
  static constexpr std::string_view ImagesCard = "images/card";
  static constexpr std::string_view ImagesItems = "images/items";
  static constexpr std::string_view ImagesUi = "images/ui";
  static constexpr std::string_view ImagesHead = "images/head";
  static constexpr std::string_view Materials = "materials";
  static constexpr std::string_view MusicBgm = "music/bgm";
  static constexpr std::string_view MusicEffects = "music/effects";
  static constexpr std::string_view PrefabBattle = "prefab/battle";
  static constexpr std::string_view PrefabCommon = "prefab/common";
  static constexpr std::string_view PrefabMagic = "prefab/magic";
  static constexpr std::string_view UiFirst = "ui/first";
  static constexpr std::string_view UiMainScenes = "ui/mainscenes";
  static constexpr std::string_view UiStart = "ui/start";
  static constexpr std::string_view UiBattle = "ui/battle";
};

// Reading the manifest: attempts and the waits between them (doubling).
struct ABManifestRetry {
  int maxAttempts = 4;
  double firstWaitSeconds = 0.5;
  double maxWaitSeconds = 4;
};

class ABManager : public SingletonAutoMono<ABManager>, public ABGroups, public std::enable_shared_from_this<ABManager> {
 public:
  static constexpr std::string_view MainABName = "Android";
  static constexpr std::string_view ManifestAssetName = "AssetBundleManifest";

  using ManifestFailed = std::function<void(const std::string& why)>;

  static inline ABManifestRetry manifestRetry;

  ABManager() = default;

  // Reads the manifest and fills the preload lists; started at start-up.
  // Does nothing once the manifest is read, and joins a reading under
  // way. When every attempt failed: one log line naming the address, then
  // `failed`.
  RoutineHandle InitManifest(ManifestFailed failed = {});
  bool ManifestFailedForGood() const { return m_manifestFailed; }

  // Once: the start-up list, then the main list.
  void PreloadStartAppAssetbundles();
  void PreloadMainAssetbundles();
  // When bBattleInited is false and the battle list is not empty.
  void PreloadBattleAssetbundles();
  bool IsStartAppInited() const { return bStartAppInitedSuccessed; }
  bool isMainInitSuccessed() const { return bMainInitSuccessed; }
  bool isBattleInitSuccessed() const { return bBattleInitSuccessed; }
  void checkPreloadBattleSuccessed(const std::function<void()>& callback) const {
    if (callback) callback();
  }
  float getPreloadProgress() const { return preloadRequest ? preloadRequest->progress() : 0.0f; }
  std::int64_t getPreloadDownloadBytes() const {
    return preloadRequest ? static_cast<std::int64_t>(preloadRequest->downloadedBytes()) : 0;
  }
  std::string getPreloadABName() const { return preloadRequest ? preloadRequest->Name() : std::string(); }
  std::int64_t getDownloadSpeed() const { return lDownloadSpeed; }
  std::int64_t getPreloadBattleBytes() const { return lPreloadBattleBytes; }
  std::int64_t getDownloadBattleBytes() const { return lDownloadBattleBytes; }

  // The object template itself (not an instance); empty when it cannot be
  // loaded.
  void LoadPrefabAsync(std::string_view bundle, std::string_view resName, std::function<void(TemplateHandle)> ready);
  // The resource of the group after its dependencies: for ObjectHandle a
  // new instance of the template, for TemplateHandle the template, for
  // TextureHandle the texture. Empty when it cannot be loaded.
  template <class T>
  void LoadResAsync(std::string_view bundle, std::string_view resName, std::function<void(T)> ready);
  // The same in the group "prefab/common".
  template <class T>
  void LoadResAsync(std::string_view resName, std::function<void(T)> ready) {
    LoadResAsync<T>(PrefabCommon, resName, std::move(ready));
  }
  // A sprite of the whole texture, pivot (0.5, 0.5), for a caller whose
  // parent object is still there (an empty sprite when the texture cannot
  // be loaded).
  void LoadSpriteAsync(std::string_view bundle, std::string_view resName, ObjectHandle parent,
                       std::function<void(SpriteHandle)> ready);

  // Empties the cache (a change of display quality calls it) and forgets
  // which bundles were missing.
  static void ClearCacheRes();
  static std::size_t CachedCount() { return _list.Size(); }

  // The manifest, once read.
  std::optional<AssetBundleManifest> mainManifest;
  std::vector<std::string> ListPreloadStartAppAssetbundle;
  std::vector<std::string> ListPreloadMainAssetbundle;
  std::vector<std::string> ListPreloadBattleAssetbundle;
  bool bStartPreload = false;
  bool bStartAppInitedSuccessed = false;
  bool bBattleInited = false;
  bool bMainInitSuccessed = false;
  bool bBattleInitSuccessed = false;
  // Never written, as peers have them.
  std::int64_t lTotalBytes = 0;
  float fTotalTime = 0;
  std::int64_t lDownloadSpeed = 0;
  std::int64_t lPreloadBattleBytes = 0;
  std::int64_t lDownloadBattleBytes = 0;
  // The request of the group being preloaded.
  std::shared_ptr<ABLoaderRequest> preloadRequest;

 private:
  enum class Kind { Instance, Template, Texture };
  struct Loaded {
    ObjectHandle instance;
    TemplateHandle source;
    TextureHandle texture;
  };
  using Ready = std::function<void(const Loaded&)>;
  enum class List { StartApp, Main, Battle };

  void load(std::string_view bundle, std::string_view resName, Kind kind, Ready ready);
  static Routine loadRoutine(std::shared_ptr<ABManager> self, LoadCache::Key key, Kind kind, Ready ready);
  static Routine manifestRoutine(std::shared_ptr<ABManager> self);
  static Routine preloadRoutine(std::shared_ptr<ABManager> self, List list);
  // Says, once per missing bundle until ClearCacheRes, why it is missing.
  static void reportMissing(const std::string& bundle, const std::string& line);
  static std::optional<Loaded> fromCache(const LoadCache::Key& key, Kind kind, ObjectFactory& objects);
  void manifestRead(AssetBundleManifest manifest);

  static inline LoadCache _list;
  static inline std::set<std::string, std::less<>> s_reportedMissing;
  RoutineHandle m_manifestRoutine;
  std::vector<ManifestFailed> m_manifestFailedCallbacks;
  bool m_manifestFailed = false;
};

template <class T>
void ABManager::LoadResAsync(std::string_view bundle, std::string_view resName, std::function<void(T)> ready) {
  static_assert(std::is_same_v<T, ObjectHandle> || std::is_same_v<T, TemplateHandle> ||
                    std::is_same_v<T, TextureHandle>,
                "LoadResAsync loads instances, templates or textures");
  Kind kind = Kind::Instance;
  if constexpr (std::is_same_v<T, TemplateHandle>) kind = Kind::Template;
  if constexpr (std::is_same_v<T, TextureHandle>) kind = Kind::Texture;
  load(bundle, resName, kind, [ready = std::move(ready)](const Loaded& loaded) {
    if (!ready) return;
    if constexpr (std::is_same_v<T, ObjectHandle>) ready(loaded.instance);
    if constexpr (std::is_same_v<T, TemplateHandle>) ready(loaded.source);
    if constexpr (std::is_same_v<T, TextureHandle>) ready(loaded.texture);
  });
}

}  // namespace app
