/*
 * Drives a soldier's or hero's visual from load to death. The base start-up calls createAnimation,
 * which builds a holder and requests the skeleton; a skill or spawn voice that comes before it
 * arrives is kept in members and taken up again by OnAnimationLoaded. PlayAnimation works in two
 * calls, one that stores a name and one without a name that plays it or hands over to a skill
 * controller. Callbacks that touch the controller test its life token first, since loads finish on
 * later frames. A hero reuses all this but dies in its own way.
 */
#include "view/battle/units/SoldierController.h"

#include "battle/UnitWidthUtils.h"
#include "battle/players/Player.h"
#include "battle/ports/BattleServices.h"
#include "battle/Troop.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitHero.h"
#include "combat/SkillData.h"
#include "view/anim/Flipbook.h"
#include "view/battle/BattleBundles.h"
#include "view/battle/skills/SkillControllers.h"
#include "view/battle/units/SkeletonUtils.h"
#include "view/battle/units/UnitViewContext.h"
#include "view/battle/units/VisibleTrigger.h"
#include "view/battle/world/BattleLayers.h"
#include "view/scene/SpriteRenderer.h"
#include "view/ui/UiImage.h"

namespace view::battle {

using HotFix_Common::CardType;
using HotFix_Common::Fix64;

using HotFix_Common::BattleUnitObject;

namespace {

constexpr int kPuppeteer = 641;
constexpr float kDieObjectSeconds = 1.033f;
const Vec3 kHolderScale{0.5f, 0.575f, 0.5f};

}  // namespace

void SoldierController::InitView(HotFix_Common::SceneObjectHandle view) {
  UnitController::InitView(view);
  if (!m_unit) return;
  const HotFix_Common::Player* player = m_unit->m_player;
  const HotFix_Common::Troop* troop = player ? player->troop() : nullptr;
  DESC = m_unit->m_strUniqueId + ", player = " + std::to_string(player ? player->PlayerId() : 0) +
         ", troop = " + std::to_string(troop ? troop->troopId() : 0);
}

std::string SoldierController::SkeletonSkinName() const { return SkeletonSkin(Side()); }

void SoldierController::createAnimation() {
  auto ctx = Lock();
  if (!ctx || !m_unit) return;
  Scene& scene = ctx->scene;
  m_holder = scene.Create("holder", m_frame);
  scene.SetLocalScale(m_holder, kHolderScale);
  UpdateHpBar();
  LoadVisual(VisualName(), m_holder, 1, [this](Scene& scene, NodeHandle node) {
    TakeSkeleton(node);
    scene.SetParent(node, m_holder);
    const CardType type = m_unit->m_unitBase ? m_unit->m_unitBase->m_unitType : CardType::none;
    const Fix64 width = m_unit->m_unitBase ? m_unit->m_unitBase->m_unitWidth : Fix64::Zero;
    // The skeleton is shifted along the holder's z by minus the width times its scale: a width of
    // 0.5 at scale 1.2 gives z = -0.6.
    const float d = static_cast<float>(
        width * HotFix_Common::UnitWidthUtils::WidthScale(HotFix_Common::FixVector2(Fix64::Zero, Fix64(270)), type));
    scene.SetLocalPosition(node, {0, 0, -d});
    scene.SetLocalEulerAngles(node, {});
    const float s = UnitScale();
    scene.SetLocalScale(node, {s, s, s});
    SetHpVisible(true);
    UpdateSkin();
    // Last, because it may replay a cached skill, which needs the skeleton taken and placed.
    OnAnimationLoaded();
  });
  if (m_unit->unitId() == kPuppeteer) {
    std::weak_ptr<int> alive = Alive();
    ctx->Instantiate(BattleBundles::kPrefabBattle, "PuppeterCircleView", m_frame, m_frame, [this, alive](NodeHandle c) {
      auto ctx = Lock();
      if (!c || alive.expired() || !ctx) return;
      ctx->scene.SetLocalPosition(c, {0, 0.01f, 0});
      if (auto* ring = ctx->scene.Get<SpriteRenderer>(c)) ring->sortingOrder = kGroundMarkOrder;
    });
  }
}

void SoldierController::UpdateSkin() {
  UpdateHpBar();
  if (Flipbook* book = SkeletonBook()) book->SetSkin(SkeletonSkinName());
}

// Two calls start a skill: one with a name only stores it, dropping the old controller if the name
// changed, and one with an empty or null name plays. After "attack" and then "", the stored
// "attack" runs once and falls back to stand.
void SoldierController::PlayAnimation(const char* name, BattleUnitObject* target, HotFix_Common::SkillData* skill) {
  if (name && *name) {
    if (m_lastAnimationName != name) {
      m_lastAnimationName = name;
      m_skillController.reset();
    }
    return;
  }
  if (CheckViewAnimationIsNull() || !SkeletonBook()) {
    // Played once the visual arrives.
    m_cacheTarget = target;
    m_cacheSkillData = skill;
    m_bCachedSkill = true;
    return;
  }
  m_cacheTarget = nullptr;
  m_cacheSkillData = nullptr;
  m_bCachedSkill = false;
  // The controller is made once and kept for later casts until the name changes or OnSkillEnd
  // drops it. A skill without one may still replace the stored name with its data's animation.
  if (!m_skillController && skill && skill->m_basicData) {
    if (const HotFix_Common::SkillControllerData* data = skill->m_basicData->skillControllerData()) {
      if (!data->ctrl.empty()) {
        if (auto ctx = Lock()) m_skillController = ctx->skills.Create("HotFix_BattleView." + data->ctrl);
      } else if (!data->animation.empty()) {
        m_lastAnimationName = data->animation;
      }
    }
  }
  if (m_skillController) {
    m_skillController->Begin(*this, UnitNode(), target, skill);
    return;
  }
  if (m_lastAnimationName.empty()) return;
  // A positive m_fixSkillBefore starts the animation that far in; 0.2 skips its first 0.2.
  const float advance = skill && skill->m_fixSkillBefore > Fix64::Zero ? static_cast<float>(skill->m_fixSkillBefore) : 0;
  PlayOnce(m_lastAnimationName, advance);
}

void SoldierController::OnAnimationLoaded() {
  UnitController::OnAnimationLoaded();
  if (m_bCachedSkill) {
    // Cleared before the replay, since PlayAnimation sets it again when there is still no flipbook
    // to play.
    m_bCachedSkill = false;
    PlayAnimation("", m_cacheTarget, m_cacheSkillData);
  }
  if (onAnimationLoadDelegate) {
    auto once = std::move(onAnimationLoadDelegate);
    onAnimationLoadDelegate = nullptr;
    once();
  }
}

void SoldierController::OnSkillEnd() {
  // A controller that cannot be destroyed yet stays and keeps getting its updates.
  if (m_skillController && m_skillController->CanDestroy()) {
    m_skillController->End();
    DropSkill();
  }
}

void SoldierController::ShowSpawn() {
  m_bNeedShowSpawn = true;
  m_fSpawnWait = 0;
  UpdateSkin();
  std::weak_ptr<int> alive = Alive();
  auto voice = [this, alive] {
    if (!alive.expired()) playSpawnVoice();
  };
  // A trigger exists only after the visual has loaded, so without one the voice waits for the load
  // instead of for sight.
  if (VisibleTrigger* vt = Trigger())
    vt->OnNextBecameVisible(std::move(voice));
  else
    onAnimationLoadDelegate = std::move(voice);
}

void SoldierController::playSpawnVoice() {
  // The flag is both the request and the guard: it is cleared by the first play or by the timeout
  // in OnUpdate, and a voice callback that fires later does nothing.
  if (!m_bNeedShowSpawn) return;
  m_bNeedShowSpawn = false;
  const auto& card = m_unit && m_unit->m_unitBase ? m_unit->m_unitBase->m_cardBase : nullptr;
  if (card && !card->m_sVoice.empty()) HotFix_Common::BattleServices::Current().audio->PlayVoice(card->m_sVoice + ".wav");
}

void SoldierController::OnUpdate() {
  if (m_bNeedShowSpawn) {
    if (auto ctx = Lock()) m_fSpawnWait += ctx->deltaTime;
    // Not seen in time: the voice is given up, not kept for later.
    if (m_fSpawnWait >= kSpawnVoiceWait) m_bNeedShowSpawn = false;
  }
  UnitController::OnUpdate();
}

void SoldierController::OnDie() {
  UnitController::OnDie();
  auto ctx = Lock();
  if (!ctx || !ctx->scene.Alive(skeletonAnimation)) return;
  Scene& scene = ctx->scene;
  const NodeHandle self = UnitNode();
  const Vec3 at = scene.WorldPosition(m_frame);
  scene.SetActive(self, false);
  const NodeHandle die = scene.Create("DieObject", ctx->effects);
  scene.SetLayer(die, kEffectLayer);
  scene.SetWorldPosition(die, at);
  const float s = UnitScale();
  const std::int32_t order = SortingOrder();
  // Only the weak context and copied values go into the callback, as the controller may be gone
  // when the puff arrives.
  SkeletonUtils::CreateSkeletonAnimationAsync(*ctx, BattleBundles::kAniBullets, "die", die,
                                              [weak = std::weak_ptr<UnitViewContext>(ctx), s, order](NodeHandle puff) {
    auto ctx = weak.lock();
    if (!ctx || !puff) return;
    ctx->scene.SetLocalScale(puff, {s, s, s});
    if (auto* renderer = ctx->scene.Get<SpriteRenderer>(puff)) renderer->sortingOrder = order;
    if (auto* book = ctx->scene.Get<Flipbook>(puff)) book->SetAnimation(0, "die1", false);
  });
  scene.Destroy(die, kDieObjectSeconds);
}

// ---- The hero ------------------------------------------------------------

void HeroController::InitView(HotFix_Common::SceneObjectHandle view) {
  SoldierController::InitView(view);
  auto ctx = Lock();
  if (!ctx || !ctx->scene.Alive(m_frame)) return;
  Scene& scene = ctx->scene;
  // The player's Entry object (the parent of hero views) is a debug object
  // this client does not make: the hero's view stays under its unit.
  scene.SetLocalScale(m_mrMiniMapBox, scene.LocalScale(m_mrMiniMapBox) * 1.6f);
  std::weak_ptr<int> alive = Alive();
  ctx->Instantiate(BattleBundles::kPrefabBattle, HeroShadow(Side()), m_frame, m_frame, [this, alive](NodeHandle shadow) {
    auto ctx = Lock();
    if (!shadow || alive.expired() || !ctx) return;
    Scene& scene = ctx->scene;
    m_shadow = shadow;
    scene.SetName(shadow, "Shadow");
    scene.SetLocalPosition(shadow, {0, 2, 0});
    // On the ground, under every unit.
    scene.visitDepthFirst(shadow, true, [&](NodeHandle n) {
      if (auto* decal = scene.Get<SpriteRenderer>(n)) decal->sortingOrder = kGroundMarkOrder;
      return true;
    });
  });
}

void HeroController::OnUpdate() {
  SoldierController::OnUpdate();
  if (CheckViewAnimationIsNull() || !m_unit) return;
  // Strength is held out of 100, so 45 fills the bar to 0.45.
  if (m_unit->m_bEnableStrength)
    if (const auto* hero = dynamic_cast<const HotFix_Common::UnitHero*>(m_unit))
      SetBarValue(m_sliderStrength, static_cast<float>(hero->m_strength) / 100.0f);
  // After one second the alpha is multiplied by 0.8 on each update, so from 1 it runs 0.8, 0.64,
  // 0.512; the speed depends on the frame rate.
  if (m_bFade && m_fAlpha > 0) {
    auto ctx = Lock();
    if (m_fTime < 1) {
      m_fTime += ctx ? ctx->deltaTime : 0;
    } else {
      m_fAlpha *= 0.8f;
      SetAlpha(m_fAlpha);
    }
  }
}

void HeroController::OnDie() {
  // The call goes straight to the base, past the soldier's OnDie, so there is no puff and the node
  // stays on to play its own death.
  UnitController::OnDie();
  Flipbook* book = SkeletonBook();
  if (!book) return;
  // Set on the book directly, because the base's SetAnimation refuses a unit already marked
  // killed.
  book->SetAnimation(0, "die", false);
  HideSliderCanvas();
}

}  // namespace view::battle
