#pragma once
// The battle's preloader and the pool of parked magic effect objects: a
// component that makes itself (on a node of its name) on first use.
//
// The battle screen asks it for the magic resources before the map loads:
// nothing is loaded and the callback hears 1 at once, so the start-up never
// waits on it. A magic view parks its effect object here when its unit
// dies, under the effect's skin name, and the next unit with that skin
// takes it back.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "view/core/Math.h"
#include "view/scene/Component.h"
#include "view/scene/Scene.h"

namespace HotFix_Common {

class LoadPreloadRes : public view::Component {
 public:
  using Progress = std::function<void(float)>;

  // The pool's layer: no camera draws it.
  static constexpr int kParkedLayer = 14;

  // The instance in `scene`, made on first use (and again when its node
  // has gone).
  static LoadPreloadRes& Instance(view::Scene& scene);

  // Where parked objects wait: the settings store's invalid position, set
  // by the shell when it installs its settings.
  static inline view::Vec3 InvalidPosition{1000, -15, 0};

  // --- fields, in order ---
  std::vector<std::string> PreloadList;
  int index = 0;
  std::map<std::string, view::NodeHandle> CachedMagicList;
  view::NodeHandle m_sGameObject;  // the holder "CacheManager"
  Progress m_callback;
  bool m_bInited = false;

  // Keeps the callback, makes the holder when there is none, and reports
  // completion at once: the callback hears 1 within this call.
  void InitMagic(Progress callback);
  void LoadNext(const Progress& callback);
  // Parks the object under the name: a child of the holder at the invalid
  // position, on the parked layer with its children, every sound source
  // below it muted. Nothing when the object or the holder is missing or the
  // name is parked already (the object then stays where its owner left it).
  void CacheMagic(const std::string& name, view::NodeHandle object);
  // The object parked under the name, out of the pool; none when there is
  // none. The taker makes it visible and audible again.
  view::NodeHandle GetCachedMagic(const std::string& name);
};

}  // namespace HotFix_Common
