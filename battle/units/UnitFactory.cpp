#include "battle/units/UnitFactory.h"

#include <string>

#include "battle/GameData.h"
#include "battle/defs/UnitManager.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitArsenalTower.h"
#include "battle/units/UnitFactoryError.h"
#include "battle/units/UnitHero.h"

namespace HotFix_Common {

namespace {

// What each kind sets up in its onCreate: its kind number and whether it
// walks and can be attacked. Until the kinds exist the other units are plain
// units that carry their kind's settings.
void setUpKind(BattleUnitObject& unit, CardType kind) {
  unit.m_type = kind;
  switch (kind) {
    case CardType::Soldier:
      unit.m_movable = true;
      unit.m_beAttacked = true;
      break;
    case CardType::Building:
      unit.m_movable = false;
      unit.m_beAttacked = true;
      break;
    default:
      unit.m_movable = false;
      break;
  }
}

}  // namespace

BattleUnitObject* UnitFactory::make(const UnitCreateParams* ucp, Player* player, CardLevelEffectPtr effect) {
  if (!ucp || ucp->unitId == 0) return nullptr;
  const UnitBasePtr row = UnitManager::Instance().getUnitBaseById(ucp->unitId);
  if (!row)
    throw UnitFactoryError("UnitManager未能查询到id=" + std::to_string(ucp->unitId) +
                           "的基础信息，请查看json文件是否更新并且正常打包!");

  CardType kind = CardType::none;
  switch (row->m_unitType) {
    case CardType::Building:
    case CardType::Magic:
    case CardType::Soldier:
    case CardType::Treasure:
    case CardType::ArsenalTower:
      kind = row->m_unitType;
      break;
    case CardType::Hero:
      // A hero row is a hero only when made as a hero card; as a plain unit
      // (card type none) it fights as a soldier.
      if (ucp->type == CardType::Hero)
        kind = CardType::Hero;
      else if (ucp->type == CardType::none)
        kind = CardType::Soldier;
      else
        return nullptr;
      break;
    default:
      return nullptr;
  }

  BattleUnitObject* unit = nullptr;
  switch (kind) {
    case CardType::Hero:
      unit = GameData::Arena().make<UnitHero>(*ucp, player, std::move(effect));
      unit->Init();
      break;
    case CardType::ArsenalTower:
      unit = GameData::Arena().make<UnitArsenalTower>(*ucp, player, std::move(effect));
      unit->Init();
      break;
    default:
      unit = GameData::Arena().make<BattleUnitObject>(*ucp, player, std::move(effect));
      unit->Init();
      setUpKind(*unit, kind);
      break;
  }
  unit->recordLastPos();
  return unit;
}

}  // namespace HotFix_Common
