/*
 * Picks a unit's view class from its card type, consulting the template id just for buildings, and
 * hands the new view the shared weak context, so a view does not keep the battle screen alive.
 */
#include "view/battle/units/UnitControllerFactory.h"

#include "view/battle/units/SoldierController.h"
#include "view/battle/units/UnitKinds.h"

namespace view::battle {

namespace {
constexpr int kCrystalTemplate = 2001;
}

std::unique_ptr<HotFix_Common::UnitController> UnitControllerFactory::Create(HotFix_Common::CardType cardType,
                                                                             int templateId,
                                                                             HotFix_Common::BattleUnitObject&) {
  using HotFix_Common::CardType;
  switch (cardType) {
    case CardType::Soldier: return std::make_unique<SoldierController>(m_context);
    case CardType::Building:
      // Tested before the general building: a Building of template 2001 gets a CrystalController,
      // while a Soldier of template 2001 still gets a SoldierController.
      if (templateId == kCrystalTemplate) return std::make_unique<CrystalController>(m_context);
      return std::make_unique<BuildingController>(m_context);
    case CardType::Magic: return std::make_unique<MagicController>(m_context);
    case CardType::Hero: return std::make_unique<HeroController>(m_context);
    case CardType::Treasure: return std::make_unique<TreasureController>(m_context);
    case CardType::ArsenalTower: return std::make_unique<ArsenalTowerController>(m_context);
    default: return nullptr;
  }
}

}  // namespace view::battle
