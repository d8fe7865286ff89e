/*
 * Shows one simulated bullet, from the launch point to the hit. The factory makes the hidden node
 * and binds the bullet; BulletStart then loads the effect, or reuses it, and sets its
 * ProjectileMover going. Step runs once a frame to reveal the node, move the effect if the
 * simulation did not, and sort it by depth. The context is locked anew in each call that needs it,
 * so calls made after the unit views are gone fall through.
 */
#include "view/battle/bullets/BulletController.h"

#include <algorithm>

#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/BulletObject.h"
#include "combat/BulletSkin.h"
#include "view/anim/Flipbook.h"
#include "view/battle/BattleBundles.h"
#include "view/battle/bullets/ProjectileMover.h"
#include "view/battle/units/LookAt.h"
#include "view/battle/units/UnitController.h"
#include "view/battle/units/UnitViewContext.h"
#include "view/battle/world/BattleLayers.h"
#include "view/render/ZOrderUtils.h"
#include "view/scene/SpriteRenderer.h"

namespace view::battle {

using HotFix_Common::BattleUnitObject;
using HotFix_Common::Fix64;

namespace {

// Null when the unit, its player or the player's troop is missing.
const HotFix_Common::Troop* TroopOf(const BattleUnitObject* unit) {
  return unit && unit->m_player ? unit->m_player->troop() : nullptr;
}

}  // namespace

// Enters itself in the context's list as a plain pointer, which the destructor takes out again.
// Without a context the view stays unlisted and has no child node.
BulletController::BulletController(std::weak_ptr<UnitViewContext> context, NodeHandle node)
    : m_context(std::move(context)), m_node(node) {
  auto ctx = m_context.lock();
  if (!ctx) return;
  ctx->bullets.push_back(this);
  m_viewNode = ctx->scene.Find(node, "view");
}

// Must leave the list before the object goes, or the list would keep a dangling pointer. The node
// goes with the view.
BulletController::~BulletController() {
  auto ctx = m_context.lock();
  if (!ctx) return;
  std::erase(ctx->bullets, this);
  ctx->scene.Destroy(m_node);
}

// Null until the effect has loaded, and also for an effect whose root carries no mover, so callers
// test the result.
ProjectileMover* BulletController::Mover() const {
  auto ctx = m_context.lock();
  return ctx ? ctx->scene.Get<ProjectileMover>(projectileParticle) : nullptr;
}

// Binds the bullet and places the node. The effect later hangs below this node, and its mover
// takes its launch point from there, so this has to come before BulletStart.
void BulletController::SetBullet(HotFix_Common::BulletObject* bullet) {
  m_bulletObject = bullet;
  auto ctx = m_context.lock();
  if (!ctx || !bullet) return;
  Scene& scene = ctx->scene;
  const BattleUnitObject* maker = bullet->m_maker;
  // The launch point: the maker's offset, turned with its facing and grown
  // with its scale, at its height.
  float facing = 1;
  // What the maker's view shows wins over the simulated direction, so the shot leaves from the
  // side that is drawn. Without a maker the facing stays 1.
  if (maker && maker->m_viewController)
    facing = maker->m_viewController->ScaleX() < 0 ? -1.0f : 1.0f;
  else if (maker)
    facing = maker->m_v3CurrentFaceDirection.x > Fix64::Zero ? 1.0f : -1.0f;
  HotFix_Common::Scene& sim = ctx->link.SimScene();
  const float height = maker && sim.Exists(maker->m_sceneObject) ? sim.GetLocalPosition(maker->m_sceneObject).y : 0.0f;
  const float scale = maker && maker->m_unitBase ? maker->m_unitBase->m_unitScale : 1.0f;
  const HotFix_Common::BulletSkin* skin = bullet->m_bulletSkin;
  const float ox = skin ? skin->m_offset.x : 0, oy = skin ? skin->m_offset.y : 0;
  const auto& p = bullet->m_fixv3LogicPosition;
  // Facing -1, offset 0.5, scale 2 and a logic x of 10 give 9; a height of 1 with a vertical
  // offset of 0.3 gives 1.6.
  scene.SetWorldPosition(m_node, {facing * ox * scale + static_cast<float>(p.x), height + oy * scale,
                                  static_cast<float>(p.z)});
  const Vec3 at = scene.WorldPosition(m_node);
  // With a target the node turns fully toward it, pitch included. Otherwise it follows the flight
  // direction with the pitch set to zero and stays level.
  if (bullet->m_target.m_target && maker) {
    const auto& t = bullet->m_targetPosition;
    const Vec3 target{static_cast<float>(t.x), static_cast<float>(t.y), static_cast<float>(t.z)};
    if (const auto look = LookRotation(target - at)) scene.SetLocalEulerAngles(m_node, *look);
    return;
  }
  const auto& d = bullet->m_fixDirection;
  if (auto look = LookRotation({static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z)})) {
    look->x = 0;
    scene.SetLocalEulerAngles(m_node, *look);
  }
}

