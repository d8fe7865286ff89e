/*
 * Registers the battle mediator; the base class reads context.bus before the context is moved into
 * the mediator.
 */
#include "view/battle/screen/BattleFacade.h"

namespace HotFix_View {

BattleFacade::BattleFacade(BattleScreenContext context, view::NodeHandle canvas)
    : view::Facade(*context.bus), m(std::make_shared<BattleMediator>(std::move(context), canvas)) {
  RegisterMediator(m);
}

}  // namespace HotFix_View
