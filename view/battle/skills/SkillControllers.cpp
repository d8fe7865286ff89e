/*
 * Holds the skill presentations and the table that makes them by name. Both play the skill's
 * animation on the caster in Begin; the hook also keeps a chain node that Update stretches between
 * caster and target each frame until End or Destroy removes it. The registry stores makers, so
 * each Create gives a fresh presentation with its own state.
 */
#include "view/battle/skills/SkillControllers.h"

#include "battle/units/BattleUnitObject.h"
#include "combat/SkillData.h"
#include "view/battle/BattleBundles.h"
#include "view/battle/units/LookAt.h"
#include "view/battle/units/UnitController.h"
#include "view/battle/units/UnitViewContext.h"
#include "view/battle/world/BattleLayers.h"
#include "view/scene/SpriteRenderer.h"

namespace HotFix_BattleView {

namespace {

using view::NodeHandle;
using view::Vec3;

// The skill's own animation, played once on the caster's skeleton and
// advanced to meet the simulation's hit.
void PlaySkillAnimation(view::battle::UnitController& view, HotFix_Common::SkillData* skill) {
  if (!skill || !skill->m_basicData) return;
  const HotFix_Common::SkillControllerData* data = skill->m_basicData->skillControllerData();
  if (!data || data->animation.empty()) return;
  // A zero or negative value starts the animation from its beginning; 0.25 starts it 0.25 further
  // on.
  const float advance = skill->m_fixSkillBefore > HotFix_Common::Fix64::Zero ? static_cast<float>(skill->m_fixSkillBefore) : 0.0f;
  view.PlayOnce(data->animation, advance);
}

// A hero's skill: its animation.
class HeroSkill final : public SkillController {
 public:
  void Begin(view::battle::UnitController& view, NodeHandle, HotFix_Common::BattleUnitObject*,
             HotFix_Common::SkillData* skill) override {
    PlaySkillAnimation(view, skill);
  }
};

// A hook thrown at the target: the animation, and a chain from the
// caster's hit point to the target's while the skill lasts.
class HookLine final : public SkillController {
 public:
  void Begin(view::battle::UnitController& view, NodeHandle, HotFix_Common::BattleUnitObject* target,
             HotFix_Common::SkillData* skill) override {
    PlaySkillAnimation(view, skill);
    m_view = &view;
    m_target = target;
    view::battle::UnitViewContext* ctx = view.Context();
    if (!ctx) return;
    // A second Begin while the chain is alive reuses it and only changes the target.
    if (!ctx->scene.Alive(m_chain)) {
      m_chain = ctx->scene.Create("HookLine", ctx->effects);
      ctx->scene.SetLayer(m_chain, view::battle::kEffectLayer);
      m_model = ctx->scene.Create("model", m_chain);
      // Turns the sprite's length, its local x, onto the chain's forward axis, which Update points
      // at the target.
      ctx->scene.SetLocalEulerAngles(m_model, {0, -90, 0});
      if (auto* sprite = ctx->scene.Add<view::SpriteRenderer>(m_model)) {
        sprite->sprite = ctx->bundles.SpriteOrPlaceholder(view::battle::BattleBundles::kAniBullets, "bullet_beam");
        sprite->facing = view::SpriteFacing::Ground;
        // One unit long, so the x scale set in Update is the chain's length in world units.
        sprite->size = {1, 0.3f};
      }
    }
    // Places the chain at once, so it isn't left at its creation position until the next step.
    Update(0);
  }
  void Update(float) override {
    view::battle::UnitViewContext* ctx = m_view ? m_view->Context() : nullptr;
    if (!ctx || !ctx->scene.Alive(m_chain)) return;
    // The cast gives null for a target whose view is of another kind; the chain is then hidden, as
    // it is when either hit point has gone, and it shows again once both are back.
    const auto* to = m_target ? dynamic_cast<const view::battle::UnitController*>(m_target->m_viewController.get())
                              : nullptr;
    view::Scene& scene = ctx->scene;
    const bool shown = to && scene.Alive(to->HitPointNode()) && scene.Alive(m_view->HitPointNode());
    scene.SetActive(m_chain, shown);
    if (!shown) return;
    const Vec3 a = scene.WorldPosition(m_view->HitPointNode()) + Vec3{0, 0.5f, 0};
    const Vec3 b = scene.WorldPosition(to->HitPointNode()) + Vec3{0, 0.5f, 0};
    // With the ends at x 2 and x 6, the chain sits at x 4 and the model is scaled to 4.
    scene.SetWorldPosition(m_chain, (a + b) * 0.5f);
    // When no rotation comes back, the chain keeps its last one.
    if (const auto look = view::battle::LookRotation(b - a)) scene.SetLocalEulerAngles(m_chain, *look);
    scene.SetLocalScale(m_model, {Length(b - a), 1, 1});
    // Refreshed each step, so the chain stays one above the caster as the caster's order changes.
    if (auto* sprite = scene.Get<view::SpriteRenderer>(m_model)) sprite->sortingOrder = m_view->SortingOrder() + 1;
  }
  void End() override { Destroy(); }
  void Destroy() override {
    if (view::battle::UnitViewContext* ctx = m_view ? m_view->Context() : nullptr) ctx->scene.Destroy(m_chain);
    // With the handle emptied, a later Update stops at its Alive check.
    m_chain = {};
  }

 private:
  view::battle::UnitController* m_view = nullptr;
  HotFix_Common::BattleUnitObject* m_target = nullptr;
  NodeHandle m_chain, m_model;
};

}  // namespace

SkillControllers::SkillControllers() {
  Register("HotFix_BattleView.HeroSkill", [] { return std::make_unique<HeroSkill>(); });
  Register("HotFix_BattleView.HookLine", [] { return std::make_unique<HookLine>(); });
}

// Registering a name again replaces its maker, the built-in ones included.
void SkillControllers::Register(std::string name, Make make) { m_makers[std::move(name)] = std::move(make); }

std::unique_ptr<SkillController> SkillControllers::Create(std::string_view name) const {
  const auto it = m_makers.find(name);
  return it == m_makers.end() ? nullptr : it->second();
}

}  // namespace HotFix_BattleView
