#include "battle/LockStepLogic.h"

#include <cmath>
#include <exception>
#include <string>

#include "battle/BattleLogic.h"
#include "battle/GameData.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/LogTools.h"

namespace HotFix_Common {

void LockStepLogic::init() {
  m_fFrameLen = static_cast<float>(GameData::g_fixFrameLen);
  m_fNextGameTime = 0;
  m_fInterpolation = 0;
  m_fAccumilatedTime = -2 * m_fFrameLen;
  m_bCloseLoading = false;
}

void LockStepLogic::runFrame(const Packet::SingleFramePacket& frame) {
  if (m_observer) m_observer->OnFrameApplied(frame);
  try {
    if (m_battleLogic) m_battleLogic->frameLockLogic(frame);
  } catch (const std::exception& e) {
    LogTools::LogError("logic frame " + std::to_string(GameData::g_uGameLogicFrame + 1) + " failed: " + e.what());
  } catch (...) {
    LogTools::LogError("logic frame " + std::to_string(GameData::g_uGameLogicFrame + 1) + " failed");
  }
}

void LockStepLogic::countFrame() {
  GameData::g_uGameLogicFrame += 1;
  // The live path and the replay alike: raw 273 per frame. (A replay once took
  // its clock from the float due time, which drifts from about frame 61,000.)
  GameData::g_fixGameLogicTime += Fix64(m_fFrameLen);
  if (m_observer) m_observer->OnFrameCounted();
}

void LockStepLogic::resynchronise() {
  do {
    const float next = m_fNextGameTime + m_fFrameLen;
    if (next == m_fNextGameTime) {
      // Float precision is spent (after weeks of rendered time): the missed
      // time is skipped in one go instead of never.
      m_fNextGameTime = m_fAccumilatedTime;
      break;
    }
    m_fNextGameTime = next;
  } while (m_fNextGameTime < m_fAccumilatedTime);
}

void LockStepLogic::updateLogic(float frameSeconds) {
  IFrameExchange& exchange = FrameExchange::Current();
  exchange.DispatchToMainThread();
  if (GameData::g_bPause) return;
  if (!std::isfinite(frameSeconds) || frameSeconds < 0) frameSeconds = 0;

  m_fAccumilatedTime += frameSeconds;

  // One send tick at most per rendered frame; ticks left behind by a stall
  // are made up one per rendered frame.
  if (!GameData::g_bRplayMode && m_fAccumilatedTime > m_fNextSendCommand) {
    exchange.AddCommand();
    exchange.SendCommand();
    m_fNextSendCommand += m_fFrameLen;
  }

  if (m_fAccumilatedTime > m_fNextGameTime) {
    if (GameData::g_bBattleEnd) {
      // Over: no logic runs, but the counter and the clock go on and the end
      // exchange takes one step per frame length.
      if (!GameData::g_bRplayMode) exchange.EndGame();
      m_fNextGameTime += m_fFrameLen;
      countFrame();
    } else if (GameData::g_bRplayMode) {
      // One frame per due time, never catching up.
      if (auto frame = exchange.PopFirstPacket()) {
        runFrame(*frame);
        m_fNextGameTime += m_fFrameLen;
        countFrame();
        if (!m_bCloseLoading) closeLoading();
      }
    } else {
      auto frame = exchange.PopFirstPacket();
      while (frame) {
        runFrame(*frame);
        exchange.SetHandledFrame(frame->frame());
        countFrame();
        if (exchange.WaitingFrameCount() <= 2) {
          resynchronise();
          break;
        }
        // 3 or more still wait: run the next one in this rendered frame,
        // unless this frame ended the battle (no logic runs after the end,
        // however many frames a slow client had waiting) or the host holds
        // the catch-up here.
        if (GameData::g_bBattleEnd || (m_observer && m_observer->HoldCatchUp())) break;
        frame = exchange.PopFirstPacket();
      }
      exchange.OnUDPUpdate(frameSeconds);
      if (GameData::g_uGameLogicFrame >= exchange.GameInitCurrentFrame() && !m_bCloseLoading) closeLoading();
    }
  }

  // Not clamped: near -1 right after the start, above 1 while waiting.
  m_fInterpolation = (m_fAccumilatedTime + m_fFrameLen - m_fNextGameTime) / m_fFrameLen;
  if (m_battleLogic) m_battleLogic->updateRenderPosition(m_fInterpolation);
}

void LockStepLogic::closeLoading() {
  static const char* const kLoadMediators[] = {"Battle1V1LoadMediator", "BattleLoadMediator", "Battle3V3LoadMediator",
                                               "Battle2V2LoadMediator"};
  Notifications& notifications = *BattleServices::Current().notifications;
  for (const char* mediator : kLoadMediators) {
    if (notifications.HasMediator(mediator)) {
      notifications.SendNotification(std::string(mediator) + ".CLOSE");
      break;
    }
  }
  m_bCloseLoading = true;
}

}  // namespace HotFix_Common
