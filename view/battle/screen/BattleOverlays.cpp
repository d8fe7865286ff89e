/*
 * Builds the fog, floating texts, floating animations and buff views over the battle world, and
 * shares ownership of them with the simulation's services through AddTo. Update steps the tweens
 * and the fog, then tells the buff views which units have a view. HideInFog is a separate step
 * because it judges each unit by its node's position, which has to be this frame's.
 */
#include "view/battle/screen/BattleOverlays.h"

#include <random>

#include "battle/GameData.h"
#include "view/battle/BattleBundles.h"
#include "view/battle/units/UnitController.h"
#include "view/battle/world/BattleLayers.h"

namespace view::battle {

BattleOverlays::BattleOverlays(Scene& view, Assets& assets, AsyncLoads& loads, BattleWorld& world,
                               std::function<NodeHandle()> canvas, std::function<int()> screenHeight)
    : m_view(&view), m_world(&world), m_tweens(view) {
  m_fog = std::make_shared<FogOfWar>(view, assets.Textures(), kFogUnitScale);
  // The pushes of the numbers come from a source of the presentation's own.
  m_texts = std::make_shared<FloatTexts>(view, m_tweens, loads, FloatTexts::Where{kTemplates, BattleBundles::kImages},
                                         std::move(canvas), std::move(screenHeight), std::random_device{}());
  // The lookup holds the world by reference, so the world must outlive every call the animations
  // make through it.
  m_animations = std::make_shared<FloatAnimations>(
      view, loads, kTemplates, [&world](HotFix_Common::SceneObjectHandle object) { return world.Link().FindNode(object); });
  m_buffs = std::make_shared<BuffViews>(BuffViewContext{&view, &loads, BattleBundles::kImages, kTemplates, kEffectLayer},
                                        world.Link());
}

void BattleOverlays::AddTo(HotFix_Common::BattleServices& services) const {
  services.fogWar = m_fog;
  services.floatTexts = m_texts;
  services.floatAnimations = m_animations;
  services.buffViews = m_buffs;
}

void BattleOverlays::Update(float seconds) {
  m_tweens.Update(seconds);
  m_fog->Update(seconds, HotFix_Common::GameData::g_bBattleEnd);
  // Rebuilt each frame, so a unit that has lost its view drops out; controllers without a unit are
  // skipped, which keeps null out of the list.
  m_viewed.clear();
  for (const UnitController* unit : m_world->Units().Units())
    if (unit->Unit()) m_viewed.push_back(unit->Unit());
  m_buffs->Attach(m_viewed);
}

void BattleOverlays::HideInFog() {
  for (UnitController* unit : m_world->Units().Units()) {
    const HotFix_Common::BattleUnitObject* sim = unit->Unit();
    const NodeHandle node = unit->UnitNode();
    // Hides takes the unit by reference, so a missing one must be skipped first; a skipped view
    // keeps its last fog state.
    if (!sim || !m_view->Alive(node)) continue;
    unit->SetFogHidden(m_fog->Hides(*sim, m_view->WorldPosition(node)));
  }
}

void BattleOverlays::Clear() {
  m_texts->Clear();
  m_animations->Clear();
  m_fog->Clear();
}

}  // namespace view::battle
