#pragma once
// Makes battle units from a create record: the unit (owned by the battle's
// arena), built in both phases, with its last position equal to its creation
// position.

#include "battle/UnitCreateParams.h"
#include "battle/defs/CardLevelEffect.h"
#include "battle/units/UnitFactoryError.h"

namespace HotFix_Common {

class BattleUnitObject;
class Player;

class UnitFactory {
 public:
  // None for no record or unit id 0. A unit id that the unit catalogue does
  // not know raises UnitFactoryError.
  static BattleUnitObject* make(const UnitCreateParams* ucp, Player* player, CardLevelEffectPtr effect);
};

}  // namespace HotFix_Common
