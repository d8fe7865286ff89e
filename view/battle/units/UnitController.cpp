/*
 * Keeps one unit's view in step with its simulation object: nodes, bars, tint, draw order, skill
 * presentation and floating marks. InitView finds the unit's nodes and ends in createAnimation;
 * the soldier, for one, loads its visual through LoadVisual, hands it to TakeSkeleton and then
 * calls OnAnimationLoaded. From then on Step runs once a frame, first Show and then OnUpdate,
 * which copies the simulation's state onto the nodes. Visual work goes to skeletonAnimation when
 * that is alive and otherwise to goAnimation. Loads finish on later frames, so a callback that
 * uses the controller checks its life token first.
 */
#include "view/battle/units/UnitController.h"

#include <algorithm>

#include "battle/GameData.h"
#include "battle/ports/BattleServices.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitHero.h"
#include "combat/HitEffect.h"
#include "combat/HitSkin.h"
#include "view/anim/Flipbook.h"
#include "view/battle/BattleBundles.h"
#include "view/battle/skills/SkillControllers.h"
#include "view/battle/units/SkeletonUtils.h"
#include "view/battle/units/UnitViewContext.h"
#include "view/battle/units/UnitViewRules.h"
#include "view/battle/units/ViewParts.h"
#include "view/battle/units/VisibleTrigger.h"
#include "view/battle/world/BattleLayers.h"
#include "view/render/ZOrderUtils.h"
#include "view/scene/SpriteRenderer.h"
#include "view/ui/Canvas.h"
#include "view/ui/RectTransform.h"
#include "view/ui/Slider.h"
#include "view/ui/Text.h"
#include "view/ui/UiImage.h"

