#include "view/battle/world/BattleWorld.h"

#include <cmath>
#include <numbers>

#include "battle/GameData.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "view/battle/world/BattleColours.h"
#include "view/battle/world/BattleLayers.h"
#include "view/battle/world/MapView.h"

namespace view::battle {

BattleWorld::BattleWorld(Scene& view, HotFix_Common::Scene& sim, Assets& assets)
    : m_view(&view),
      m_sim(&sim),
      m_assets(&assets),
      m_link(view, sim),
      m_root(view.Create("BattleWorld")),
      m_units(view, m_root, m_link, assets) {
  m_camera = view.Create("Main Camera", m_root);
  if (auto* camera = view.Add<Camera>(m_camera)) {
    camera->projection = Projection::Perspective;
    camera->fieldOfView = kFieldOfView;
    camera->nearPlane = 0.5f;
    camera->farPlane = 400;
    camera->clearColour = true;
    camera->background = kWater;
    camera->cullingMask = kBattleCameraMask;
    camera->depth = 0;
    // Each unit's picture and bars are their own pages: joined across
    // units where they do not overlap.
    camera->batchDisjoint = true;
  }
  // Tilted down to look from the offset at the look point.
  const float pitch = std::atan2(kCameraOffset.y, -kCameraOffset.z) * 180.0f / std::numbers::pi_v<float>;
  view.SetLocalEulerAngles(m_camera, {pitch, 0, 0});
  if (auto* follow = view.Add<FollowCamera>(m_camera)) {
    follow->offset = kCameraOffset;
    follow->followRate = 0.98f;
  }
  m_miniMapCamera = view.Create("MiniMapCamera", m_root);
  view.SetLocalEulerAngles(m_miniMapCamera, {90, 0, 0});
  view.SetLocalPosition(m_miniMapCamera, {0, 60, 0});
  if (auto* camera = view.Add<Camera>(m_miniMapCamera)) {
    camera->projection = Projection::Orthographic;
    camera->orthographicSize = 18;
    camera->nearPlane = 1;
    camera->farPlane = 200;
    camera->clearColour = true;
    camera->background = kWater;
    camera->cullingMask = kMiniMapCameraMask;
    camera->depth = 1;
    camera->batchDisjoint = true;
    // Shown once the mini-map's frame on the canvas places it.
    camera->viewportWidth = 0;
    camera->viewportHeight = 0;
  }
  m_ring.emplace(view, m_root);
  m_units.SetCamera(m_camera);
  // A unit the simulation destroys with a delay keeps its view that long
  // (its death plays there); headless the object goes at once all the same.
  sim.SetDelayedDestroyObserver(
      [this](HotFix_Common::SceneObjectHandle object, float seconds) { m_link.DestroyLater(object, seconds); });
  InitCamera();
}

// Touches no node: the world may go with its scene (a screen never removed
// goes when the scene does). The screen's removal clears it first.
BattleWorld::~BattleWorld() { m_sim->SetDelayedDestroyObserver(nullptr); }

FollowCamera* BattleWorld::Follow() const { return m_view->Get<FollowCamera>(m_camera); }

void BattleWorld::InitCamera() {
  m_followed = nullptr;
  m_followedHero = nullptr;
  if (FollowCamera* follow = Follow()) {
    follow->SetTarget({});
    follow->bounds.reset();
    follow->SetLookPoint({0, 0, 0});
  }
}

void BattleWorld::InitMoveBounds(const HotFix_Common::Bounds& b) {
  if (FollowCamera* follow = Follow()) {
    follow->bounds = GroundRect{b.center.x - b.extents.x, b.center.z - b.extents.z, b.center.x + b.extents.x,
                                b.center.z + b.extents.z};
    follow->SetLookPoint(follow->LookPoint());
  }
}

void BattleWorld::FollowPlayer(HotFix_Common::Player* player) {
  m_followed = player;
  m_followedHero = nullptr;
  followHero(true);
}

void BattleWorld::followHero(bool jump) {
  FollowCamera* follow = Follow();
  if (!follow || !m_followed) return;
  HotFix_Common::BattleUnitObject* hero = m_followed->heroUnit();
  if (hero == m_followedHero && !jump) return;
  m_followedHero = hero;
  // The hero's node exists once its view was asked for; a hero not drawn
  // yet is picked up by a later frame.
  const NodeHandle node = hero ? m_link.FindNode(hero->m_sceneObject) : NodeHandle{};
  follow->SetTarget(node);
  if (!node) {
    m_followedHero = nullptr;
    return;
  }
  if (jump && !hero->m_bKilled) follow->SnapToTarget();
}

void BattleWorld::BuildMap() {
  if (m_view->Alive(m_map)) m_view->Destroy(m_map);
  m_map = m_view->Create("map", m_root);
  MapView::Build(*m_view, m_map, *m_sim, *m_assets);
  m_view->SetLayer(m_map, kMapLayer, true);
}

void BattleWorld::SetMiniMap(Vec2 centre, float cameraSize) {
  m_view->SetLocalPosition(m_miniMapCamera, {centre.x, 60, centre.y});
  if (auto* camera = m_view->Get<Camera>(m_miniMapCamera)) camera->orthographicSize = cameraSize > 0 ? cameraSize : 18;
}

void BattleWorld::Sync(float seconds) {
  m_units.Arrive();
  m_link.Sync();
  m_units.Step(seconds);
  followHero(false);
  using G = HotFix_Common::GameData;
  if (m_ring) m_ring->Update(G::g_bPosisionEnabled, static_cast<float>(G::g_fixPoisonRing));
}

void BattleWorld::Clear() {
  m_sim->SetDelayedDestroyObserver(nullptr);
  m_units.Clear();
  m_link.Clear();
  m_view->SetActive(m_root, false);
  m_followed = nullptr;
  m_followedHero = nullptr;
  if (FollowCamera* follow = Follow()) follow->SetTarget({});
}

}  // namespace view::battle
