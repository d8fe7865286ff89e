#pragma once
// The battle scene's stub: on creation it makes the battle screen's facade
// with its scene object as canvas; every frame, once the facade has its
// battle mediator, it steps the mediator's state machine; when the scene
// goes it sets the engine's time scale back to 1 (the battle may have
// paused or slowed it) and tells the facade. A failure of the battle
// screen's step is logged (the first of a streak) and the next frame tries
// again: it never leaves the frame loop.

#include <memory>

#include "app/script/host/FailureStreak.h"
#include "app/script/stubs/StubPorts.h"
#include "view/scene/Component.h"

namespace app {

class BattleUI final : public view::Component {
 public:
  explicit BattleUI(StubPorts ports);

  void Create();
  const BattleScreen* Facade() const { return facade.get(); }

 protected:
  void OnUpdate(float) override;
  void OnDestroy() override;

 private:
  StubPorts m_ports;
  std::unique_ptr<BattleScreen> facade;
  FailureStreak m_updateFailures;
};

// The battle test scene's stub: makes the unit test facade with its scene
// object and keeps nothing.
class UnitTestUI final : public view::Component {
 public:
  explicit UnitTestUI(StubPorts ports) : m_ports(std::move(ports)) {}
  void Create();

 private:
  StubPorts m_ports;
};

}  // namespace app
