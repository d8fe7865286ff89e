#pragma once
// The team panel ("pnlTroopInfo") of the team rooms: the players of the
// local side and of its enemy, one line each.

#include "battle/ports/PlayerViews.h"
#include "view/scene/Scene.h"

namespace view::battle {

class TroopInfoPanel final : public HotFix_Common::TroopInfoView {
 public:
  TroopInfoPanel(Scene& scene, NodeHandle panel) : m_scene(&scene), m_panel(panel) {}
  void SetLocalTroop(HotFix_Common::Troop* troop) override { SetTroop(troop, "LocalTroop"); }
  void SetEnemyTroop(HotFix_Common::Troop* troop) override { SetTroop(troop, "EnemyTroop"); }
  // The troop's players as lines of a text under `parent` (made when missing).
  void SetTroop(HotFix_Common::Troop* troop, const char* parent);
  std::string Lines(const char* parent) const;

 private:
  Scene* m_scene;
  NodeHandle m_panel;
};

}  // namespace view::battle
