#pragma once
// The views of a battle's units and bullets, and what the battle screen
// installs into the simulation's ports for them: the unit view factory, the
// bullet view factory and the units' frames (the asset loader's CreateView;
// the hit-point numbers are the screen's floating texts). The battle world drains their
// loads before the scene link's step and steps every view after it, once a
// rendered frame.
//
// Their templates and art are the packed bundles ("prefab/battle",
// "ani/soldiers", "ani/bullets", "images/battle", "materials") below the
// screen's asset root.

#include <memory>
#include <vector>

#include "battle/ports/BattleServices.h"
#include "view/assets/Assets.h"
#include "view/battle/units/UnitViewContext.h"
#include "view/link/SceneLink.h"
#include "view/scene/Scene.h"

namespace view::battle {

class BulletController;
class UnitController;

class UnitViews {
 public:
  // Below `parent`; the packed bundles at `assets`' root / BattleBundles::kPacked,
  // sharing its texture registry.
  UnitViews(Scene& view, NodeHandle parent, SceneLink& link, Assets& assets);
  ~UnitViews();
  UnitViews(const UnitViews&) = delete;
  UnitViews& operator=(const UnitViews&) = delete;

  // The battle camera and the window the visibility of the views is judged by.
  void SetCamera(NodeHandle camera) { m_context->camera = camera; }
  void SetWindow(std::function<WindowSize()> window);
  // `services` with the views' ports; the given asset loader still serves
  // everything but the units' frames.
  void Install(HotFix_Common::BattleServices& services);

  // The loads that are due arrive (before the scene link's step).
  void Arrive();
  // Every view's step (after the scene link's step).
  void Step(float seconds);
  // Every view lets go of its nodes (the battle's end); the views stay with
  // their units and do nothing more.
  void Clear();

  const std::vector<UnitController*>& Units() const { return m_context->units; }
  const std::vector<BulletController*>& Bullets() const { return m_context->bullets; }
  UnitViewContext& Context() { return *m_context; }
  Assets& Bundles() { return *m_bundles; }

 private:
  std::unique_ptr<Assets> m_bundles;
  std::shared_ptr<UnitViewContext> m_context;
};

}  // namespace view::battle
