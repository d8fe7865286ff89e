#pragma once
// What the battle screen shows over its world beside the units: the fog of
// war, floating numbers, texts and image tips, floating badges, and the buff
// views on units. The screen hands these to the simulation's ports at set-up,
// steps them once a rendered frame and clears them at the battle's end.
// Their tweens run on a tween set of their own, stepped with them.

#include <functional>
#include <memory>
#include <vector>

#include "battle/ports/BattleServices.h"
#include "view/anim/Tweens.h"
#include "view/assets/AsyncLoads.h"
#include "view/battle/buff/BuffViews.h"
#include "view/battle/float/FloatAnimations.h"
#include "view/battle/float/FloatTexts.h"
#include "view/battle/fog/FogOfWar.h"
#include "view/battle/world/BattleWorld.h"

namespace view::battle {

class BattleOverlays {
 public:
  // The scene's fog cells are one world unit each: the maps' fog extents
  // are their camera rectangles in whole units.
  static constexpr float kFogUnitScale = 1;
  // The battle template bundle (numbers, texts, badges, buff animations).
  static constexpr const char* kTemplates = "bundles/battlefx";

  BattleOverlays(Scene& view, Assets& assets, AsyncLoads& loads, BattleWorld& world,
                 std::function<NodeHandle()> canvas, std::function<int()> screenHeight);

  void AddTo(HotFix_Common::BattleServices& services) const;
  // Once a rendered frame, before the world syncs.
  void Update(float seconds);
  // After the world's sync, where the units now stand: the fog hides the
  // views of enemies in cells not visible and shows them again once revealed.
  void HideInFog();
  void Clear();

  FogOfWar& Fog() { return *m_fog; }
  FloatTexts& Texts() { return *m_texts; }
  FloatAnimations& Animations() { return *m_animations; }
  Tweens& GetTweens() { return m_tweens; }

 private:
  Scene* m_view;
  BattleWorld* m_world;
  std::vector<HotFix_Common::BattleUnitObject*> m_viewed;  // the units with views, for the buffs
  Tweens m_tweens;
  std::shared_ptr<FogOfWar> m_fog;
  std::shared_ptr<FloatTexts> m_texts;
  std::shared_ptr<FloatAnimations> m_animations;
  std::shared_ptr<BuffViews> m_buffs;
};

}  // namespace view::battle
