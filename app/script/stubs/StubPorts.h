#pragma once
// What the scene stubs need around them: the process's script domain, the
// music, the battle screen, the unit test facade and the engine's time
// scale. The client backs them with the start component's domain, its audio
// manager, the battle presentation and its stage; tests back them with their
// own.

#include <functional>
#include <memory>
#include <string_view>

#include "app/script/host/IScriptHost.h"
#include "view/scene/NodeHandle.h"

namespace view {
class Scene;
}

namespace app {

// The battle screen's facade as the battle scene's stub hosts it: made with
// the scene's canvas, its mediator's state machine stepped every frame,
// told when the scene goes.
class BattleScreen {
 public:
  virtual ~BattleScreen() = default;
  // The facade has made its battle mediator.
  virtual bool HasMediator() const = 0;
  virtual void UpdateMediator() = 0;
  virtual void OnRemove() = 0;
};

class BattleScreenFactory {
 public:
  virtual ~BattleScreenFactory() = default;
  virtual std::unique_ptr<BattleScreen> CreateBattleFacade(view::Scene& scene, view::NodeHandle canvas) = 0;
};

struct StubPorts {
  // The process's one script domain; none before start-up made it (the
  // default asks the start component's process state).
  std::function<std::shared_ptr<IScriptHost>()> domain;
  // Plays a music file, looped, on the music channel; none: silent.
  std::function<void(std::string_view music)> playMusic;
  std::shared_ptr<BattleScreenFactory> battleScreens;
  // The engine's time scale (the battle may pause or slow it).
  std::function<void(float)> setTimeScale;
  // Makes the battle test scene's unit test facade on the node.
  std::function<void(view::Scene&, view::NodeHandle)> makeUnitTestFacade;

  // The start component's domain; nothing else.
  static StubPorts Defaults();
};

}  // namespace app
