#pragma once
// What the battle shows of the simulation: the battle camera (tilted,
// following a hero, held inside the map's move rectangle, dragged to look
// around), the map, the views of the units and bullets, the poison ring, and
// the mini-map camera that sees the map and the units' boxes from straight
// above.
//
// It reads the simulation once per rendered frame (Sync, after the logic
// step) and never writes its state: no random draw, no id. The only objects
// of the simulation's scene made here are the units' "View" and "HitPoint"
// objects the unit views hand the simulation (it reads them back).

#include <memory>
#include <optional>

#include "battle/scene/Scene.h"
#include "view/assets/Assets.h"
#include "view/battle/units/UnitViews.h"
#include "view/battle/world/PoisonRingView.h"
#include "view/link/SceneLink.h"
#include "view/scene/Camera.h"
#include "view/scene/FollowCamera.h"
#include "view/scene/Scene.h"

namespace HotFix_Common {
class Player;
}

namespace view::battle {

class BattleWorld {
 public:
  // The battle camera's look: from this far behind and above the look point.
  static constexpr Vec3 kCameraOffset{0, 21, -16};
  static constexpr float kFieldOfView = 40;

  BattleWorld(Scene& view, HotFix_Common::Scene& sim, Assets& assets);
  ~BattleWorld();
  BattleWorld(const BattleWorld&) = delete;
  BattleWorld& operator=(const BattleWorld&) = delete;

  Scene& View() { return *m_view; }
  SceneLink& Link() { return m_link; }
  UnitViews& Units() { return m_units; }
  NodeHandle BattleCameraNode() const { return m_camera; }
  NodeHandle MiniMapCameraNode() const { return m_miniMapCamera; }
  FollowCamera* Follow() const;
  // The map's root ("map"), built once the level is in; none before.
  NodeHandle Map() const { return m_map; }

  // The camera looks at the map's origin and follows nobody.
  void InitCamera();
  // The camera's movement rectangle (centre minus extents, twice the extents).
  void InitMoveBounds(const HotFix_Common::Bounds& bounds);
  // Follows the player's hero, and jumps to it when it is alive and drawn.
  void FollowPlayer(HotFix_Common::Player* player);
  HotFix_Common::Player* Followed() const { return m_followed; }

  // The map from the simulation's level (ground, walls, lanes, bases).
  void BuildMap();
  // The mini-map camera over the map's centre, `cameraSize` half its height.
  void SetMiniMap(Vec2 centre, float cameraSize);

  // Once per rendered frame, after the logic step: the views' loads that
  // are due arrive, the linked nodes follow their objects, every view steps
  // (`seconds`: the frame's time).
  void Sync(float seconds = 0);
  // Everything of the battle goes (before the simulation's objects do).
  void Clear();

 private:
  void followHero(bool jump);

  Scene* m_view;
  HotFix_Common::Scene* m_sim;
  Assets* m_assets;
  SceneLink m_link;
  NodeHandle m_root;
  UnitViews m_units;
  NodeHandle m_camera;
  NodeHandle m_miniMapCamera;
  NodeHandle m_map;
  std::optional<PoisonRingView> m_ring;
  HotFix_Common::Player* m_followed = nullptr;
  HotFix_Common::BattleUnitObject* m_followedHero = nullptr;
};

}  // namespace view::battle
