#pragma once
// The simulation's camera follow, on the battle world's camera. The world
// belongs to the battle screen; once it has gone the calls do nothing.

#include <memory>

#include "battle/ports/CameraFollow.h"

namespace view::battle {

class BattleWorld;

class BattleCameraFollow final : public HotFix_Common::CameraFollow {
 public:
  explicit BattleCameraFollow(std::weak_ptr<BattleWorld> world) : m_world(std::move(world)) {}
  void InitMoveBounds(const HotFix_Common::Bounds& bounds) override;
  void SetPlayer(HotFix_Common::Player* player) override;

 private:
  std::weak_ptr<BattleWorld> m_world;
};

}  // namespace view::battle
