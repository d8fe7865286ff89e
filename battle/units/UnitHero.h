#pragma once
// The leader hero of a player.
//
// Stand-in until the unit kinds arrive: what the player needs of its hero
// (the frame operation's direction, the hero's kind and permits). Walking,
// strength, treasure pick-up and the local prediction come with the kinds.

#include "battle/units/BattleUnitObject.h"
#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

class UnitHero : public BattleUnitObject {
 public:
  using BattleUnitObject::BattleUnitObject;

  // The player's operation of the frame, or none. A computer player's hero
  // ignores it. A joystick deflection faces the hero that way at its move
  // speed and stops its skill; no operation, or no deflection, stands it
  // still.
  void SetLogicLastDirection(const Packet::GameOpToClient* op);

  // Kind 4: moves, may be attacked, in battle.
  void onCreate() override;
};

}  // namespace HotFix_Common
