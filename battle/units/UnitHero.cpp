#include "battle/units/UnitHero.h"

#include "battle/GameData.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/players/Player.h"

namespace HotFix_Common {

void UnitHero::SetLogicLastDirection(const Packet::GameOpToClient* op) {
  if (m_player && m_player->m_bAiOpen) return;
  if (op && m_player && m_player->m_bLocal) GameData::g_nCurrentLogicPacketId = op->packetid();
  if (op && (op->x() != 0 || op->y() != 0)) {
    // Hundredths of the stick, divided in single precision.
    m_v3CurrentFaceDirection =
        FixVector3(static_cast<float>(op->x()) / 100.0f, 0.0f, static_cast<float>(op->y()) / 100.0f);
    m_fixCurrentMoveSpeed = getMoveSpeed();
    stopSkill();
    IFrameExchange& exchange = FrameExchange::Current();
    if (exchange.LocalPlayer() && m_player && m_player->m_bLocal &&
        exchange.GameInitCurrentFrame() < GameData::g_uGameLogicFrame)
      exchange.RaiseRecvMoveCommandCount();
    return;
  }
  m_v3CurrentFaceDirection = FixVector3::Zero;
  m_fixCurrentMoveSpeed = Fix64::Zero;
}

void UnitHero::onCreate() {
  m_type = CardType::Hero;
  m_movable = true;
  m_beAttacked = true;
  m_bIsInBattle = true;
}

}  // namespace HotFix_Common
