/*
 * Turns a create record into a finished unit by looking up the definition row of its unit id and
 * handing the record, player and card effect to the build template for the matching class.
 */
#include "battle/units/UnitFactory.h"

#include <string>

#include "battle/defs/UnitManager.h"
#include "battle/units/UnitArsenalTower.h"
#include "battle/units/UnitBuilding.h"
#include "battle/units/UnitHero.h"
#include "battle/units/UnitMagic.h"
#include "battle/units/UnitSoldier.h"
#include "battle/units/UnitTreasure.h"

namespace HotFix_Common {

BattleUnitObject* UnitFactory::make(const UnitCreateParams* ucp, Player* player, CardLevelEffectPtr effect) {
  // Settled before the catalogue is asked, so an empty record gives null quietly while an unknown
  // non-zero id throws.
  if (!ucp || ucp->unitId == 0) return nullptr;
  const UnitBasePtr row = UnitManager::Instance().getUnitBaseById(ucp->unitId);
  if (!row)
    throw UnitFactoryError("UnitManager未能查询到id=" + std::to_string(ucp->unitId) +
                           "的基础信息，请查看json文件是否更新并且正常打包!");

  // The row decides, not the card type in the record: a Building row gives a building even if the
  // record says Magic. Only hero rows look at both. One branch runs, so the effect is moved once.
  switch (row->m_unitType) {
    case CardType::Building:
      return Build<UnitBuilding>(*ucp, player, std::move(effect));
    case CardType::Magic:
      return Build<UnitMagic>(*ucp, player, std::move(effect));
    case CardType::Hero:
      // A hero row is a hero only when made as a hero card; as a plain unit
      // (card type none) it fights as a soldier.
      if (ucp->type == CardType::Hero) return Build<UnitHero>(*ucp, player, std::move(effect));
      if (ucp->type == CardType::none) return Build<UnitSoldier>(*ucp, player, std::move(effect));
      return nullptr;
    case CardType::Soldier:
      return Build<UnitSoldier>(*ucp, player, std::move(effect));
    case CardType::Treasure:
      return Build<UnitTreasure>(*ucp, player, std::move(effect));
    case CardType::ArsenalTower:
      return Build<UnitArsenalTower>(*ucp, player, std::move(effect));
    default:
      return nullptr;
  }
}

}  // namespace HotFix_Common
