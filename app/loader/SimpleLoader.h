#pragma once
// The front door to resources: tables, textures and sprites, object
// templates, scenes. Every resource lives in an asset bundle (view::Bundle)
// named by the naming rule (ResourceName.h): LoadText("Json/basic_cards.json")
// reads the asset "basic_cards" of the bundle "res/json/basic_cards.json".
//
// Two routes: the file route reads one bundle per resource, at once or on a
// later frame; the manager route (LoadAsync and its relatives) reads a named
// bundle and caches what it made. Until the client routes it to the bundle
// manager (app::ABManager), the manager route reads through the file route too.
//
// Asynchronous work runs as routines on the RoutineManager: it arrives on a
// later frame, never inside the call. Object operations need the scene layer
// (app::Objects()); without one they make nothing and say so.
//
// Main thread only, except LoadText and Load, which any thread may call.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/loader/FileRoute.h"
#include "app/loader/ResourceName.h"
#include "app/scene/ObjectFactory.h"

namespace app {

struct LoaderSetup {
  // The folder that holds res/ and scenes/; none: the simulation's resource
  // root, so that the battle runner and the client read the same bundles.
  std::optional<std::filesystem::path> root;
  // Chooses the folder per bundle instead (downloaded copies).
  FileRoute::RootFor rootFor;
  // Shows the loading screen for a scene (LoadSceneAsync with showLoading).
  std::function<void(std::string_view sceneName)> showLoading;
};

class SimpleLoader {
 public:
  using TextReady = std::function<void(std::optional<std::string>)>;
  using ObjectReady = std::function<void(ObjectHandle)>;
  using SpriteReady = std::function<void(SpriteHandle)>;
  using SceneStarted = std::function<void(bool)>;

  // Replaces the set-up and empties the manager route's cache.
  static void Configure(LoaderSetup setup);

  // The text asset "Res/" + path; none when missing or refused.
  static std::optional<std::string> LoadText(std::string_view path);
  // The same on a later frame; a missing text arrives as none.
  static void LoadTextAsync(std::string_view path, TextReady ready);
  // Any asset's bytes: prefix + path.
  static std::optional<std::string> Load(std::string_view path, std::string_view prefix = kResPrefix);

  // A sprite of the whole texture "Res/" + lower-cased path + suffix: pivot
  // (0.5, 0.5), 100 pixels per unit, extrude 1, tight mesh, border 44.
  static std::optional<SpriteHandle> LoadSprite(std::string_view path, std::string_view suffix = kSpriteSuffix);
  static std::optional<SpriteHandle> LoadSprite(std::string_view path, float pixelsPerUnit, unsigned extrude,
                                                int meshType, view::Vec4 border,
                                                std::string_view suffix = kSpriteSuffix);
  // The object template "Res/" + path + suffix.
  static std::optional<TemplateHandle> LoadPrefab(std::string_view path,
                                                  std::string_view suffix = kTemplateExtension);
  // An instance of LoadPrefab(path); empty when the template is missing.
  static ObjectHandle InstantiateGameObject(std::string_view path);

  // The manager route, cached: an instance of the template resName of the
  // bundle. A second request for the same pair, once the first arrived,
  // gets the same instance at once, until somebody destroys it. Nothing is
  // made, called or cached for a request without a callback or whose
  // parent is empty or gone by then (the parent only says the caller is
  // still there; the instance is not put under it).
  static void LoadAsync(std::string_view bundle, std::string_view resName, ObjectHandle parent, ObjectReady ready);
  // The same for a texture, cached; each request gets a new sprite of the
  // whole texture, pivot (0.5, 0.5). The first form logs "texture <name> is
  // null @<bundle>" when the texture is missing.
  static void LoadSpriteAsync(std::string_view bundle, std::string_view resName, ObjectHandle parent,
                              SpriteReady ready);
  static void LoadSpriteAsync(std::string_view bundle, std::string_view resName, ObjectHandle parent,
                              SpriteReady ready, float pixelsPerUnit, unsigned extrude, int meshType,
                              view::Vec4 border);
  // A new instance each time, not cached; none is made without a callback.
  static void InstantiateGameObjectAsync(std::string_view bundle, std::string_view resName, ObjectReady ready);
  // A new instance at `position` (local), destroyed `delay` seconds after it
  // arrived.
  static void InstantiateGameObjectAtPositionAndDestoryDelayAsync(std::string_view bundle, std::string_view resName,
                                                                  view::Vec3 position, float delay);

  // Starts loading the scene "scenes/" + sceneName + kSceneExtension.
  static void LoadScene(std::string_view sceneName, LoadSceneMode mode = LoadSceneMode::Single);
  // The same, after showing the loading screen when asked. `started` gets
  // true once the load was started, which it is even when the scene's bundle
  // is missing (that is logged); false only for a refused name.
  static void LoadSceneAsync(std::string_view sceneName, SceneStarted started,
                             LoadSceneMode mode = LoadSceneMode::Single, bool showLoading = false);

  // Entries in the manager route's cache (tests).
  static std::size_t CachedCount();
};

}  // namespace app
