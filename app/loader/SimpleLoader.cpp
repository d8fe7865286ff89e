/*
 * Turns resource names into bundle addresses, reads their bytes through a route built from the
 * current set-up, and has the scene layer's factory make textures, sprites, templates, instances
 * and scenes from them. The synchronous calls do this at once. The asynchronous ones start a
 * routine that waits a frame and then does the same work, and the cached requests look in the
 * cache both before starting it and again after the wait. The set-up and the cache live in one
 * shared state, and only the set-up is locked, because text may be read from any thread.
 */
#include "app/loader/SimpleLoader.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <utility>

#include "app/loader/LoadCache.h"
#include "app/routine/RoutineManager.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/SimpleLoader.h"

namespace app {
namespace {

void logLine(std::string text) { HotFix_Common::LogTools::LogError("SimpleLoader: " + std::move(text)); }

struct LoaderState {
  std::mutex lock;  // guards setup; the cache is main-thread only
  LoaderSetup setup;
  LoadCache cache;

  // Built anew for each read, so the lock covers only the choice of folder and the file is read
  // after its release. A later Configure thus takes effect with the next read. rootFor wins over
  // root, and with neither set the simulation's resource root is used.
  FileRoute route() {
    std::lock_guard guard(lock);
    if (setup.rootFor) return FileRoute({}, setup.rootFor);
    return FileRoute(setup.root ? *setup.root : HotFix_Common::SimpleLoader::ResourceRoot());
  }
  // Returns a copy so that the caller runs it without the lock: a callback that called Configure
  // would otherwise block on a mutex its own thread holds.
  std::function<void(std::string_view)> showLoading() {
    std::lock_guard guard(lock);
    return setup.showLoading;
  }
};

// Constructed on first use, which C++ makes thread-safe, so a LoadText from a worker thread may be
// the very first call.
LoaderState& state() {
  static LoaderState s;
  return s;
}

std::string join(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string s;
  s.reserve(a.size() + b.size() + c.size());
  s.append(a).append(b).append(c);
  return s;
}

// Holding the returned pointer keeps the factory alive for the rest of the operation. Null means
// the line has already been logged, so callers just return.
std::shared_ptr<ObjectFactory> requireObjects(std::string_view operation) {
  auto objects = Objects();
  if (!objects) logLine(std::string(operation) + ": there is no scene to make objects in");
  return objects;
}

SpriteParams spriteParams(float pixelsPerUnit, unsigned extrude, int meshType, view::Vec4 border) {
  SpriteParams p;
  p.pixelsPerUnit = pixelsPerUnit;
  p.extrude = extrude;
  p.meshType = meshType;
  p.border = border;
  return p;
}

constexpr view::Vec4 kSpriteBorder{44, 44, 44, 44};

std::optional<TemplateHandle> makeTemplate(const BundleAddress& address, ObjectFactory& objects) {
  const auto bytes = state().route().Read(address);
  if (!bytes) return std::nullopt;
  return objects.MakeTemplate(address.Reference(), *bytes);  // a refusal is the factory's line
}

// A missing template and a failed instantiation both come back as an empty handle, which is the
// one thing callers test.
ObjectHandle instantiate(const BundleAddress& address, ObjectFactory& objects) {
  const auto source = makeTemplate(address, objects);
  return source ? objects.Instantiate(*source) : ObjectHandle{};
}

// logMissing false silences the route's line about a missing bundle, for a caller that logs its
// own.
std::optional<TextureHandle> makeTexture(const BundleAddress& address, ObjectFactory& objects, bool logMissing) {
  const auto bytes = state().route().Read(address, logMissing);
  if (!bytes) return std::nullopt;
  return objects.MakeTexture(address.Reference(), *bytes);  // a refusal is the factory's line
}

// Only the bundle name is lower-cased: "UI/Icons" and "ui/icons" give the same key, while the
// assets "Gold" and "gold" stay apart. The kind keeps a texture and an instance of the same name
// from being taken for each other.
LoadCache::Key cacheKey(std::string_view bundle, std::string_view resName, LoadCache::Kind kind) {
  return LoadCache::Key{LowerAscii(bundle), std::string(resName), kind};
}

// The routines below take everything by value: they outlive the call that
// started them.

Routine textArrives(std::string path, SimpleLoader::TextReady ready) {
  // DoRoutine runs the first step at once, so without this wait the callback would run inside the
  // caller's own call.
  co_await NextFrame{};
  auto text = SimpleLoader::LoadText(path);
  if (ready) ready(std::move(text));
}

Routine instanceArrives(LoadCache::Key key, ObjectHandle parent, SimpleLoader::ObjectReady ready) {
  co_await NextFrame{};
  // Fetched after the wait, since the scene layer may have gone or changed since the request was
  // made.
  const auto objects = Objects();
  if (!objects || !ready || !objects->Alive(parent)) co_return;
  // Another request for the key may have filled the cache meanwhile.
  if (const auto hit = state().cache.Find(key, *objects)) {
    // Two requests made in one frame both miss the cache and both start a routine. The first to
    // resume makes the instance, and the second ends here with that same one.
    ready(hit->object);
    co_return;
  }
  const ObjectHandle instance = instantiate(BundleAddress{key.bundle, key.asset}, *objects);
  // A failed load ends without calling ready; the caller hears of it only through the log.
  if (!instance) co_return;
  // Cached before the callback runs, so a request for the same pair made inside ready already
  // finds it. The key is moved from here on and must not be read again.
  state().cache.Add(std::move(key), LoadCache::Entry{instance, {}, {}}, *objects);
  ready(instance);
}

Routine spriteArrives(LoadCache::Key key, ObjectHandle parent, SimpleLoader::SpriteReady ready, SpriteParams params,
                      bool sayTextureMissing) {
  co_await NextFrame{};
  const auto objects = Objects();
  if (!objects || !ready || !objects->Alive(parent)) co_return;
  TextureHandle texture;
  if (const auto hit = state().cache.Find(key, *objects)) {
    texture = hit->texture;
  } else {
    // With sayTextureMissing the route keeps quiet and the line below is logged instead, so a
    // missing bundle is not reported twice.
    const auto made = makeTexture(BundleAddress{key.bundle, key.asset}, *objects, !sayTextureMissing);
    if (!made) {
      if (sayTextureMissing) HotFix_Common::LogTools::LogError("texture " + key.asset + " is null @" + key.bundle);
      co_return;
    }
    texture = *made;
    state().cache.Add(key, LoadCache::Entry{{}, texture, {}}, *objects);
  }
  // Only the texture is shared through the cache. The sprite is made per request because its
  // params may differ from those of earlier requests.
  ready(objects->MakeSprite(texture, params));
}

Routine copyArrives(BundleAddress address, SimpleLoader::ObjectReady ready) {
  co_await NextFrame{};
  const auto objects = Objects();
  if (!objects || !ready) co_return;
  if (const ObjectHandle instance = instantiate(address, *objects)) ready(instance);
}

Routine copyArrivesForAWhile(BundleAddress address, view::Vec3 position, float delay) {
  co_await NextFrame{};
  auto objects = Objects();
  if (!objects) co_return;
  const ObjectHandle instance = instantiate(address, *objects);
  if (!instance) co_return;
  objects->SetLocalPosition(instance, position);
  // A negative, infinite or NaN delay becomes 0, which ends on the next frame; an infinite one
  // would otherwise never run out. With a delay of 0.5 and frames of 0.2 s, the instance goes on
  // the third frame after it was made.
  co_await WaitSeconds{std::isfinite(delay) && delay > 0 ? delay : 0.0};
  // The scene layer may have been replaced while we waited.
  objects = Objects();
  // The instance may have been destroyed by someone else during the wait, hence the Alive test.
  if (objects && objects->Alive(instance)) objects->Destroy(instance);
}

Routine sceneLoad(std::string sceneName, LoadSceneMode mode, SimpleLoader::SceneStarted started,
                  bool showLoading) {
  // Runs before the first wait, so the loading screen is asked for inside the LoadSceneAsync call,
  // a frame before the scene's bytes are read.
  if (showLoading)
    if (auto show = state().showLoading()) show(sceneName);
  co_await NextFrame{};
  // For the name "level1" this asks for "scenes/level1" plus the scene extension. A name that
  // breaks the naming rule gives no address and is the one case that reports false.
  const auto address = AddressOf(join(kScenePrefix, sceneName, kSceneExtension));
  if (!address) {
    logLine("refused scene name \"" + sceneName.substr(0, 120) + "\"");
    if (started) started(false);
    co_return;
  }
  // The load counts as started once asked for, whatever the bundle holds;
  // a missing bundle is the route's line, a refused scene the factory's.
  if (const auto bytes = state().route().Read(*address))
    if (const auto objects = requireObjects("LoadScene")) objects->LoadScene(sceneName, *bytes, mode);
  if (started) started(true);
}

// Common part of both LoadSpriteAsync forms. On a cache hit the callback runs before this returns,
// so callers must be ready for it by then.
void spriteAsync(std::string_view bundle, std::string_view resName, ObjectHandle parent, SimpleLoader::SpriteReady ready,
                 SpriteParams params, bool sayTextureMissing) {
  const auto objects = requireObjects("LoadSpriteAsync");
  if (!objects) return;
  LoadCache::Key key = cacheKey(bundle, resName, LoadCache::Kind::Texture);
  if (const auto hit = state().cache.Find(key, *objects)) {
    if (ready) ready(objects->MakeSprite(hit->texture, params));
    return;
  }
  RoutineManager::DoRoutine(spriteArrives(std::move(key), parent, std::move(ready), params, sayTextureMissing));
}

}  // namespace

void SimpleLoader::Configure(LoaderSetup setup) {
  LoaderState& s = state();
  {
    std::lock_guard guard(s.lock);
    s.setup = std::move(setup);
  }
  // Cleared after the new set-up is in place, so that nothing made from the old folders is served
  // again. Requests still waiting for their frame will read through the new set-up.
  s.cache.Clear();
}

std::optional<std::string> SimpleLoader::LoadText(std::string_view path) { return Load(path); }

void SimpleLoader::LoadTextAsync(std::string_view path, TextReady ready) {
  // The path is copied into a string because the view may point to text that is gone by the next
  // frame.
  RoutineManager::DoRoutine(textArrives(std::string(path), std::move(ready)));
}

// Touches only the route, never the cache or the scene layer, which is what lets any thread call
// it.
std::optional<std::string> SimpleLoader::Load(std::string_view path, std::string_view prefix) {
  return state().route().Read(join(prefix, path));
}

std::optional<SpriteHandle> SimpleLoader::LoadSprite(std::string_view path, std::string_view suffix) {
  return LoadSprite(path, 100, 1, 1, kSpriteBorder, suffix);
}

std::optional<SpriteHandle> SimpleLoader::LoadSprite(std::string_view path, float pixelsPerUnit, unsigned extrude,
                                                     int meshType, view::Vec4 border, std::string_view suffix) {
  const auto objects = requireObjects("LoadSprite");
  if (!objects) return std::nullopt;
  // The path is lower-cased but the prefix and suffix are not: "Icons/Gold" becomes
  // "Res/icons/gold" plus the suffix. LoadPrefab, by contrast, keeps the path's case.
  const auto address = AddressOf(join(kResPrefix, LowerAscii(path), suffix));
  if (!address) {
    logLine("refused sprite path \"" + std::string(path.substr(0, 120)) + "\"");
    return std::nullopt;
  }
  const auto texture = makeTexture(*address, *objects, true);
  if (!texture) return std::nullopt;
  return objects->MakeSprite(*texture, spriteParams(pixelsPerUnit, extrude, meshType, border));
}

std::optional<TemplateHandle> SimpleLoader::LoadPrefab(std::string_view path, std::string_view suffix) {
  const auto objects = requireObjects("LoadPrefab");
  if (!objects) return std::nullopt;
  const auto address = AddressOf(join(kResPrefix, path, suffix));
  if (!address) {
    logLine("refused template path \"" + std::string(path.substr(0, 120)) + "\"");
    return std::nullopt;
  }
  return makeTemplate(*address, *objects);
}

ObjectHandle SimpleLoader::InstantiateGameObject(std::string_view path) {
  const auto source = LoadPrefab(path);
  if (!source) return {};
  // Objects() needs no second test: LoadPrefab gives a template only when a scene layer exists,
  // and both calls run on the main thread.
  return Objects()->Instantiate(*source);
}

void SimpleLoader::LoadAsync(std::string_view bundle, std::string_view resName, ObjectHandle parent,
                             ObjectReady ready) {
  const auto objects = requireObjects("LoadAsync");
  if (!objects) return;
  LoadCache::Key key = cacheKey(bundle, resName, LoadCache::Kind::Instance);
  if (const auto hit = state().cache.Find(key, *objects)) {
    if (ready) ready(hit->object);
    return;
  }
  RoutineManager::DoRoutine(instanceArrives(std::move(key), parent, std::move(ready)));
}

void SimpleLoader::LoadSpriteAsync(std::string_view bundle, std::string_view resName, ObjectHandle parent,
                                   SpriteReady ready) {
  spriteAsync(bundle, resName, parent, std::move(ready), SpriteParams{}, true);
}

void SimpleLoader::LoadSpriteAsync(std::string_view bundle, std::string_view resName, ObjectHandle parent,
                                   SpriteReady ready, float pixelsPerUnit, unsigned extrude, int meshType,
                                   view::Vec4 border) {
  spriteAsync(bundle, resName, parent, std::move(ready), spriteParams(pixelsPerUnit, extrude, meshType, border),
              false);
}

void SimpleLoader::InstantiateGameObjectAsync(std::string_view bundle, std::string_view resName, ObjectReady ready) {
  if (!requireObjects("InstantiateGameObjectAsync")) return;
  // The bundle name is lower-cased here because this path builds no cache key, which does it for
  // the cached requests.
  RoutineManager::DoRoutine(copyArrives(BundleAddress{LowerAscii(bundle), std::string(resName)}, std::move(ready)));
}

void SimpleLoader::InstantiateGameObjectAtPositionAndDestoryDelayAsync(std::string_view bundle,
                                                                       std::string_view resName,
                                                                       view::Vec3 position, float delay) {
  if (!requireObjects("InstantiateGameObjectAtPositionAndDestoryDelayAsync")) return;
  RoutineManager::DoRoutine(
      copyArrivesForAWhile(BundleAddress{LowerAscii(bundle), std::string(resName)}, position, delay));
}

void SimpleLoader::LoadScene(std::string_view sceneName, LoadSceneMode mode) {
  RoutineManager::DoRoutine(sceneLoad(std::string(sceneName), mode, {}, false));
}

void SimpleLoader::LoadSceneAsync(std::string_view sceneName, SceneStarted started, LoadSceneMode mode,
                                  bool showLoading) {
  RoutineManager::DoRoutine(sceneLoad(std::string(sceneName), mode, std::move(started), showLoading));
}

std::size_t SimpleLoader::CachedCount() { return state().cache.Size(); }

}  // namespace app