namespace view::battle {

using HotFix_Common::BattleUnitObject;
using HotFix_Common::CardType;
using HotFix_Common::Fix64;

namespace {

constexpr int kRaisedUnits[] = {622, 605};  // their frames stand 1 higher
// A floating mark's push: the engine's force on a unit mass over one
// physics step (200 x r x 0.02 s), and the fall that follows.
constexpr float kPush = 4.0f, kGravity = 9.81f;

CardType DefinitionType(const BattleUnitObject* unit) {
  return unit && unit->m_unitBase ? unit->m_unitBase->m_unitType : CardType::none;
}

}  // namespace

// The context keeps a plain pointer to each controller it lists, so the destructor has to take it
// out again.
UnitController::UnitController(std::weak_ptr<UnitViewContext> context) : m_context(std::move(context)) {
  if (auto ctx = Lock()) ctx->units.push_back(this);
}

UnitController::~UnitController() {
  auto ctx = Lock();
  if (m_skillController && ctx) m_skillController->Destroy();
  m_skillController.reset();
  if (ctx) std::erase(ctx->units, this);
}

// The pointer does not keep the context alive: the lock ends with this call, so use it at once and
// do not store it.
UnitViewContext* UnitController::Context() const { return m_context.lock().get(); }

// The callbacks hold a bare this, so the controller must outlive the unit's use of them. The hit
// points stored here are the baseline from which ShowAddMaxHpAnimation counts growth.
void UnitController::SetUnit(BattleUnitObject* unit) {
  HotFix_Common::UnitController::SetUnit(unit);
  if (!unit) return;
  unit->OnSkillStart = [this](const char* name, BattleUnitObject* target, HotFix_Common::SkillData* skill) {
    PlayAnimation(name, target, skill);
  };
  unit->OnSkillAttack = [this](const std::vector<HotFix_Common::TargetObject>& targets) { OnSkillAttack(targets); };
  unit->OnSkillEnd = [this] { OnSkillEnd(); };
  m_cacheAnimationIndex = 0;
  m_cacheOrignalHp = unit->m_fixOrignalHp;
}

SideFacts UnitController::Side() const { return m_unit ? SideFacts::Of(*m_unit) : SideFacts::Of(nullptr); }

float UnitController::UnitHeight() const {
  return m_unit && m_unit->m_unitBase ? static_cast<float>(m_unit->m_unitBase->m_unitHeight) : 0.0f;
}

// A missing, zero or negative scale becomes 1, so UpdateSliderPosition can divide by the result.
float UnitController::UnitScale() const {
  return m_unit && m_unit->m_unitBase && m_unit->m_unitBase->m_unitScale > 0 ? m_unit->m_unitBase->m_unitScale : 1.0f;
}

const std::string& UnitController::UnitSkin() const {
  static const std::string none;
  return m_unit && m_unit->m_unitBase ? m_unit->m_unitBase->m_unitSkin : none;
}

// The unit's own node is the parent of m_frame; skills and heal bursts hang on it, while m_frame
// is what Show and Hide switch.
NodeHandle UnitController::UnitNode() const {
  auto ctx = Lock();
  return ctx && ctx->scene.Alive(m_frame) ? ctx->scene.Parent(m_frame) : NodeHandle{};
}

VisibleTrigger* UnitController::Trigger() const {
  auto ctx = Lock();
  return ctx ? m_triggerCache.Get(ctx->scene, m_vtNode) : nullptr;
}

Flipbook* UnitController::SkeletonBook() const {
  auto ctx = Lock();
  return ctx ? m_bookCache.Get(ctx->scene, skeletonAnimation) : nullptr;
}

SpriteRenderer* UnitController::VisualRenderer() const {
  auto ctx = Lock();
  if (!ctx) return nullptr;
  if (auto* r = ctx->scene.Get<SpriteRenderer>(skeletonAnimation)) return r;
  return ctx->scene.Get<SpriteRenderer>(goAnimation);
}

// A view that never arrived cannot be judged by its frame, so m_bViewArrived picks which test
// applies; a lost context finishes it in both cases.
bool UnitController::Finished() const {
  auto ctx = Lock();
  if (!ctx) return true;
  if (m_bViewArrived) return !ctx->scene.Alive(m_frame);
  // Waiting for its frame: over once the unit has gone without one.
  return !m_unit || (m_unit->m_bKilled && !ctx->link.SimScene().Exists(m_unit->m_sceneObject));
}

// ---- Start-up ----------------------------------------------------------

void UnitController::InitView(HotFix_Common::SceneObjectHandle view) {
  auto ctx = Lock();
  if (!ctx || !m_unit) return;
  Scene& scene = ctx->scene;
  m_viewObject = view;
  m_frame = ctx->link.FindNode(view);
  // Without a node the arrival flag stays unset, so Finished goes on judging by the unit.
  if (!m_frame) return;
  m_bViewArrived = true;
  if (const Canvas* canvas = scene.GetInChildren<Canvas>(m_frame, true)) m_canvas = canvas->Node();
  if (m_canvas) {
    scene.SetLocalPosition(m_canvas, {0, UnitHeight() + 0.1f, 0});
    // Bars on a world canvas face the battle camera, as a screen would.
    scene.SetWorldRotation(m_canvas, scene.WorldRotation(ctx->camera));
    m_slider = scene.Find(m_canvas, "pnlSliderList/sliderHp");
    m_sliderDuration = scene.Find(m_canvas, "pnlSliderList/sliderDuration");
    m_sliderStrength = scene.Find(m_canvas, "pnlSliderList/sliderStrength");
  }
  // The bar stays off until a visual arrives; the soldier's load callback switches it on.
  SetHpVisible(false);
  SetStrengthVisible(m_unit->m_type == CardType::Hero && m_unit->m_bEnableStrength);
  UpdateDuration();
  m_mrMiniMapBox = scene.Find(m_frame, "MiniMapBox");
  m_hitPointNode = scene.Find(m_frame, "HitPoint");
  if (m_hitPointNode) {
    const float y = m_unit->m_unitBase ? static_cast<float>(m_unit->m_unitBase->m_unitY) : 0.0f;
    scene.SetLocalPosition(m_hitPointNode, {0, y, 0});
    // The simulation reads the hit point as one of its objects (bullets fly
    // to it, skill pictures hang on it): one below the view, tied to the node.
    HotFix_Common::Scene& sim = ctx->link.SimScene();
    m_hitPoint = sim.Create("HitPoint", view);
    ctx->link.Link(m_hitPoint, m_hitPointNode, false);
  }
  const int id = m_unit->unitId();
  if (std::find(std::begin(kRaisedUnits), std::end(kRaisedUnits), id) != std::end(kRaisedUnits))
    scene.SetLocalPosition(m_frame, {0, 1, 0});
  // The fog's hider shows a unit once it is in battle (Show); one that is
  // parked or still waiting starts hidden.
  if (m_unit->m_bKilled || m_unit->m_nDelayInBattle != 0 || !m_unit->m_bInBattle) scene.SetActive(m_frame, false);
  // Last, because the overrides use what was found above: the soldier needs m_frame, m_slider and
  // m_mrMiniMapBox at once.
  createAnimation();
}

void UnitController::OnAnimationLoaded() {
  auto ctx = Lock();
  if (!ctx) return;
  Scene& scene = ctx->scene;
  if (scene.Alive(skeletonAnimation)) {
    if (m_vtNode) return;
    const auto& children = scene.Children(skeletonAnimation);
    // The trigger sits on the skeleton's first child when there is one. Its radius follows the
    // unit's scale: 0.6 at scale 1, 0.9 at 1.5.
    m_vtNode = children.empty() ? skeletonAnimation : children.front();
    if (auto* vt = scene.Add<VisibleTrigger>(m_vtNode)) vt->radius = 0.6f * UnitScale();
    return;
  }
  // An object visual got its trigger in TakeObjectVisual or carries one of its own; either way it
  // is sought below the frame.
  if (const VisibleTrigger* vt = scene.GetInChildren<VisibleTrigger>(m_frame, true)) m_vtNode = vt->Node();
}

// The node comes in below m_frame, and the arrived callback is left to move and place it. That
// callback runs only while this controller and the owner node both live, and then with a node in
// hand, loaded or placeholder.
void UnitController::LoadVisual(const std::string& name, NodeHandle owner, float size,
                                std::function<void(Scene& scene, NodeHandle node)> arrived) {
  auto ctx = Lock();
  if (!ctx) return;
  std::weak_ptr<int> alive = Alive();
  SkeletonUtils::CreateSkeletonAnimationAsync(
      *ctx, BattleBundles::kAniSoldiers, name, m_frame,
      [this, alive, name, owner, size, arrived = std::move(arrived)](NodeHandle node) {
        auto ctx = Lock();
        if (alive.expired() || !ctx || !ctx->scene.Alive(owner)) {
          // Nobody will take the node now, so it is destroyed here instead of staying under the
          // frame.
          if (ctx) ctx->scene.Destroy(node);
          return;
        }
        Scene& scene = ctx->scene;
        // A visual that failed to load becomes a placeholder square with sides of the given size.
        // It has no flipbook, so later animation calls find nothing to play, but the bars and the
        // draw order still work.
        if (!node) {
          node = scene.Create(name, m_frame);
          if (auto* sprite = scene.Add<SpriteRenderer>(node)) {
            sprite->sprite = ctx->bundles.Placeholder();
            sprite->size = {size, size};
          }
        }
        arrived(scene, node);
      });
}

void UnitController::TakeSkeleton(NodeHandle node) {
  skeletonAnimation = node;
  // The new visual takes the tint and the order at the next step.
  m_colourSet = false;
  m_sortingOrder.reset();
  if (auto ctx = Lock()) ctx->scene.SetLayer(node, kEffectLayer, true);
}

// Unlike TakeSkeleton this adds the trigger itself, with a radius twice as large, 1.2 at scale 1.
void UnitController::TakeObjectVisual(NodeHandle node) {
  goAnimation = node;
  m_colourSet = false;
  m_sortingOrder.reset();
  auto ctx = Lock();
  if (!ctx) return;
  ctx->scene.SetLayer(node, kEffectLayer, true);
  if (auto* vt = ctx->scene.Add<VisibleTrigger>(node)) vt->radius = 1.2f * UnitScale();
}

// ---- Every frame ---------------------------------------------------------

void UnitController::Step() {
  auto ctx = Lock();
  if (!ctx || !ctx->scene.Alive(m_frame)) return;
  // Show comes first on each step, so a unit whose delay has run out or that has entered battle
  // appears without a separate event.
  Show();
  OnUpdate();
}

void UnitController::OnUpdate() {
  if (CheckViewAnimationIsNull()) return;
  auto ctx = Lock();
  if (!ctx) return;
  BattleUnitObject* unit = m_unit;
  if (unit && DefinitionType(unit) != CardType::Magic) {
    const auto& p = unit->m_fixv3LogicPosition;
    UnitLogicPosition = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    SetBarValue(m_slider, HpBarValue(*unit));
    SetTimeScale(static_cast<float>(unit->m_fixAttackSpeed));
    if (const auto left = DurationBarValue(*unit)) SetBarValue(m_sliderDuration, *left);
    // Each change of invisibility once, not every frame.
    const bool invisible = unit->statusCount(HotFix_Common::Status::Invisible) > 0;
    if (invisible && m_bVisible) {
      m_bVisible = false;
      SetAlpha(0.2f);
    } else if (!invisible && !m_bVisible) {
      m_bVisible = true;
      SetAlpha(1);
    }
    const UnitPose pose = PoseOf(*unit);
    // A pose without a loop or a facing leaves what is there alone, so a skill's animation or the
    // last direction goes on.
    if (pose.loop) SetAnimation(pose.loop, true);
    if (pose.facing) {
      m_ScaleX = *pose.facing;
      SetScaleX(m_ScaleX);
    }
    // After the invisibility change, so that an alpha stored by SetAlpha for an object visual
    // reaches the tint in this same step.
    SetColor(PlaceTint(unit->m_bIsInPlaceRange, m_fAlpha));
    if (m_skillController) m_skillController->Update(ctx->deltaTime);
    ShowAddMaxHpAnimation();
  }
  const NodeHandle self = UnitNode();
  // Outside the block above, so Magic and a view without a unit are still sorted by depth.
  if (self) SetSortingOrder(HotFix_Common::ZOrderUtils::GetOrder(ctx->scene.WorldPosition(self).z));
}

// One step per rise, whatever its size: from 1000 to 1200 the index goes up by one and 1200 is the
// new mark to beat. A fall leaves the mark alone, and after kMaxGrowthSteps rises the visual stops
// growing.
void UnitController::ShowAddMaxHpAnimation() {
  if (!m_unit || !(m_cacheOrignalHp < m_unit->m_fixOrignalHp) || m_cacheAnimationIndex > kMaxGrowthSteps - 1) return;
  ++m_cacheAnimationIndex;
  m_cacheOrignalHp = m_unit->m_fixOrignalHp;
  auto ctx = Lock();
  if (!ctx) return;
  const float s = GrowthScale(m_cacheAnimationIndex, UnitScale());
  ctx->scene.SetLocalScale(skeletonAnimation, {s, s, s});
  UpdateSliderPosition(0);
}

// ---- Bars ----------------------------------------------------------------

void UnitController::SetBarValue(NodeHandle bar, float value) {
  auto ctx = Lock();
  if (!ctx) return;
  // The unit's own three bars have a lookup slot each; another bar is looked up afresh on each
  // call.
  const int cached = bar == m_slider ? 0 : bar == m_sliderDuration ? 1 : bar == m_sliderStrength ? 2 : -1;
  Slider* slider = cached >= 0 ? m_barCache[cached].Get(ctx->scene, bar) : ctx->scene.Get<Slider>(bar);
  if (slider && slider->Value() != value)
    slider->SetValueWithoutNotify(value);
}

void UnitController::setBarVisible(NodeHandle bar, bool visible) {
  auto ctx = Lock();
  // A bar already in the wanted state returns here, so the stack is laid out again only on a real
  // change.
  if (!ctx || !ctx->scene.Alive(bar) || ctx->scene.ActiveSelf(bar) == visible) return;
  ctx->scene.SetActive(bar, visible);
  layoutBars();
}

void UnitController::SetHpVisible(bool visible) { setBarVisible(m_slider, visible); }
void UnitController::SetDurationVisible(bool visible) { setBarVisible(m_sliderDuration, visible); }
void UnitController::SetStrengthVisible(bool visible) { setBarVisible(m_sliderStrength, visible); }

// The visible bars stacked from the canvas' foot up: hit points, strength,
// life time; their summed height (in world units) is m_fSliderHeight.
void UnitController::layoutBars() {
  auto ctx = Lock();
  if (!ctx) return;
  Scene& scene = ctx->scene;
  const float scale = scene.LocalScale(m_canvas).y;
  float y = 0;
  // With two bars 20 and 10 high and a canvas scale of 0.01, the first sits at 0, the second at
  // 20, and the summed height is 0.3. A hidden bar takes no room.
  for (const NodeHandle bar : {m_slider, m_sliderStrength, m_sliderDuration}) {
    if (!scene.Alive(bar) || !scene.ActiveSelf(bar)) continue;
    const auto* rect = scene.Get<RectTransform>(bar);
    scene.SetLocalPosition(bar, {0, y, 0});
    y += rect ? rect->sizeDelta.y : 0;
  }
  m_fSliderHeight = y * scale;
}

void UnitController::UpdateHpBar() {
  auto ctx = Lock();
  if (!ctx || !ctx->scene.Alive(m_slider)) return;
  const SideFacts side = Side();
  const NodeHandle fill = ctx->scene.Find(m_slider, "Fill Area/Fill");
  // The callbacks capture node handles and a weak context, not this, so they need no life token. A
  // sprite that fails to load leaves the old picture.
  std::weak_ptr<UnitViewContext> weak = Lock();
  ctx->loads.LoadSpriteAsync(BattleBundles::kImagesBattle, std::string(HpBarSprite(side)) + ".png", fill,
                             [weak, fill](std::optional<SpriteFrame> sprite) {
                               auto ctx = weak.lock();
                               if (!ctx || !sprite) return;
                               if (auto* image = ctx->scene.Get<UiImage>(fill)) image->sprite = *sprite;
                             });
  const NodeHandle box = m_mrMiniMapBox;
  ctx->loads.LoadSpriteAsync(BattleBundles::kMaterials, HpBarMaterial(side), box,
                             [weak, box](std::optional<SpriteFrame> sprite) {
                               auto ctx = weak.lock();
                               if (!ctx || !sprite) return;
                               if (auto* renderer = ctx->scene.Get<SpriteRenderer>(box)) renderer->sprite = *sprite;
                             });
}

void UnitController::UpdateDuration() {
  if (!m_unit) return;
  SetDurationVisible(m_unit->m_fixBaseDuration > Fix64::Zero);
}

void UnitController::HideSliderCanvas() {
  if (auto ctx = Lock()) ctx->scene.SetActive(m_canvas, false);
}

void UnitController::UpdateSliderPosition(float y) {
  auto ctx = Lock();
  if (!ctx || !ctx->scene.Alive(m_canvas)) return;
  // The height is scaled by the skeleton and then freed of the unit's base scale, leaving only its
  // growth. Base scale 2, skeleton 2.4 and y 1.5 give 3.6 / 2 + 0.1 = 1.9. A y of 0 means the
  // unit's own height.
  const float skeletonY = ctx->scene.Alive(skeletonAnimation) ? ctx->scene.LocalScale(skeletonAnimation).y : UnitScale();
  const float h = y != 0 ? skeletonY * y : UnitHeight() * m_fSliderOffset * skeletonY;
  ctx->scene.SetLocalPosition(m_canvas, {0, h / UnitScale() + 0.1f, 0});
}

float UnitController::GetSliderY() const {
  auto ctx = Lock();
  if (!ctx || !ctx->scene.Alive(m_canvas)) return 0;
  // The top of the bar stack: the canvas' foot plus the height layoutBars summed.
  return ctx->scene.LocalPosition(m_canvas).y + m_fSliderHeight;
}

// ---- The visual ----------------------------------------------------------

bool UnitController::CheckViewAnimationIsNull() const {
  auto ctx = Lock();
  return !ctx || (!ctx->scene.Alive(skeletonAnimation) && !ctx->scene.Alive(goAnimation));
}

bool UnitController::IsUnitInRender() const {
  const VisibleTrigger* vt = Trigger();
  // A visual switched off by HideAnimation still counts as in view, so its sounds, hurt texts and
  // marks go on. A unit without a trigger does not count.
  return vt && (vt->bIsVisible || m_bHideAnimation);
}

void UnitController::SetTimeScale(float scale) {
  if (Flipbook* book = SkeletonBook()) book->timeScale = scale;
}

void UnitController::SetLocalScale(float x, float y, float z) {
  auto ctx = Lock();
  if (!ctx || !ctx->scene.Alive(skeletonAnimation)) return;
  ctx->scene.SetLocalScale(skeletonAnimation, {x, y, z});
  UpdateSliderPosition(0);
}

HotFix_Common::Vector3f UnitController::GetLocalScale() const {
  auto ctx = Lock();
  if (!ctx || !ctx->scene.Alive(skeletonAnimation)) return {1, 1, 1};
  const Vec3 s = ctx->scene.LocalScale(skeletonAnimation);
  return {s.x, s.y, s.z};
}

void UnitController::SetScaleX(float scaleX) {
  if (Flipbook* book = SkeletonBook()) book->scaleX = scaleX;
}

void UnitController::SetAnimation(const char* name, bool loop) {
  // A killed unit keeps its last pose: a run or stand from the simulation could otherwise replace
  // the hero's death animation.
  if (!m_unit || m_unit->m_bKilled) return;
  Flipbook* book = SkeletonBook();
  if (!book) return;
  // A looping "run" or "stand" is never restarted.
  if (const TrackEntry* current = book->Current(0); current && current->animation == name) return;
  book->SetAnimation(0, name, loop);
}

void UnitController::PlayOnce(const std::string& name, float advance) {
  Flipbook* book = SkeletonBook();
  if (!book || !book->SetAnimation(0, name, false)) return;
  book->AddAnimation(0, "stand", true);
  // So the hit frame of the animation meets the simulation's hit.
  if (advance > 0) book->Advance(advance);
}

void UnitController::SetAlpha(float alpha) {
  auto ctx = Lock();
  if (!ctx) return;
  // A flipbook's alpha goes to its sprite at once and resets the sprite's colour to white; the
  // place tint is kept apart in the flipbook's own colour.
  if (auto* renderer = ctx->scene.Get<SpriteRenderer>(skeletonAnimation)) {
    renderer->colour = {1, 1, 1, alpha};
  } else if (ctx->scene.Alive(goAnimation)) {
    // It reaches the visual through the next SetColor.
    m_fAlpha = alpha;
  }
}

void UnitController::SetColor(Color colour) {
  auto ctx = Lock();
  if (!ctx) return;
  // Most frames change nothing: the walk over the visual's parts is paid on a change.
  if (m_colourSet && colour == m_lastColour) return;
  m_colourSet = true;
  m_lastColour = colour;
  if (Flipbook* book = ctx->scene.Get<Flipbook>(skeletonAnimation)) {
    book->colour = colour;
  } else if (ctx->scene.Alive(goAnimation)) {
    ctx->scene.visitDepthFirst(UnitNode(), true, [&](NodeHandle n) {
      if (auto* change = ctx->scene.Get<ChangeColor>(n)) change->SetColor(colour);
      return true;
    });
  }
}

void UnitController::SetMaterial(NodeHandle node) {
  auto ctx = Lock();
  if (!ctx) return;
  const int side = GetMaterialSide(Side());
  ctx->scene.visitDepthFirst(node, true, [&](NodeHandle n) {
    if (auto* change = ctx->scene.Get<ChangeMaterial>(n)) change->SetMaterial(side);
    return true;
  });
}

void UnitController::SetSortingOrder(std::int32_t order) {
  // Taking a new visual empties the stored order, so the next call writes it even when the depth
  // has not changed. The bars' canvas shares the visual's order.
  if (m_sortingOrder == order) return;
  m_sortingOrder = order;
  auto ctx = Lock();
  if (!ctx) return;
  if (auto* renderer = VisualRenderer()) renderer->sortingOrder = order;
  if (auto* canvas = ctx->scene.Get<Canvas>(m_canvas)) canvas->sortingOrder = order;
}

// Only the visual goes off; the bars on the canvas stay, and m_bHideAnimation keeps IsUnitInRender
// true.
void UnitController::HideAnimation() {
  m_bHideAnimation = true;
  auto ctx = Lock();
  if (!ctx) return;
  ctx->scene.SetActive(ctx->scene.Alive(skeletonAnimation) ? skeletonAnimation : goAnimation, false);
}

void UnitController::ShowAnimation() {
  m_bHideAnimation = false;
  auto ctx = Lock();
  if (!ctx) return;
  ctx->scene.SetActive(skeletonAnimation, true);
  ctx->scene.SetActive(goAnimation, true);
}

void UnitController::Show() {
  // Any one reason keeps the unit hidden. Both hide flags are tested here because Step calls this
  // each frame and would otherwise undo them.
  if (m_fogHidden || m_buffHidden || !m_unit || m_unit->m_bKilled || m_unit->m_nDelayInBattle != 0 || !m_unit->m_bInBattle) return;
  if (auto ctx = Lock(); ctx && !ctx->scene.ActiveSelf(m_frame)) ctx->scene.SetActive(m_frame, true);
}

// On its own this lasts only until the next step, where Show turns the frame on again for a unit
// in battle; SetFogHidden and SetBuffHidden make it last.
void UnitController::Hide() {
  if (auto ctx = Lock()) ctx->scene.SetActive(m_frame, false);
}

void UnitController::SetFogHidden(bool hidden) { holdHidden(m_fogHidden, hidden); }
void UnitController::SetBuffHidden(bool hidden) { holdHidden(m_buffHidden, hidden); }

// Fog and buff hide independently: with both set, clearing the fog calls Show, which still finds
// the buff's flag and leaves the unit hidden.
void UnitController::holdHidden(bool& say, bool hidden) {
  if (hidden == say) return;
  say = hidden;
  if (hidden) {
    Hide();
  } else {
    Show();
  }
}

// ---- Skills --------------------------------------------------------------

void UnitController::OnSkillAttack(const std::vector<HotFix_Common::TargetObject>& targets) {
  if (m_skillController) m_skillController->Attack(targets);
}

void UnitController::StartSkill(std::unique_ptr<HotFix_BattleView::SkillController> skill, BattleUnitObject* target,
                                HotFix_Common::SkillData* data) {
  m_skillController = std::move(skill);
  if (m_skillController) m_skillController->Begin(*this, UnitNode(), target, data);
}

// Ends the presentation but keeps the object, which goes on receiving updates until it is dropped
// or replaced.
void UnitController::EndSkill() {
  if (m_skillController) m_skillController->End();
}

void UnitController::DropSkill() {
  if (!m_skillController) return;
  m_skillController->Destroy();
  m_skillController.reset();
}

void UnitController::OnDie() { EndSkill(); }

// ---- Marks ---------------------------------------------------------------

void UnitController::PlaySound(const std::string& name) {
  if (!IsUnitInRender() || name == "null") return;
  HotFix_Common::BattleServices::Current().audio->PlaySound(name);
}

void UnitController::ShowHurtText(Fix64 amount) {
  auto ctx = Lock();
  if (!ctx || !IsUnitInRender() || !ctx->scene.Alive(m_hitPointNode)) return;
  const Vec3 at = ctx->scene.WorldPosition(m_hitPointNode);
  HotFix_Common::BattleServices::Current().floatTexts->Show(HurtTextStyle(amount), HurtTextValue(amount),
                                                            {at.x, at.y, at.z});
}

// The burst is placed by the hit point's position at the time of the call, not of its arrival, and
// goes after one second.
void UnitController::ShowAddHpAnimation(int hp) {
  auto ctx = Lock();
  if (!ctx || !ctx->scene.Alive(m_frame)) return;
  const NodeHandle self = UnitNode();
  const Vec3 at = ctx->scene.LocalPosition(m_hitPointNode);
  Scene* scene = &ctx->scene;
  ctx->Instantiate(BattleBundles::kAniBullets, HealBurst(hp), self, m_frame, [scene, at](NodeHandle burst) {
    if (!burst) return;
    scene->SetLocalPosition(burst, at);
    if (auto* size = scene->Get<JSCModify>(burst)) size->SetSize(1);
    scene->Destroy(burst, 1.0f);
  });
}

// Loads the template, puts it at the hit point, and starts the flight only once the icon's load
// has answered. The icon is kept as a plain pointer across the first load, so it must point to
// lasting text such as a literal.
void UnitController::floatMark(const std::string& templateName, const std::string& textPath, std::string text,
                               const char* icon) {
  auto ctx = Lock();
  if (!ctx || !ctx->scene.Alive(m_hitPointNode)) return;
  std::weak_ptr<UnitViewContext> weak = m_context;
  const NodeHandle hitPoint = m_hitPointNode;
  ctx->Instantiate(
      BattleBundles::kPrefabBattle, templateName, ctx->effects, {},
      [weak, hitPoint, textPath, text = std::move(text), icon](NodeHandle mark) {
        auto ctx = weak.lock();
        if (!ctx || !mark) return;
        Scene& scene = ctx->scene;
        // The unit may have gone while the template loaded; the mark lives under the effects node,
        // so it has to be removed here.
        if (!scene.Alive(hitPoint)) {
          scene.Destroy(mark);
          return;
        }
        scene.SetWorldPosition(mark, scene.WorldPosition(hitPoint));
        if (const NodeHandle canvas = scene.Find(mark, "Canvas"))
          scene.SetWorldRotation(canvas, scene.WorldRotation(ctx->camera));
        if (auto* label = scene.Get<Text>(scene.Find(mark, textPath))) label->SetText(text);
        // With an icon this runs on a later frame, so it looks the context and the mark up again.
        auto fly = [weak, mark] {
          auto ctx = weak.lock();
          if (!ctx || !ctx->scene.Alive(mark)) return;
          Scene& scene = ctx->scene;
          scene.SetLocalScale(mark, {0.5f, 0.5f, 0.5f});
          auto* motion = scene.Add<FloatMotion>(mark);
          if (!motion) return;
          ViewRandom& r = ctx->random;
          // The upward speed is 4.0 to 4.4, which gravity uses up in 0.41 to 0.45 seconds, so the
          // mark is just past its top when the 0.5 second lifetime ends.
          motion->velocity = Vec3{r.Range(-0.3f, 0.3f), r.Range(1.0f, 1.1f), r.Range(-0.1f, 0.4f)} * kPush;
          motion->gravity = kGravity;
          motion->lifetime = 0.5f;
        };
        if (!icon) {
          fly();
          return;
        }
        // The icon's sprite first; the mark flies once it shows.
        const NodeHandle image = scene.Find(mark, "Canvas/Image");
        ctx->loads.LoadSpriteAsync(BattleBundles::kImagesBattle, std::string(icon) + ".png", mark,
                                   [weak, image, fly](std::optional<SpriteFrame> sprite) {
                                     auto ctx = weak.lock();
                                     if (!ctx) return;
                                     // A missing sprite leaves the template's picture, and the
                                     // mark still flies.
                                     if (auto* picture = ctx->scene.Get<UiImage>(image); picture && sprite)
                                       picture->sprite = *sprite;
                                     fly();
                                   });
      });
}

void UnitController::ShowAttributeChange(const HotFix_Common::HitEffect& effect) {
  if (!IsUnitInRender()) return;
  const char* icon = AttributeIcon(effect);
  if (!icon) return;
  floatMark("FloatImageText1", "Canvas/Text", AttributeText(effect.m_value), icon);
}

void UnitController::ShowDecEnergy(int energy) {
  if (!IsUnitInRender() || energy == 0) return;
  // The template removes itself: the motion's time is the template's.
  floatMark("FloatTextTMP", "Canvas/Text (TMP)", EnergyText(energy), nullptr);
}

void UnitController::ShowHitSkin(const std::vector<HotFix_Common::HitSkin>& skins, float /*scaleX*/) {
  auto ctx = Lock();
  if (!ctx) return;
  for (const HotFix_Common::HitSkin& skin : skins) {
    if (!ctx->scene.Alive(m_hitPointNode)) return;
    if (skin.m_type != HotFix_Common::HitType::Hit || skin.m_skin.empty()) continue;
    showEffect(BattleBundles::kAniBullets, skin, m_hitPointNode, skin.m_bParent);
  }
}

void UnitController::showEffect(const std::string& bundle, const HotFix_Common::HitSkin& skin, NodeHandle point,
                                bool parent) {
  auto ctx = Lock();
  if (!ctx || !ctx->scene.Alive(m_frame)) return;
  Scene& scene = ctx->scene;
  // With parent set, the effect hangs beside the unit, under its parent, and stays where the hit
  // fell, so the place is a world one. Otherwise it is local to the frame and moves with the unit.
  Vec3 at = parent ? scene.WorldPosition(point) : scene.LocalPosition(point);
  // Bottom puts the effect at height 0, of the world or of the frame, depending on that choice.
  if (skin.m_valign == HotFix_Common::ValignType::Bottom) at.y = 0;
  std::weak_ptr<UnitViewContext> weak = m_context;
  const NodeHandle frame = m_frame, self = UnitNode();
  const std::string name = skin.m_skin;
  ctx->Instantiate(
      bundle, name, parent ? scene.Parent(self) : frame, frame,
      [weak, parent, at, name](NodeHandle effect) {
        auto ctx = weak.lock();
        if (!ctx || !effect) return;
        Scene& scene = ctx->scene;
        if (parent)
          scene.SetWorldPosition(effect, at);
        else
          scene.SetLocalPosition(effect, at);
        scene.SetName(effect, name);
        scene.SetLayer(effect, kEffectLayer, true);
        scene.Destroy(effect, 1.0f);
      },
      "fx_default");
}

void UnitController::ShowAnimation(const std::string& bundle, const std::string& name, float x, float y, float z,
                                   const std::string& animation, float scale, HotFix_Common::SceneObjectHandle parent,
                                   float /*scaleX*/) {
  auto ctx = Lock();
  if (!ctx || !ctx->scene.Alive(m_frame)) return;
  if (std::find(m_listAnimation.begin(), m_listAnimation.end(), name) != m_listAnimation.end()) return;
  // Listed before the load starts, so a second call for the same name is refused while the first
  // is loading or playing.
  m_listAnimation.push_back(name);
  const NodeHandle self = UnitNode();
  NodeHandle under = parent ? ctx->link.FindNode(parent) : NodeHandle{};
  if (!under) under = self;
  std::weak_ptr<int> alive = m_alive;
  SkeletonUtils::CreateSkeletonAnimationAsync(
      *ctx, BattleBundles::GroupOf(bundle), name, m_frame,
      [this, alive, under, self, name, animation, scale, at = Vec3{x, y, z}](NodeHandle node) {
        if (alive.expired()) return;
        auto ctx = Lock();
        if (!ctx) return;
        if (!node || !ctx->scene.Alive(under) || !ctx->scene.Get<Flipbook>(node)) {
          // A load that failed frees its name, so the animation can play again.
          ctx->scene.Destroy(node);
          RemoveAnimation(name);
          return;
        }
        Scene& scene = ctx->scene;
        scene.SetParent(node, under);
        scene.SetLayer(node, kEffectLayer, true);
        scene.SetLocalPosition(node, at);
        // A little taller than wide: scale 2 gives 2, 2.3, 2.
        scene.SetLocalScale(node, {scale, 1.15f * scale, scale});
        scene.SetLocalEulerAngles(node, {});
        auto* book = scene.Get<Flipbook>(node);
        // Mirrored against the unit's last facing: an m_ScaleX of 1 gives -1.
        book->scaleX = -m_ScaleX;
        // One above the unit's own order, so the animation draws over its body.
        if (auto* renderer = scene.Get<SpriteRenderer>(node))
          renderer->sortingOrder = HotFix_Common::ZOrderUtils::GetOrder(scene.WorldPosition(self).z) + 1;
        book->SetAnimation(0, animation, false);
        // Frees the name for another call; the token is tested because the node may outlast the
        // controller when it hangs under another node.
        scene.Add<AnimationRemoveSelf>(node, [this, alive, name] {
          if (!alive.expired()) RemoveAnimation(name);
        });
        // An animation of no length still gets 0.05 seconds.
        scene.Destroy(node, std::max(book->Duration(animation), 0.05f));
      });
}

void UnitController::RemoveAnimation(const std::string& name) { std::erase(m_listAnimation, name); }

}  // namespace view::battle
