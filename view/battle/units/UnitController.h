#pragma once
// The view of one battle unit, the base of every kind's view: it takes the
// loaded unit frame ("unit": the bars' canvas, "MiniMapBox", "HitPoint"),
// starts the kind's visual, keeps it in step with the unit every rendered
// frame (bars, animation speed, the looping animation of the unit's state,
// facing, invisibility, placement tint, growth, depth order), hands the
// unit's skill events to the kind and shows the marks the simulation asks
// for (hit-point texts, heal bursts, attribute icons, energy numbers, hit
// effects, one-shot animations, sounds).
//
// The simulation owns it (the unit holds its controller) and reads back
// only IsUnitInRender, CheckViewAnimationIsNull, HitPoint, ScaleX and
// View; nothing here writes the simulation. The frame and what hangs below
// it are view nodes under the unit's linked node, so they go when the
// unit's object goes; the controller keeps them by handle and does nothing
// once they are gone. Every load checks on arrival that its owner lives.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/ports/UnitController.h"
#include "view/battle/units/UnitSides.h"
#include "view/core/Math.h"
#include "view/scene/ComponentCache.h"
#include "view/scene/NodeHandle.h"

namespace HotFix_Common {
class SkillData;
class TargetObject;
}  // namespace HotFix_Common

namespace HotFix_BattleView {
class SkillController;
}

namespace view {
class Flipbook;
class Scene;
class Slider;
class SpriteRenderer;
}  // namespace view

namespace view::battle {

class UnitViewContext;
class VisibleTrigger;

class UnitController : public HotFix_Common::UnitController {
 public:
  explicit UnitController(std::weak_ptr<UnitViewContext> context);
  ~UnitController() override;
  UnitController(const UnitController&) = delete;
  UnitController& operator=(const UnitController&) = delete;

  // ---- Called by the simulation ----
  void SetUnit(HotFix_Common::BattleUnitObject* unit) override;
  void InitView(HotFix_Common::SceneObjectHandle view) override;
  void UpdateSkin() override {}
  void UpdateDuration() override;
  void ShowHurtText(HotFix_Common::Fix64 amount) override;
  void ShowAddHpAnimation(int hp) override;
  void ShowAttributeChange(const HotFix_Common::HitEffect& effect) override;
  void ShowDecEnergy(int energy) override;
  void ShowHitSkin(const std::vector<HotFix_Common::HitSkin>& skins, float scaleX) override;
  // The one-shot skeletal animation `name` of `bundle` playing `animation`
  // once at (x, y, z) below `parent`'s view (none: below the unit's).
  void ShowAnimation(const std::string& bundle, const std::string& name, float x, float y, float z,
                     const std::string& animation, float scale, HotFix_Common::SceneObjectHandle parent,
                     float scaleX) override;
  void PlaySound(const std::string& name) override;
  HotFix_Common::Vector3f GetLocalScale() const override;
  void SetLocalScale(float x, float y, float z) override;
  void SetTimeScale(float scale) override;
  void OnDie() override;
  bool CheckViewAnimationIsNull() const override;
  void ShowSpawn() override {}
  bool IsUnitInRender() const override;
  HotFix_Common::SceneObjectHandle HitPoint() const override { return m_hitPoint; }
  float ScaleX() const override { return m_ScaleX; }
  HotFix_Common::SceneObjectHandle View() const override { return m_viewObject; }

  // ---- Called by the unit views once a frame, and by the buff and fog views ----
  // The per-frame step, while the frame exists.
  void Step();
  virtual void OnUpdate();
  // The fog's hider: Hide deactivates the frame; Show activates it only for
  // a unit alive, in battle and not waiting to enter it.
  void Show();
  void Hide();
  // The fog of war's own say, kept apart from the views' show and hide: while
  // hidden by it the frame (visual, bars, mini-map box) stays off whatever
  // Show is asked; it comes back at the next Show once revealed.
  void SetFogHidden(bool hidden);
  bool FogHidden() const { return m_fogHidden; }
  // A buff skin's say that the unit disappears, kept apart in the same way:
  // while set the frame stays off whatever Show is asked (Show comes every
  // frame); clearing it shows the unit when nothing else keeps it hidden.
  void SetBuffHidden(bool hidden);
  bool BuffHidden() const { return m_buffHidden; }
  void HideAnimation();
  void ShowAnimation();
  void UpdateSliderPosition(float y);
  float GetSliderY() const;
  // What a one-shot's end (AnimationRemoveSelf) calls.
  void RemoveAnimation(const std::string& name);
  // Whether the controller still has anything to do: false once its frame
  // has gone (or its unit died before the frame came).
  bool Finished() const;

  // ---- What the views and tests read ----
  NodeHandle Frame() const { return m_frame; }
  NodeHandle Skeleton() const { return skeletonAnimation; }
  NodeHandle ObjectVisual() const { return goAnimation; }
  NodeHandle HitPointNode() const { return m_hitPointNode; }
  NodeHandle BarCanvas() const { return m_canvas; }
  NodeHandle HpBar() const { return m_slider; }
  NodeHandle DurationBar() const { return m_sliderDuration; }
  NodeHandle StrengthBar() const { return m_sliderStrength; }
  NodeHandle MiniMapBox() const { return m_mrMiniMapBox; }
  // The node standing for the unit's object (the view hangs below it).
  NodeHandle UnitNode() const;
  VisibleTrigger* Trigger() const;
  bool VisibleFlag() const { return m_bVisible; }
  float Alpha() const { return m_fAlpha; }
  std::int32_t SortingOrder() const { return m_sortingOrder.value_or(0); }
  const std::vector<std::string>& PlayingOneShots() const { return m_listAnimation; }
  HotFix_BattleView::SkillController* RunningSkill() const { return m_skillController.get(); }
  SideFacts Side() const;
  UnitViewContext* Context() const;

