/*
 * Keeps one preloader component on a scene node and a pool of parked effect objects by name.
 * InitMagic has to run before CacheMagic, which parks nothing without the holder.
 */
#include "view/battle/preload/LoadPreloadRes.h"

#include <vector>

#include "view/battle/preload/SoundSource.h"

namespace HotFix_Common {
namespace {

// The node the instance lives on, per scene: a scene of the tests and the
// program's scene each get their own.
struct Home {
  view::Scene* scene = nullptr;
  view::NodeHandle node;
};
Home g_home;

}  // namespace

LoadPreloadRes& LoadPreloadRes::Instance(view::Scene& scene) {
  // The remembered node counts only for the same scene and while it is alive; otherwise a new one
  // is made and remembered in its place.
  if (g_home.scene == &scene && scene.Alive(g_home.node))
    if (auto* self = scene.Get<LoadPreloadRes>(g_home.node)) return *self;
  const view::NodeHandle node = scene.Create("LoadPreloadRes");
  g_home = {&scene, node};
  return *scene.Add<LoadPreloadRes>(node);
}

void LoadPreloadRes::InitMagic(Progress callback) {
  m_callback = std::move(callback);
  view::Scene& scene = GetScene();
  if (!scene.Alive(m_sGameObject)) {
    m_sGameObject = scene.Find("CacheManager");
    if (!m_sGameObject) m_sGameObject = scene.Create("CacheManager");
  }
  m_bInited = true;
  if (m_callback) m_callback(1.0f);
}

void LoadPreloadRes::LoadNext(const Progress& callback) {
  if (callback) callback(1.0f);
}

void LoadPreloadRes::CacheMagic(const std::string& name, view::NodeHandle object) {
  view::Scene& scene = GetScene();
  if (!scene.Alive(object) || !scene.Alive(m_sGameObject)) return;
  // A live object keeps its name's place. An entry whose object has died does not block, and
  // insert_or_assign below replaces it.
  if (const auto it = CachedMagicList.find(name); it != CachedMagicList.end() && scene.Alive(it->second)) return;
  scene.SetParent(object, m_sGameObject);
  scene.SetWorldPosition(object, InvalidPosition);
  scene.SetLayer(object, kParkedLayer, true);
  std::vector<view::battle::SoundSource*> sources;
  scene.GetAllInChildren(object, sources, true);
  for (view::battle::SoundSource* source : sources) source->mute = true;
  CachedMagicList.insert_or_assign(name, object);
}

view::NodeHandle LoadPreloadRes::GetCachedMagic(const std::string& name) {
  const auto it = CachedMagicList.find(name);
  if (it == CachedMagicList.end()) return {};
  const view::NodeHandle object = it->second;
  // The entry goes even when its object has died, so each parked object is handed out at most once
  // and dead entries do not linger.
  CachedMagicList.erase(it);
  return GetScene().Alive(object) ? object : view::NodeHandle{};
}

}  // namespace HotFix_Common
