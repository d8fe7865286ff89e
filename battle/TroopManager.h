#pragma once
// The single registry of the battle's sides (GameData::g_troopManager).
//
// For now only what the frame loop calls: the per-frame fan-out and its
// guard, the render and last-position passes, and the state walk of the
// digest. Troops, players and the target queries join with the troops and
// players.

#include <vector>

#include "battle/Common.h"
#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

class FogWar;
class StateVisitor;
class Troop;

class TroopManager {
 public:
  // The sides in the order they were added.
  std::vector<Troop*>& listTroops() { return m_listTroops; }
  const std::vector<Troop*>& listTroops() const { return m_listTroops; }

  // At battle start: every list and cache emptied.
  void Clear();

  // One logic frame (from BattleLogic::frameLockLogic): every player
  // receives its operation of the frame, then the per-frame work runs under
  // the guard (a failure there abandons the rest of that work for this frame
  // and is logged), then the per-frame caches are emptied.
  void updateLogic(Fix64 dt, const Packet::SingleFramePacket* packet);
  void updateRenderPosition(float interpolation);
  void recordLastPos();

  // The fog of war of the battle's view (a port; headless it only records).
  FogWar& GetFogWar();

  // Troops, then their players and units, in list order.
  void VisitState(StateVisitor& visitor) const;

 private:
  std::vector<Troop*> m_listTroops;
};

}  // namespace HotFix_Common
