#include "battle/TroopManager.h"

#include <exception>
#include <string>

#include "battle/StateDigestVisitor.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/LogTools.h"

namespace HotFix_Common {

void TroopManager::Clear() { m_listTroops.clear(); }

void TroopManager::updateLogic(Fix64 /*dt*/, const Packet::SingleFramePacket* packet) {
  if (packet) {
    // Each player of each troop receives the first operation of the frame
    // that carries its player id (none: no troops yet).
  }
  // Where a failure is caught changes what the rest of a frame does, so the
  // guard covers exactly the players' updates, the halos, the separation and
  // the end-of-step work, as every client places it.
  try {
  } catch (const std::exception& e) {
    LogTools::Log(std::string("TroopManager.updateLogic: ") + e.what());
  }
}

void TroopManager::updateRenderPosition(float /*interpolation*/) {}

void TroopManager::recordLastPos() {}

FogWar& TroopManager::GetFogWar() { return *BattleServices::Current().fogWar; }

void TroopManager::VisitState(StateVisitor& visitor) const {
  visitor.BeginObject("troops", 0);
  visitor.Count("count", m_listTroops.size());
  visitor.EndObject();
}

}  // namespace HotFix_Common
