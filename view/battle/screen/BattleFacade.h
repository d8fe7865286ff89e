#pragma once
// The battle scene's facade: makes and registers the battle mediator on the
// battle canvas. The scene's stub calls OnUpdate every rendered frame and
// OnRemove when the scene goes (after setting the time scale back to 1).

#include <memory>

#include "view/battle/screen/BattleMediator.h"
#include "view/bus/Facade.h"

namespace HotFix_View {

class BattleFacade : public view::Facade {
 public:
  BattleFacade(BattleScreenContext context, view::NodeHandle canvas);

  void OnStart() override {}
  void OnUpdate() override {
    if (m) m->update();
  }
  void OnRemove() override { RemoveMediator(BattleMediator::NAME); }

  std::shared_ptr<BattleMediator> m;
};

}  // namespace HotFix_View
