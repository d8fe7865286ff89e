/*
 * Keeps a list of top objects per loaded scene and a separate set of kept ones. Both hold handles
 * that may go stale, so the view scene is asked whether a listed root is alive before it is
 * destroyed. Loads append a scene record and hand out its id, through which roots are added;
 * unloading and single loads destroy roots and drop records. The active scene is stored as an id,
 * not a pointer, because the record vector moves its elements.
 */
#include "app/scene/LoadedScenes.h"

#include <algorithm>

#include "app/loader/ResourceName.h"

namespace app {

// The pointer is good until m_loaded next grows or shrinks.
LoadedScenes::Loaded* LoadedScenes::find(SceneId id) {
  for (Loaded& s : m_loaded)
    if (s.id == id) return &s;
  return nullptr;
}

const LoadedScenes::Loaded* LoadedScenes::findName(std::string_view name) const {
  const std::string wanted = LowerAscii(name);
  for (const Loaded& s : m_loaded)
    if (LowerAscii(s.name) == wanted) return &s;
  return nullptr;
}

void LoadedScenes::add(Loaded& scene, view::NodeHandle root) {
  // Objects destroyed by others are dropped now and then, so a scene that
  // makes and drops objects all day keeps a short list.
  if (scene.roots.size() >= scene.pruneAt) {
    std::erase_if(scene.roots, [this](view::NodeHandle h) { return !m_scene->Alive(h); });
    // With 64 listed and 40 alive the next sweep comes at 80; doubling keeps the cost of sweeps
    // small per added root.
    scene.pruneAt = std::max<std::size_t>(64, 2 * scene.roots.size());
  }
  scene.roots.push_back(root);
}

void LoadedScenes::Adopt(view::NodeHandle root) {
  if (!m_active) return;
  if (Loaded* active = find(*m_active)) add(*active, root);
}

bool LoadedScenes::Keep(view::NodeHandle root) {
  if (!m_scene->Alive(root) || m_scene->Parent(root)) return false;
  m_kept.insert(root);
  return true;
}

bool LoadedScenes::IsKept(view::NodeHandle node) const { return m_kept.contains(node); }

void LoadedScenes::dropDeadKept() {
  std::erase_if(m_kept, [this](view::NodeHandle h) { return !m_scene->Alive(h); });
}

LoadedScenes::SceneId LoadedScenes::BeginSingle(std::string name) {
  dropDeadKept();
  const std::vector<view::NodeHandle> roots = m_scene->Roots();  // Destroy edits the list
  for (view::NodeHandle root : roots)
    if (!IsKept(root)) m_scene->Destroy(root);
  m_loaded.clear();
  m_active.reset();
  return BeginAdditive(std::move(name));
}

LoadedScenes::SceneId LoadedScenes::BeginAdditive(std::string name) {
  const SceneId id = m_next++;
  m_loaded.push_back(Loaded{id, std::move(name), {}, 64});
  // After BeginSingle's reset this makes the new scene the active one; beside an active scene it
  // changes nothing.
  if (!m_active) m_active = id;
  return id;
}

void LoadedScenes::AddRoot(SceneId id, view::NodeHandle root) {
  if (Loaded* s = find(id)) add(*s, root);
}

bool LoadedScenes::Unload(std::string_view name) {
  const Loaded* found = findName(name);
  if (!found) return false;
  // Only what still stands at the top: an object moved below another goes
  // with that one's tree.
  for (view::NodeHandle root : found->roots)
    if (m_scene->Alive(root) && !m_scene->Parent(root) && !IsKept(root)) m_scene->Destroy(root);
  // Copied first: the erase invalidates found, which points into m_loaded.
  const SceneId id = found->id;
  std::erase_if(m_loaded, [id](const Loaded& s) { return s.id == id; });
  if (m_active == id) {
    m_active.reset();
    // The scene loaded longest ago takes over.
    if (!m_loaded.empty()) m_active = m_loaded.front().id;
  }
  return true;
}

bool LoadedScenes::IsLoaded(std::string_view name) const { return findName(name) != nullptr; }

std::vector<std::string> LoadedScenes::Names() const {
  std::vector<std::string> names;
  for (const Loaded& s : m_loaded) names.push_back(s.name);
  return names;
}

std::string LoadedScenes::ActiveName() const {
  for (const Loaded& s : m_loaded)
    if (m_active == s.id) return s.name;
  return {};
}

}  // namespace app