// Starts the shot, loading its effect on first use. A call during the load returns, since the
// pending callback starts the shot anyway.
void BulletController::BulletStart() {
  auto ctx = m_context.lock();
  if (!ctx || !m_bulletObject) return;
  Scene& scene = ctx->scene;
  if (scene.Alive(projectileParticle)) {
    start();
    return;
  }
  if (m_bLoading) return;
  m_bLoading = true;
  scene.SetLocalEulerAngles(m_viewNode, {});
  const HotFix_Common::BulletSkin* skin = m_bulletObject->m_bulletSkin;
  const std::string name = skin && !skin->m_skin.empty() ? skin->m_skin : "shot_default";
  std::weak_ptr<int> alive = m_alive;
  // Owned by the bullet's object: an effect that arrives after the object
  // went is never made.
  ctx->Instantiate(BattleBundles::kPrefabBattle, name, m_viewNode, m_node, [this, alive](NodeHandle effect) {
    if (alive.expired()) return;
    auto ctx = m_context.lock();
    if (!ctx) return;
    // Cleared before the effect is checked, so that after a failed load another BulletStart can
    // try again.
    m_bLoading = false;
    if (!effect) return;
    Scene& scene = ctx->scene;
    projectileParticle = effect;
    scene.SetLocalEulerAngles(effect, {});
    scene.SetLocalPosition(effect, {});
    scene.SetName(effect, "bullet");
    // The mover needs its bullet before start(), because StartProjectile reads the logic position
    // from it.
    if (ProjectileMover* mover = Mover()) mover->SetBullet(m_bulletObject, ctx.get());
    start();
  }, "shot_default");
}

// An effect without a mover, or a bullet that may not show its animation, goes straight to OnEnd
// with no target, which makes no hit effect.
void BulletController::start() {
  // The first Step counts this 1 down to 0, the second reveals the node and sets -1, which means
  // idle.
  m_showCorutine = 1;
  ProjectileMover* mover = Mover();
  if (!mover || !m_bulletObject->CanShowAnimation()) {
    OnEnd(nullptr);
    return;
  }
  auto ctx = m_context.lock();
  mover->SetTarget(ctx ? ctx->link.FindNode(m_bulletObject->GetMoveTarget()) : NodeHandle{});
  // The member starts at -1, so the mover keeps its own speed until SetMoverSpeed gives a positive
  // one.
  if (m_fMoverSpeed > 0) mover->speed = m_fMoverSpeed;
  mover->StartProjectile();
}

