#pragma once
// The battle scene as a scene of the view: the battle canvas from the
// battle UI bundle and, on a node of its own, the component that hosts the
// battle facade as the scene's stub does: it makes the facade on the
// canvas, calls its OnUpdate every rendered frame, and when its node goes
// sets the engine's time scale back to 1 and calls the facade's OnRemove.

#include <memory>

#include "view/battle/screen/BattleFacade.h"
#include "view/scene/Component.h"

namespace HotFix_View {

class BattleScreenHost : public view::Component {
 public:
  BattleScreenHost(BattleScreenContext context, view::NodeHandle canvas)
      : facade(std::make_unique<BattleFacade>(std::move(context), canvas)) {}

  BattleMediator& Mediator() const { return *facade->m; }
  // Removes the facade now (the scene is being left); the node may stay.
  void Remove();

  std::unique_ptr<BattleFacade> facade;

 protected:
  void OnUpdate(float seconds) override;
  void OnDestroy() override { Remove(); }

 private:
  bool m_removed = false;
};

// Instantiates the battle canvas and the host below a new root
// "BattleScene"; none (one line logged) when the canvas cannot be loaded.
BattleScreenHost* OpenBattleScreen(BattleScreenContext context);

}  // namespace HotFix_View
