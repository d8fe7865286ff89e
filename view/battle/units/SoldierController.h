#pragma once
// The views of soldiers and heroes: a skeleton (the flipbook named by the
// unit's skin) in the side's skin, the bar's picture and the mini-map box's
// material by side, the skill animations or the skill presentation, the
// spawn voice and the death puff. The hero's view adds its shadow, its
// strength bar, its own death and the fade.

#include <functional>
#include <string>

#include "view/battle/units/UnitController.h"

namespace view::battle {

class SoldierController : public UnitController {
 public:
  using UnitController::UnitController;

  // A spawn voice gives up after this long without the visual coming into
  // sight (or arriving), so a unit placed out of sight stays silent later.
  static constexpr float kSpawnVoiceWait = 5.0f;

  void InitView(HotFix_Common::SceneObjectHandle view) override;
  void UpdateSkin() override;
  void OnDie() override;
  void ShowSpawn() override;
  void OnUpdate() override;

  const std::string& Description() const { return DESC; }
  const std::string& LastAnimationName() const { return m_lastAnimationName; }
  bool NeedShowSpawn() const { return m_bNeedShowSpawn; }
  // The holder of the skeleton and the puppeteer's circle, for tests.
  NodeHandle Holder() const { return m_holder; }

 protected:
  void createAnimation() override;
  void PlayAnimation(const char* name, HotFix_Common::BattleUnitObject* target,
                     HotFix_Common::SkillData* skill) override;
  void OnAnimationLoaded() override;
  void OnSkillEnd() override;
  // The skeleton to load, and the skin it takes for its side.
  virtual std::string VisualName() const { return UnitSkin(); }
  virtual std::string SkeletonSkinName() const;

  std::string m_lastAnimationName;
  std::string DESC;
  HotFix_Common::BattleUnitObject* m_cacheTarget = nullptr;
  HotFix_Common::SkillData* m_cacheSkillData = nullptr;
  bool m_bCachedSkill = false;
  std::function<void()> onAnimationLoadDelegate;
  bool m_bNeedShowSpawn = false;
  float m_fSpawnWait = 0;
  NodeHandle m_holder;

 private:
  void playSpawnVoice();
};

class HeroController final : public SoldierController {
 public:
  using SoldierController::SoldierController;

  bool m_bFade = false;
  float m_fTime = 0;

  void InitView(HotFix_Common::SceneObjectHandle view) override;
  void OnUpdate() override;
  void OnDie() override;
  NodeHandle Shadow() const { return m_shadow; }

 private:
  NodeHandle m_shadow;
};

}  // namespace view::battle
