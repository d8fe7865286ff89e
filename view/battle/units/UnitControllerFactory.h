#pragma once
// The windowed form of the simulation's unit view factory: the view that
// fits the unit's card type (the crystal's for template 2001); a unit of
// another type gets none (the simulation logs it). The buff views are not
// made here yet: the buffs show nothing.

#include <memory>

#include "battle/ports/UnitController.h"

namespace view::battle {

class UnitViewContext;

class UnitControllerFactory final : public HotFix_Common::UnitControllerFactory {
 public:
  explicit UnitControllerFactory(std::weak_ptr<UnitViewContext> context) : m_context(std::move(context)) {}
  std::unique_ptr<HotFix_Common::UnitController> Create(HotFix_Common::CardType cardType, int templateId,
                                                        HotFix_Common::BattleUnitObject& unit) override;

 private:
  std::weak_ptr<UnitViewContext> m_context;
};

}  // namespace view::battle
