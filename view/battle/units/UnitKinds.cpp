/*
 * Gives buildings, magic and treasures their visuals, side skins and death animations. For
 * buildings and magic, createAnimation asks LoadVisual for the node and returns; the callback
 * later scales it, starts its loop, stores it, applies the side's skin and then calls
 * OnAnimationLoaded. Until that callback has run there is no visual, so the card code tests for
 * the node and the death code for a flipbook before using them.
 */
#include "view/battle/units/UnitKinds.h"

#include "battle/GameData.h"
#include "battle/units/BattleUnitObject.h"
#include "maps/MapObject.h"
#include "view/anim/Flipbook.h"
#include "view/battle/BattleBundles.h"
#include "view/battle/units/SkeletonUtils.h"
#include "view/battle/units/UnitViewContext.h"
#include "view/battle/units/ViewParts.h"
#include "view/scene/SpriteRenderer.h"

namespace view::battle {


namespace {

// An object visual stands this much taller than the unit's scale.
constexpr float kObjectScale = 0.9f;

}  // namespace

// ---- Buildings -----------------------------------------------------------

void BuildingController::createAnimation() {
  auto ctx = Lock();
  if (!ctx || !m_unit) return;
  UpdateHpBar();
  const std::string skin = VisualName();
  // Capturing this is sound because LoadVisual destroys an arrival whose controller has gone
  // instead of passing it on.
  LoadVisual(skin, m_frame, 1.5f, [this, skin](Scene& scene, NodeHandle node) {
    scene.Add<ChangeColor>(node);
    scene.Add<ChangeMaterial>(node);
    // A unit scale of 2 gives 2 * 0.9 = 1.8 on each axis.
    const float s = UnitScale() * kObjectScale;
    scene.SetLocalScale(node, {s, s, s});
    if (Flipbook* book = scene.Get<Flipbook>(node)) book->SetAnimation(0, "stand", true);
    m_showingSkinName = skin;
    // Must come before UpdateSkin, which paints goAnimation.
    TakeObjectVisual(node);
    SetHpVisible(true);
    UpdateSkin();
    OnAnimationLoaded();
    OnVisual();
  });
}

void BuildingController::UpdateSkin() {
  UpdateHpBar();
  SetMaterial(goAnimation);
}

// Its picture fades out while the simulation keeps its object a moment.
void BuildingController::OnDie() {
  UnitController::OnDie();
  auto ctx = Lock();
  if (!ctx) return;
  if (Flipbook* book = ctx->scene.Get<Flipbook>(goAnimation)) book->SetAnimation(0, "die", false);
  HideSliderCanvas();
}

std::string CrystalController::VisualName() const {
  const auto* map = HotFix_Common::GameData::g_map;
  // The map's crystal skin wins when it names one; with no map, or an empty name, the unit's own
  // skin is used.
  return map && !map->CrystalSkin().empty() ? map->CrystalSkin() : UnitSkin();
}

void ArsenalTowerController::SetCard(int unitId) {
  m_cardId = unitId;
  // Does nothing while the visual is still loading, but m_cardId is kept, and OnVisual calls
  // showCard again with it.
  showCard();
}

void ArsenalTowerController::OnVisual() { showCard(); }

void ArsenalTowerController::showCard() {
  auto ctx = Lock();
  if (!ctx || !ctx->scene.Alive(goAnimation)) return;
  Scene& scene = ctx->scene;
  // The card node is made once and reused; later calls change just its picture and whether it is
  // active.
  if (!scene.Alive(m_card)) {
    m_card = scene.Create("Card", m_frame);
    scene.SetLayer(m_card, scene.Layer(goAnimation));
    // Sits above the unit's head: a height of 1.5 puts the card at 2.2.
    scene.SetLocalPosition(m_card, {0, UnitHeight() + 0.7f, 0});
    if (auto* sprite = scene.Add<SpriteRenderer>(m_card)) sprite->size = {0.8f, 0.8f};
  }
  auto* sprite = scene.Get<SpriteRenderer>(m_card);
  const std::string picture = "unit_" + std::to_string(m_cardId) + "_" + SkeletonSkin(Side());
  // An id of 0 or less, or a picture the bundle lacks, hides the card; testing Has first keeps a
  // placeholder from showing here.
  const bool shown = m_cardId > 0 && ctx->Has(BattleBundles::kAniSoldiers, picture);
  scene.SetActive(m_card, shown);
  if (shown && sprite) sprite->sprite = ctx->bundles.SpriteOrPlaceholder(BattleBundles::kAniSoldiers, picture);
}

// ---- Magic ---------------------------------------------------------------

void MagicController::createAnimation() {
  auto ctx = Lock();
  if (!ctx || !m_unit) return;
  HideSliderCanvas();
  m_skinFile = UnitSkin();
  LoadVisual(m_skinFile, m_frame, 1.5f, [this](Scene& scene, NodeHandle node) {
    scene.Add<ChangeMaterial>(node);
    if (Flipbook* book = scene.Get<Flipbook>(node)) book->SetAnimation(0, "animation", true);
    const float s = UnitScale() * kObjectScale;
    scene.SetLocalScale(node, {s, s, s});
    // The effect object is the magic's visual: it counts as loaded.
    Animation = node;
    TakeObjectVisual(node);
    UpdateSkin();
    OnAnimationLoaded();
  });
}

// Paints Animation, so the load callback sets that handle before calling this.
void MagicController::UpdateSkin() { SetMaterial(Animation); }

void MagicController::OnDie() {
  UnitController::OnDie();
  if (auto ctx = Lock())
    if (Flipbook* book = ctx->scene.Get<Flipbook>(Animation)) book->SetAnimation(0, "die", false);
}

// ---- Treasures -----------------------------------------------------------

std::string TreasureController::VisualName() const {
  auto* map = HotFix_Common::GameData::g_map;
  // Without a map or a unit the name stays empty and falls through to the unit's own skin, as it
  // does when the map gives none.
  const std::string skin = map && m_unit ? map->MapTreasureSkin(m_unit->unitId()) : std::string();
  return skin.empty() ? UnitSkin() : skin;
}

std::string TreasureController::SkeletonSkinName() const {
  const SideFacts side = Side();
  return side.treasure ? "gold" : SkeletonSkin(side);
}

void TreasureController::OnDie() {
  UnitController::OnDie();
  if (Flipbook* book = SkeletonBook()) book->SetAnimation(0, "die", false);
  HideSliderCanvas();
}

}  // namespace view::battle
