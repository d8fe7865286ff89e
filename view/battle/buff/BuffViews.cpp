/*
 * Turns the simulation's requests for buff views into BuffSkinView objects and equips unit nodes
 * with buff controllers. Both paths first look up the unit's view node through the scene link and
 * do nothing for a unit whose node is not there.
 */
#include "view/battle/buff/BuffViews.h"

#include "battle/units/BattleUnitObject.h"
#include "view/battle/units/UnitBuffHost.h"

namespace view::battle {

using HotFix_Common::CardType;

// Gives null when the transform has no view node, so the caller must be ready for an empty result.
std::unique_ptr<HotFix_Common::BuffView> BuffViews::Create(const HotFix_Common::Buff& buff,
                                                          const HotFix_Common::HitSkin& skin,
                                                          HotFix_Common::SceneObjectHandle transform,
                                                          HotFix_Common::BattleUnitObject* unit, float scale) {
  const NodeHandle parent = m_link->FindNode(transform);
  if (!parent) return nullptr;
  return std::make_unique<BuffSkinView>(m_context, &buff, skin, parent, unit, scale);
}

// Can be called again with the same units: a node that has its controller is passed over, and a
// unit whose node was missing gets one on a later call.
void BuffViews::Attach(const std::vector<HotFix_Common::BattleUnitObject*>& units) {
  Scene& scene = *m_context->scene;
  for (HotFix_Common::BattleUnitObject* unit : units) {
    if (!unit) continue;
    const CardType type = unit->m_type;
    if (type != CardType::Soldier && type != CardType::Building && type != CardType::Hero &&
        type != CardType::ArsenalTower)
      continue;
    const NodeHandle node = m_link->FindNode(unit->m_sceneObject);
    if (node && !scene.Get<HotFix_Common::BuffController>(node))
      scene.Add<HotFix_Common::BuffController>(node, unit, BuffHostOf(*unit));
  }
}

}  // namespace view::battle
