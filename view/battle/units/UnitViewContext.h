#pragma once
// What the unit and bullet views of one battle share: the view scene, the
// battle's templates and art (the packed bundles) with their own loads, the
// scene link to the simulation's objects, the battle camera and the window,
// the frame's time, the views' random source and the views alive.
//
// The battle world owns it. The views belong to the simulation (a unit owns
// its controller, a bullet its view) and may outlive the screen, so they
// hold it weakly: a view whose context has gone does nothing.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "view/assets/Assets.h"
#include "view/assets/AsyncLoads.h"
#include "view/battle/skills/SkillControllers.h"
#include "view/battle/units/ViewRandom.h"
#include "view/link/SceneLink.h"
#include "view/platform/Platform.h"
#include "view/scene/Scene.h"

namespace view::battle {

class UnitController;
class BulletController;

class UnitViewContext {
 public:
  UnitViewContext(Scene& scene, Assets& bundles, SceneLink& link, NodeHandle root);

  Scene& scene;
  Assets& bundles;  // below the packed bundles' folder: "prefab/battle", "ani/soldiers", ...
  AsyncLoads loads;  // over `bundles`; the world drains them once a frame
  SceneLink& link;
  NodeHandle root;     // the battle world's
  NodeHandle effects;  // free-standing views: bullets, death puffs
  NodeHandle camera;   // the battle camera
  std::function<WindowSize()> window = [] { return WindowSize{1280, 720}; };
  float deltaTime = 0;  // of the frame being stepped
  float interpolation = 1;  // the frame's render interpolation factor (between logic frames)
  ViewRandom random;
  HotFix_BattleView::SkillControllers skills;

  // The views alive, in the order they were made; each adds and removes itself.
  std::vector<UnitController*> units;
  std::vector<BulletController*> bullets;

  // Whether `bundle` holds `asset`, quietly; a name found missing is logged
  // once (so a table naming a picture nobody drew does not flood the log).
  bool Has(std::string_view bundle, std::string_view asset);
  // Whether `asset` of `bundle` is an object template rather than a
  // flipbook (an effect the tables name where a skeleton could stand).
  bool IsTemplate(std::string_view bundle, std::string_view asset);
  // The template `asset` of `bundle` instantiated below `parent` on a later
  // frame, or `fallback` when the bundle lacks it; nothing when `owner` (or
  // the parent) is gone by then. `ready` gets none when neither exists.
  void Instantiate(const std::string& bundle, const std::string& asset, NodeHandle parent, NodeHandle owner,
                   std::function<void(NodeHandle)> ready, const std::string& fallback = {});

 private:
  std::set<std::string, std::less<>> m_missing;
  std::map<std::string, bool, std::less<>> m_templates;
};

}  // namespace view::battle
