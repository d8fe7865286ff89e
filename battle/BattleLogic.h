#pragma once
// The battle driver: called once per rendered frame while the battle plays,
// owns the frame loop and the pause state, and runs each logic frame in its
// fixed order.

#include <memory>

#include "battle/LockStepLogic.h"
#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

class BattleLogic {
 public:
  // The logic frame at which the last battle was stopped.
  static inline int s_uGameLogicFrame = 0;

  BattleLogic() = default;
  BattleLogic(const BattleLogic&) = delete;
  BattleLogic& operator=(const BattleLogic&) = delete;

  // Makes the frame loop and zeroes the clock and the operation ids.
  void init();
  // Starts a battle: unpaused, the loop back at its start, troops and bullets
  // cleared, the frame counter at 0.
  void startBattle();
  // One rendered frame; nothing while paused.
  void updateLogic(float frameSeconds);
  // One logic frame. The first 46 frames (counter 0 to 45) only record
  // positions; from then on bullets, troops and the map rule run, in this
  // order.
  void frameLockLogic(const Packet::SingleFramePacket& packet);
  void recordLastPos();
  void updateRenderPosition(float interpolation);
  void stopBattle();
  void gameEnd();
  void pauseBattleLogic();

  bool FireWar() const { return m_bFireWar; }
  bool IsBattlePause() const { return m_bIsBattlePause; }
  LockStepLogic* lockStepLogic() { return m_lockStepLogic.get(); }

 private:
  bool m_bIsBattlePause = true;
  std::unique_ptr<LockStepLogic> m_lockStepLogic;
  bool m_bFireWar = false;
};

}  // namespace HotFix_Common
