/*
 * Drives a battle through its states: init leaves it paused with a new frame loop, startBattle
 * clears the old contents and unpauses, and stopBattle pauses it again. Rendered time goes from
 * updateLogic to the frame loop, while frameLockLogic runs the rules of one logic frame on the
 * shared GameData objects.
 */
#include "battle/BattleLogic.h"

#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/LogTools.h"
#include "combat/BulletFactory.h"
#include "fixedpoint/Errors.h"
#include "maps/MapObject.h"

namespace HotFix_Common {

void BattleLogic::init() {
  m_lockStepLogic = std::make_unique<LockStepLogic>();
  m_lockStepLogic->setBattleLogic(this);
  GameData::g_fixGameLogicTime = Fix64::Zero;
  GameData::g_nCurrentRenderPacketId = 0;
  GameData::g_nCurrentLogicPacketId = 0;
  LogTools::setTimeScale(1.0f);
  m_bIsBattlePause = true;
}

void BattleLogic::startBattle() {
  m_bFireWar = true;
  GameData::g_bPause = false;
  m_bIsBattlePause = false;
  if (m_lockStepLogic) m_lockStepLogic->init();
  LockStep::deref(GameData::g_troopManager).Clear();
  LockStep::deref(GameData::g_bulletFactory).Clear();
  GameData::g_uGameLogicFrame = 0;
  // Wall-clock time for the result record only; no rule of a frame reads it.
  GameData::g_lGameStartTime = BattleServices::Current().clock->UtcWholeMilliseconds();
}

void BattleLogic::updateLogic(float frameSeconds) {
  if (m_bIsBattlePause || !m_lockStepLogic) return;
  m_lockStepLogic->updateLogic(frameSeconds);
}

void BattleLogic::frameLockLogic(const Packet::SingleFramePacket& packet) {
  // Runs before anything moves and also in the opening frames, so the last position is the one
  // held at the start of the frame.
  recordLastPos();
  // The counter is the number of frames already run: counter 46 is the first
  // full frame.
  if (GameData::g_uGameLogicFrame > GameData::g_uGameStartFrame) {
    LockStep::deref(GameData::g_bulletFactory).updateLogic(GameData::g_fixFrameLen);
    LockStep::deref(GameData::g_troopManager).updateLogic(GameData::g_fixFrameLen, &packet);
    LockStep::deref(GameData::g_map).OnLogic();
  }
}

void BattleLogic::recordLastPos() { LockStep::deref(GameData::g_troopManager).recordLastPos(); }

void BattleLogic::updateRenderPosition(float interpolation) {
  if (GameData::g_bBattleEnd) return;
  LockStep::deref(GameData::g_troopManager).updateRenderPosition(interpolation);
}

void BattleLogic::stopBattle() {
  m_bFireWar = false;
  // Copied because startBattle sets the shared counter back to 0.
  s_uGameLogicFrame = GameData::g_uGameLogicFrame;
  gameEnd();
}

void BattleLogic::gameEnd() {
  // A battle that is already paused returns here, so stopping it still records the frame but
  // leaves the replay flag as it was.
  if (m_bIsBattlePause) return;
  pauseBattleLogic();
  GameData::g_bRplayMode = false;
}

void BattleLogic::pauseBattleLogic() {
  m_bIsBattlePause = true;
  LogTools::Log("------------------------------------------------True");
}

}  // namespace HotFix_Common
