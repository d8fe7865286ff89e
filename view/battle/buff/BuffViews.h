#pragma once
// The buff views of the battle screen: the factory behind the simulation's
// BuffViewFactory port (a view for one skin under the unit's view node),
// and a buff controller on the view node of every soldier, building, hero
// and arsenal tower that has a view.

#include <memory>
#include <vector>

#include "battle/ports/BuffView.h"
#include "view/battle/buff/BuffController.h"
#include "view/battle/buff/BuffSkinView.h"
#include "view/link/SceneLink.h"

namespace view::battle {

class BuffViews final : public HotFix_Common::BuffViewFactory {
 public:
  BuffViews(BuffViewContext context, SceneLink& link)
      : m_context(std::make_shared<BuffViewContext>(std::move(context))), m_link(&link) {}

  std::unique_ptr<HotFix_Common::BuffView> Create(const HotFix_Common::Buff& buff, const HotFix_Common::HitSkin& skin,
                                                  HotFix_Common::SceneObjectHandle transform,
                                                  HotFix_Common::BattleUnitObject* unit, float scale) override;

  // A controller for each unit of a kind that shows buffs, once its view
  // node is there, with the unit's view as its host; the node's going takes
  // the controller with it.
  void Attach(const std::vector<HotFix_Common::BattleUnitObject*>& units);

 private:
  std::shared_ptr<const BuffViewContext> m_context;
  SceneLink* m_link;  // the battle world's, which outlives the battle's views
};

}  // namespace view::battle
