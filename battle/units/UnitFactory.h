#pragma once
// Makes battle units from a create record: the kind the definition row's unit
// type names, owned by the battle's arena, built in both phases, with its last
// position equal to its creation position.
//
//   row type      kind
//   Building      UnitBuilding
//   Magic         UnitMagic
//   Hero          UnitHero for a hero card (type 4), UnitSoldier for a plain
//                 unit (type 0), nothing for any other card type
//   Soldier       UnitSoldier
//   Treasure      UnitTreasure
//   ArsenalTower  UnitArsenalTower
//   any other     nothing
//
// Crystals of their own kind come from the game modes (Build<UnitCrystal>).

#include <utility>

#include "battle/GameData.h"
#include "battle/UnitCreateParams.h"
#include "battle/defs/CardLevelEffect.h"
#include "battle/units/UnitFactoryError.h"

namespace HotFix_Common {

class BattleUnitObject;
class Player;

class UnitFactory {
 public:
  // None for no record, unit id 0 or a row without a kind. A unit id that
  // the unit catalogue does not know raises UnitFactoryError.
  static BattleUnitObject* make(const UnitCreateParams* ucp, Player* player, CardLevelEffectPtr effect);

  // One unit of the given kind, in the arena, through both phases, its last
  // position on its creation position; the row is not consulted.
  template <class Kind>
  static Kind* Build(const UnitCreateParams& ucp, Player* player, CardLevelEffectPtr effect) {
    Kind* unit = GameData::Arena().make<Kind>(ucp, player, std::move(effect));
    unit->Init();
    unit->recordLastPos();
    return unit;
  }
};

}  // namespace HotFix_Common