  // ---- For the kinds and the skill presentations ----
  // Track 0 plays `name` once, then "stand" loops; advanced at once by `advance` seconds.
  void PlayOnce(const std::string& name, float advance);

 protected:
  // ---- The virtual operations of the kinds ----
  virtual void createAnimation() {}
  virtual void PlayAnimation(const char* /*name*/, HotFix_Common::BattleUnitObject* /*target*/,
                             HotFix_Common::SkillData* /*skill*/) {}
  virtual void OnAnimationLoaded();
  virtual void OnSkillAttack(const std::vector<HotFix_Common::TargetObject>& targets);
  virtual void OnSkillEnd() {}
  virtual void DrawGizmos() {}

  // ---- Used by the kinds ----
  void SetHpVisible(bool visible);
  void SetDurationVisible(bool visible);
  void SetStrengthVisible(bool visible);
  void HideSliderCanvas();
  void SetScaleX(float scaleX);
  void SetAnimation(const char* name, bool loop);
  void SetAlpha(float alpha);
  void SetColor(Color colour);
  // Every ChangeMaterial below `node` takes the side's skin.
  void SetMaterial(NodeHandle node);
  void SetSortingOrder(std::int32_t order);
  // The unit's visual `name` (a skeleton of "ani/soldiers") below the frame
  // on a later frame, handed to `arrived`; a visual that cannot be loaded
  // still stands as the placeholder picture `size` wide, so the unit's
  // player counts as ready. An arrival after the controller or `owner` went
  // is destroyed.
  void LoadVisual(const std::string& name, NodeHandle owner, float size,
                  std::function<void(Scene& scene, NodeHandle node)> arrived);
  // The visual nodes, once arrived; each gets the visibility trigger.
  void TakeSkeleton(NodeHandle node);
  void TakeObjectVisual(NodeHandle node);
  // The bar's picture and the mini-map box's material by side.
  void UpdateHpBar();
  // Sets a bar's value (a slider's); nothing without it.
  void SetBarValue(NodeHandle bar, float value);
  // The growth step with the maximum hit points (every frame).
  void ShowAddMaxHpAnimation();
  // The running skill presentation: kept, started, ended, dropped.
  void StartSkill(std::unique_ptr<HotFix_BattleView::SkillController> skill, HotFix_Common::BattleUnitObject* target,
                  HotFix_Common::SkillData* data);
  void EndSkill();
  void DropSkill();

  Flipbook* SkeletonBook() const;
  SpriteRenderer* VisualRenderer() const;
  float UnitHeight() const;
  float UnitScale() const;
  const std::string& UnitSkin() const;
  // The live context, or null (the screen has gone).
  std::shared_ptr<UnitViewContext> Lock() const { return m_context.lock(); }
  // Expires with the controller, for callbacks that may outlive it.
  std::weak_ptr<int> Alive() const { return m_alive; }

  float m_ScaleX = 1;
  NodeHandle m_frame;  // the frame "View" (m_view)
  bool m_fogHidden = false;
  bool m_buffHidden = false;
  HotFix_Common::SceneObjectHandle m_viewObject;
  NodeHandle m_canvas;  // its rectangle is m_rtSliderList
  NodeHandle m_slider, m_sliderDuration, m_sliderStrength;
  float m_fSliderHeight = 0;
  NodeHandle m_mrMiniMapBox;
  NodeHandle skeletonAnimation;
  NodeHandle goAnimation;
  // Looked up every frame: the visual's flipbook, the visibility trigger,
  // the three bars' sliders.
  ComponentCache<Flipbook> m_bookCache;
  ComponentCache<VisibleTrigger> m_triggerCache;
  ComponentCache<Slider> m_barCache[3];
  std::string m_showingSkinName;
  NodeHandle Animation;  // a magic unit's effect object
  std::unique_ptr<HotFix_BattleView::SkillController> m_skillController;
  NodeHandle m_hitPointNode;
  HotFix_Common::SceneObjectHandle m_hitPoint;
  Vec3 UnitLogicPosition;
  bool m_bVisible = true;
  float m_fAlpha = 1;
  NodeHandle m_vtNode;
  bool m_bHideAnimation = false;
  std::string m_skinFile;
  std::vector<std::string> m_listAnimation;
  HotFix_Common::Fix64 m_cacheOrignalHp;
  int m_cacheAnimationIndex = 0;
  float m_fSliderOffset = 1;
  std::optional<std::int32_t> m_sortingOrder;  // none: not given yet
  bool m_bViewArrived = false;
  Color m_lastColour;
  bool m_colourSet = false;

 private:
  void layoutBars();
  void setBarVisible(NodeHandle bar, bool visible);
  // One say in whether the frame is hidden (the fog's, a buff skin's).
  void holdHidden(bool& say, bool hidden);
  void showEffect(const std::string& bundle, const HotFix_Common::HitSkin& skin, NodeHandle point, bool parent);
  // Floats an instance of a mark template at the hit point (icon or number).
  void floatMark(const std::string& templateName, const std::string& textPath, std::string text,
                 const char* icon);

  std::weak_ptr<UnitViewContext> m_context;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace view::battle
