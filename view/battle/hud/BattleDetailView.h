#pragma once
// The score table of the team rooms ("pnlDetail"): one row per player of
// each side (2 a side in two-against-two, 3 with treasure, 4 in
// three-against-three, where the side's crystal player has the fourth),
// built once the sides exist; then kills, deaths, the energy of units
// killed and the respawn countdown every frame. A player without a hero (a
// crystal player) counts as not killed.

#include <string>
#include <vector>

#include "view/scene/Component.h"
#include "view/scene/NodeHandle.h"

namespace HotFix_Common {

class Player;

struct BattleDetailPlayerView {
  view::NodeHandle node, LabelName, LabelKill, LabelDie, LabelKU, LabelRespawnTime, ImageHead, ImageTower;
  Player* player = nullptr;
  bool m_bInited = false;
};

class BattleDetailView : public view::Component {
 public:
  static constexpr int kMaxRows = 4;
  // Rows shown per side in a room type.
  static int RowsPerSide(int roomType);
  // The respawn countdown's whole seconds for a number of frames left.
  static int RespawnSeconds(int framesLeft);

  std::vector<BattleDetailPlayerView> list_leftBattleDetailPlayerView, list_rightBattleDetailPlayerView;
  view::NodeHandle imgTitle;
  bool m_bInited = false;

  // The texts of a row (tests).
  static std::string TextOf(const view::Scene& scene, view::NodeHandle label);

 protected:
  void OnStart() override;
  void OnUpdate(float seconds) override;

 private:
  void init();
  void updateRow(BattleDetailPlayerView& row);
};

}  // namespace HotFix_Common
