#pragma once
// The lockstep frame loop: rendered frames at any rate in, logic frames of
// one frame length out.
//
// Per rendered frame it adds the frame time to its accumulated time, lets the
// frame exchange collect and send the local operations once per frame length,
// runs the next arrived frame when one is due (and, while 3 or more more
// wait, further frames at once, until a frame ends the battle or the
// observer holds the catch-up), and computes the interpolation factor that
// places every object between its last and current logic position.
//
// All times here are seconds of rendered time in single precision, as the
// engine gives them; logic time (GameData::g_fixGameLogicTime) advances by
// exactly one frame length (raw 273) per logic frame, whatever the rendered
// rate.

#include "battle/FrameLoopObserver.h"
#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

class BattleLogic;

class LockStepLogic {
 public:
  LockStepLogic() { init(); }

  // Back to the start of a battle. The send tick is not reset.
  void init();
  // One rendered frame that took frameSeconds. A time that is not finite or
  // is negative counts as 0, so that the catch-up always ends.
  void updateLogic(float frameSeconds);

  void setBattleLogic(BattleLogic* battleLogic) { m_battleLogic = battleLogic; }
  float NextGameTime() const { return m_fNextGameTime; }
  void SetNextGameTime(float time) { m_fNextGameTime = time; }

  float AccumilatedTime() const { return m_fAccumilatedTime; }
  float NextSendCommand() const { return m_fNextSendCommand; }
  float FrameLen() const { return m_fFrameLen; }
  float Interpolation() const { return m_fInterpolation; }
  bool CloseLoading() const { return m_bCloseLoading; }

  // At most one; none to stop watching.
  void SetObserver(FrameLoopObserver* observer) { m_observer = observer; }

 private:
  // Applies one frame under the outer guard: a failure the rules do not catch
  // themselves is logged and the battle goes on with the next frame.
  void runFrame(const Packet::SingleFramePacket& frame);
  // The counter and the clock after a frame, by raw 273.
  void countFrame();
  // Adds frame lengths to the next due time until it is not below the
  // accumulated time (at least once).
  void resynchronise();
  void closeLoading();

  float m_fAccumilatedTime = 0;
  float m_fNextGameTime = 0;
  float m_fNextSendCommand = 0;
  float m_fFrameLen = 0;
  float m_fInterpolation = 0;
  bool m_bCloseLoading = false;
  BattleLogic* m_battleLogic = nullptr;
  FrameLoopObserver* m_observer = nullptr;
};

}  // namespace HotFix_Common
