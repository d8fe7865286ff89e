/*
 * Loads objects, templates and sprites out of bundles and caches the templates and textures they
 * are made from. A load tries the cache first; on a miss a routine waits for the manifest, opens
 * the needed bundles through ABLoader, makes the entry and serves the caller from the cache.
 * InitManifest therefore has to be called for loads to get anywhere, and it also fills the preload
 * lists. Preloading only opens bundles ahead of time and puts nothing in the cache. The routines
 * hold a shared pointer to the manager, so it must be owned by one.
 */
#include "app/bundles/ABManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/loader/ResourceName.h"
#include "battle/ports/LogTools.h"

namespace app {
namespace {

using HotFix_Common::LogTools;

// The order in these lists is the order of opening: preloadRoutine waits for one bundle before it
// asks for the next.
const std::vector<std::string_view> kStartAppList = {ABGroups::FontsNormal, ABGroups::ImagesUi, ABGroups::UiFirst,
                                                     ABGroups::UiStart};
const std::vector<std::string_view> kMainList = {ABGroups::MusicEffects, ABGroups::MusicBgm,    ABGroups::ImagesItems,
                                                 ABGroups::PrefabCommon, ABGroups::UiMainScenes, ABGroups::ImagesHead,
                                                 ABGroups::Materials};
const std::vector<std::string_view> kBattleList = {
    ABGroups::UiBattle,   ABGroups::BattleMapCommon, ABGroups::PrefabBattle, ABGroups::PrefabMagic,
    ABGroups::AniBullets, ABGroups::AniSoldiers,     ABGroups::BattleMap,    ABGroups::BattleMap3V3,
    ABGroups::BattleMapAdv};

void append(std::vector<std::string>& list, const std::vector<std::string_view>& names) {
  for (std::string_view name : names) list.emplace_back(name);
}

// The wait doubles with each failure up to the limit: with a first wait of 1 s and a limit of 5 s
// it gives 1, 2, 4, 5, 5. The inner max keeps the upper bound from falling below 0, which
// std::clamp does not allow.
double manifestWait(int failedAttempts) {
  const ABManifestRetry& r = ABManager::manifestRetry;
  const double wait = r.firstWaitSeconds * std::pow(2.0, std::max(0, failedAttempts - 1));
  return std::clamp(wait, 0.0, std::max(0.0, r.maxWaitSeconds));
}

}  // namespace

// With the manifest already read, the handle is empty and the callback is dropped. While a read is
// running, the callback joins the others and the running routine is returned, so there is one read
// at a time.
RoutineHandle ABManager::InitManifest(ManifestFailed failed) {
  if (mainManifest) return {};
  if (failed) m_manifestFailedCallbacks.push_back(std::move(failed));
  if (RoutineManager::IsRunning(m_manifestRoutine)) return m_manifestRoutine;
  // A new read after a failure has to clear this, or loads waiting for the manifest would give up
  // while it is still being fetched.
  m_manifestFailed = false;
  m_manifestRoutine = RoutineManager::DoRoutine(manifestRoutine(shared_from_this()));
  return m_manifestRoutine;
}

Routine ABManager::manifestRoutine(std::shared_ptr<ABManager> self) {
  std::string why;
  for (int attempt = 1;; ++attempt) {
    const auto request = ABLoader::LoadAB(MainABName);
    while (!request->isDone()) co_await NextFrame{};
    if (request->bundle()) {
      // The bundle is unloaded whether or not the text is usable. If it stayed open, the next
      // attempt would get the same bundle from ABLoader instead of opening the file again.
      const auto text = request->bundle()->Read(ManifestAssetName);
      // The manifest is kept; the bundle that carried it is not needed.
      ABLoader::Unload(MainABName);
      if (!text) {
        why = "it holds no asset \"AssetBundleManifest\"";
      } else if (auto manifest = AssetBundleManifest::Parse(*text, &why)) {
        self->manifestRead(std::move(*manifest));
        co_return;
      }
    } else {
      why = request->error();
    }
    // Checked after the attempt, so there is at least one: a maximum of 3 means three reads with
    // two waits between them.
    if (attempt >= manifestRetry.maxAttempts) break;
    const double wait = manifestWait(attempt);
    LogTools::Log("ABManager: the bundle manifest could not be read (" + why + "); trying again in " +
                  std::to_string(wait) + " s");
    co_await WaitSeconds{wait};
  }
  LogTools::LogError("ABManager: cannot read the bundle manifest " + ABLoader::AddressOf(MainABName) + ": " + why);
  self->m_manifestFailed = true;
  // The list is taken out before the calls, so a callback that registers another does not change
  // the list being walked.
  for (const auto& failed : std::exchange(self->m_manifestFailedCallbacks, {}))
    if (failed) failed(why);
}

// The lists are appended to, so a second run would double them; InitManifest prevents that by
// starting no read once there is a manifest. Waiting failure callbacks are dropped uncalled.
void ABManager::manifestRead(AssetBundleManifest manifest) {
  mainManifest = std::move(manifest);
  m_manifestFailedCallbacks.clear();
  append(ListPreloadStartAppAssetbundle, kStartAppList);
  append(ListPreloadMainAssetbundle, kMainList);
  append(ListPreloadBattleAssetbundle, kBattleList);
}

// Call it after the manifest has been read: manifestRead fills the list, and bStartPreload lets no
// second call through.
void ABManager::PreloadStartAppAssetbundles() {
  if (bStartPreload) return;
  bStartPreload = true;
  RoutineManager::DoRoutine(preloadRoutine(shared_from_this(), List::StartApp));
}

void ABManager::PreloadMainAssetbundles() {
  RoutineManager::DoRoutine(preloadRoutine(shared_from_this(), List::Main));
}

void ABManager::PreloadBattleAssetbundles() {
  if (!bBattleInited && !ListPreloadBattleAssetbundle.empty())
    RoutineManager::DoRoutine(preloadRoutine(shared_from_this(), List::Battle));
}

// Bundles only, without their dependencies: the loads that follow resolve
// those. A missing bundle is reported and the list goes on.
Routine ABManager::preloadRoutine(std::shared_ptr<ABManager> self, List list) {
  // A copy, because the routine is suspended between bundles and the member list may change
  // meanwhile.
  const std::vector<std::string> names = list == List::StartApp ? self->ListPreloadStartAppAssetbundle
                                         : list == List::Main   ? self->ListPreloadMainAssetbundle
                                                                : self->ListPreloadBattleAssetbundle;
  for (const std::string& name : names) {
    self->preloadRequest = ABLoader::LoadAB(name);
    while (!self->preloadRequest->isDone()) co_await NextFrame{};
    if (!self->preloadRequest->error().empty())
      reportMissing(name, "ABManager: preloading bundle \"" + name + "\": " + self->preloadRequest->error());
  }
  self->preloadRequest.reset();
  // The flags say that the list was gone through, not that each bundle opened. The start list
  // leads on to the main list, so the two do not compete at start-up.
  switch (list) {
    case List::StartApp:
      self->bStartAppInitedSuccessed = true;
      self->PreloadMainAssetbundles();
      break;
    case List::Main: self->bMainInitSuccessed = true; break;
    case List::Battle: self->bBattleInitSuccessed = true; break;
  }
}

void ABManager::LoadPrefabAsync(std::string_view bundle, std::string_view resName,
                                std::function<void(TemplateHandle)> ready) {
  LoadResAsync<TemplateHandle>(bundle, resName, std::move(ready));
}

void ABManager::LoadSpriteAsync(std::string_view bundle, std::string_view resName, ObjectHandle parent,
                                std::function<void(SpriteHandle)> ready) {
  load(bundle, resName, Kind::Texture, [parent, ready = std::move(ready)](const Loaded& loaded) {
    const auto objects = Objects();
    // A parent that died during the load means ready is not called at all. With a live parent, a
    // failed load still calls it, with an empty sprite.
    if (!ready || !objects || !objects->Alive(parent)) return;
    ready(loaded.texture ? objects->MakeSprite(loaded.texture, SpriteParams{}) : SpriteHandle{});
  });
}

// The record of reported names goes too, so something still missing is logged once more.
void ABManager::ClearCacheRes() {
  _list.Clear();
  s_reportedMissing.clear();
}

void ABManager::reportMissing(const std::string& what, const std::string& line) {
  if (s_reportedMissing.insert(what).second) LogTools::LogError(line);
}

// An instance is made anew on each hit, while a template or texture is handed out as the shared
// cached one.
std::optional<ABManager::Loaded> ABManager::fromCache(const LoadCache::Key& key, Kind kind, ObjectFactory& objects) {
  const auto hit = _list.Find(key, objects);
  if (!hit) return std::nullopt;
  switch (kind) {
    case Kind::Instance: return Loaded{objects.Instantiate(hit->source), {}, {}};
    case Kind::Template: return Loaded{{}, hit->source, {}};
    case Kind::Texture: return Loaded{{}, {}, hit->texture};
  }
  return std::nullopt;
}

// On a cache hit, or without a scene, ready runs before this returns; otherwise it runs on a later
// frame. Callers must cope with both.
void ABManager::load(std::string_view bundle, std::string_view resName, Kind kind, Ready ready) {
  const auto objects = Objects();
  if (!objects) {
    LogTools::LogError("ABManager: there is no scene to make objects in");
    if (ready) ready(Loaded{});
    return;
  }
  // Instances and templates share one entry, as both come from the template. The bundle's name is
  // lowered and the asset's is not: "UI_Battle" and "ui_battle" meet in the cache, "Card" and
  // "card" do not.
  LoadCache::Key key{LowerAscii(bundle), std::string(resName),
                     kind == Kind::Texture ? LoadCache::Kind::Texture : LoadCache::Kind::Template};
  if (const auto hit = fromCache(key, kind, *objects)) {
    if (ready) ready(*hit);
    return;
  }
  RoutineManager::DoRoutine(loadRoutine(shared_from_this(), std::move(key), kind, std::move(ready)));
}

// Key and callback are taken by value, since the caller's strings may be gone after the first
// wait.
Routine ABManager::loadRoutine(std::shared_ptr<ABManager> self, LoadCache::Key key, Kind kind, Ready ready) {
  auto nothing = [&ready] {
    if (ready) ready(Loaded{});
  };
  // Loads may come before the manifest; they look again every half second until it is there or its
  // read has failed for good.
  while (!self->mainManifest) {
    if (self->m_manifestFailed) {
      reportMissing(std::string(MainABName), "ABManager: there is no bundle manifest; loads from bundles give nothing");
      nothing();
      co_return;
    }
    co_await WaitSeconds{0.5};
  }

  // The group's dependencies first, in the manifest's order, then the group.
  std::vector<std::string> bundles = self->mainManifest->GetAllDependencies(key.bundle);
  // The group goes last, so source ends up as its own bundle: with dependencies a and b for c, the
  // loop opens a, b, c and leaves c.
  bundles.push_back(key.bundle);
  std::shared_ptr<const view::Bundle> source;
  for (const std::string& name : bundles) {
    const auto request = ABLoader::LoadAB(name);
    while (!request->isDone()) co_await NextFrame{};
    // One missing dependency ends the whole load, before the group's own bundle is asked for.
    if (!request->bundle()) {
      reportMissing(name, "ABManager: bundle \"" + name + "\"" +
                              (name == key.bundle ? "" : " (needed by \"" + key.bundle + "\")") + " is missing: " +
                              request->error());
      nothing();
      co_return;
    }
    source = request->bundle();
  }

  // The resource itself arrives a frame later.
  co_await NextFrame{};
  // Asked for again, as the scene that was there when the load began may have gone during the
  // waits.
  const auto objects = Objects();
  if (!objects) {
    nothing();
    co_return;
  }
  // Another request for the same resource may have filled the cache.
  if (const auto hit = fromCache(key, kind, *objects)) {
    if (ready) ready(*hit);
    co_return;
  }
  const auto bytes = source->Read(key.asset);
  std::optional<LoadCache::Entry> entry;
  if (bytes && kind == Kind::Texture) {
    if (const auto texture = objects->MakeTexture(key.asset, *bytes)) entry = LoadCache::Entry{{}, *texture, {}};
  } else if (bytes) {
    if (const auto made = objects->MakeTemplate(key.asset, *bytes)) entry = LoadCache::Entry{{}, {}, *made};
  }
  // Reached both when the asset is absent and when its bytes could not be made into the wanted
  // kind; the line tells the two apart.
  if (!entry) {
    // The line break keeps the pair apart from bundle names reported alone, and "a" with "bc"
    // apart from "ab" with "c".
    reportMissing(key.bundle + "\n" + key.asset,
                  "ABManager: \"" + key.asset + "\" in bundle \"" + key.bundle + "\" is " +
                      (bytes ? (kind == Kind::Texture ? "no image" : "no object template") : "missing"));
    nothing();
    co_return;
  }
  // The entry is stored and then read back through fromCache, so the first caller is served just
  // like later ones: an instance request gets a new object, not the template.
  _list.Add(key, *entry, *objects);
  if (const auto made = fromCache(key, kind, *objects); made && ready) ready(*made);
}

}  // namespace app
