#pragma once
// Which scene each object at the top of the view scene belongs to, and
// which objects survive scene changes.
//
// A single load ends every loaded scene: every top object not kept is
// destroyed, whatever scene it came from (also those made straight on the
// view scene), and the new scene becomes the active one. An additive load
// adds a scene beside the others. Objects the shell makes while scenes are
// loaded belong to the active scene (the last one loaded single, or the
// first additive one), so unloading that scene takes them too. Kept objects
// (the routine host, the self-making singletons) belong to no scene.
//
// Only top objects can be kept, as engines allow; a kept object moved below
// another goes with that one's tree. Main thread only.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "view/scene/Scene.h"

namespace app {

class LoadedScenes {
 public:
  using SceneId = std::uint64_t;

  explicit LoadedScenes(view::Scene& scene) : m_scene(&scene) {}

  // A top object just made: it joins the active scene (none before any load).
  void Adopt(view::NodeHandle root);
  // False (nothing kept) for a node that is gone or not at the top.
  bool Keep(view::NodeHandle root);
  bool IsKept(view::NodeHandle node) const;

  // Ends every scene (destroying what is not kept) and begins `name`.
  SceneId BeginSingle(std::string name);
  SceneId BeginAdditive(std::string name);
  // A top object of the scene begun with `id`.
  void AddRoot(SceneId id, view::NodeHandle root);
  // Destroys the top objects of the first loaded scene of that name (ASCII
  // case ignored); false when none is loaded.
  bool Unload(std::string_view name);

  bool IsLoaded(std::string_view name) const;
  // Loaded scene names in load order, and the active one ("" when none).
  std::vector<std::string> Names() const;
  std::string ActiveName() const;

 private:
  struct Loaded {
    SceneId id = 0;
    std::string name;
    std::vector<view::NodeHandle> roots;
    std::size_t pruneAt = 64;
  };
  static bool keyLess(view::NodeHandle a, view::NodeHandle b) {
    return a.index != b.index ? a.index < b.index : a.generation < b.generation;
  }
  Loaded* find(SceneId id);
  const Loaded* findName(std::string_view name) const;
  void add(Loaded& scene, view::NodeHandle root);
  void dropDeadKept();

  view::Scene* m_scene;  // the view scene outlives this
  std::vector<Loaded> m_loaded;
  std::optional<SceneId> m_active;
  SceneId m_next = 1;
  std::set<view::NodeHandle, decltype(&keyLess)> m_kept{&keyLess};
};

}  // namespace app