void BulletController::Step() {
  auto ctx = m_context.lock();
  if (!ctx) return;
  Scene& scene = ctx->scene;
  if (m_showCorutine > 0) {
    --m_showCorutine;
  } else if (m_showCorutine == 0) {
    m_showCorutine = -1;
    // A bullet that ended during the wait is not revealed any more.
    if (m_bulletObject && !m_bulletObject->m_bEnd && scene.Alive(m_node)) {
      scene.SetLayer(m_node, kEffectLayer, true);
      scene.SetActive(m_node, true);
      m_bRevealed = true;
    }
  }
  if (!m_bulletObject || !scene.Alive(projectileParticle)) return;
  // The frame loop moves the units but not the shots (their factory's
  // render step is not called): a shot the simulation did not move this
  // frame moves here, by the same factor.
  if (!m_renderStepped)
    if (ProjectileMover* mover = Mover()) mover->Step(ctx->interpolation);
  // Reset each frame, so one call of updateRenderPosition suppresses the fallback move for one
  // Step only.
  m_renderStepped = false;
  // One above the order for this depth; the same value goes to the sprite renderers found under
  // the effect.
  const std::int32_t order = HotFix_Common::ZOrderUtils::GetOrder(scene.WorldPosition(projectileParticle).z) + 1;
  scene.visitDepthFirst(projectileParticle, true, [&](NodeHandle n) {
    if (auto* renderer = scene.Get<SpriteRenderer>(n)) renderer->sortingOrder = order;
    return true;
  });
}

// Moves the shot on the simulation's behalf and sets the flag that keeps Step from moving it a
// second time in the frame.
void BulletController::updateRenderPosition(float interpolation) {
  m_renderStepped = true;
  if (ProjectileMover* mover = Mover()) mover->Step(interpolation);
}

// Hides the shot. A hit effect is made only for a target whose view is a UnitController and is in
// render. It is placed under the context's effects node, so hiding this node does not hide it.
void BulletController::OnEnd(BattleUnitObject* target) {
  auto ctx = m_context.lock();
  if (!ctx) return;
  Scene& scene = ctx->scene;
  const auto* view = target ? dynamic_cast<const UnitController*>(target->m_viewController.get()) : nullptr;
  if (view && scene.Alive(projectileParticle) && view->IsUnitInRender())
    if (ProjectileMover* mover = Mover())
      mover->End(scene.Alive(view->HitPointNode()) ? scene.WorldPosition(view->HitPointNode()) : Vec3{});
  scene.SetActive(m_node, false);
  m_bRevealed = false;
}

// The mover is told first, while its node can still be looked up. With the bullet pointer cleared,
// later calls of Step and BulletStart do nothing.
void BulletController::Remove() {
  if (ProjectileMover* mover = Mover()) mover->Remove();
  auto ctx = m_context.lock();
  if (ctx) ctx->scene.Destroy(m_node);
  m_bulletObject = nullptr;
}

// Leaves the skin as it is for makers of other troops, and while the node lacks a parent or
// grandparent.
void BulletController::ChangeSkin(Flipbook* animation) const {
  auto ctx = m_context.lock();
  if (!ctx || !animation || !m_bulletObject || !m_bulletObject->m_maker) return;
  const NodeHandle parent = ctx->scene.Parent(m_node);
  if (!parent || !ctx->scene.Parent(parent)) return;
  const HotFix_Common::Troop* troop = TroopOf(m_bulletObject->m_maker);
  if (!troop) return;
  if (troop->troopId() == HotFix_Common::TroopManager::TreasureTroopId)
    animation->SetSkin("red");
  else if (troop->troopId() == 1)
    animation->SetSkin("blue");
}

bool BulletController::IsLocal() const {
  const HotFix_Common::Troop* troop = m_bulletObject ? TroopOf(m_bulletObject->m_maker) : nullptr;
  return troop && troop->troopId() == 1;
}

// Calls `ready` before returning, with the bullet already bound; without a context it is not
// called. The view owns the node, so if nobody keeps the view the node goes too.
void BulletViewFactory::Create(HotFix_Common::BulletObject& bullet, Ready ready) {
  auto ctx = m_context.lock();
  if (!ctx) return;
  Scene& scene = ctx->scene;
  const NodeHandle node = scene.Create("bullet", ctx->effects);
  scene.Create("view", node);
  // Shown by the reveal, a frame after the start.
  scene.SetActive(node, false);
  auto view = std::make_shared<BulletController>(m_context, node);
  view->SetBullet(&bullet);
  if (ready) ready(std::move(view));
}

}  // namespace view::battle
