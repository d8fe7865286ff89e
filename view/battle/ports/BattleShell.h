#pragma once
// What the battle screen asks of the application shell: scene changes, the
// win canvas, the confirmation dialog, a modal script canvas, a stored
// preference, and backing out of a battle that cannot start. The shell
// implements it and the program installs it; the screen never reaches the
// shell another way. Every call comes on the main thread.

#include <functional>
#include <string>

namespace view::battle {

class BattleShell {
 public:
  virtual ~BattleShell() = default;
  // Loads a scene by name, in place of the current one or added to it.
  virtual void LoadScene(const std::string& name, bool additive) = 0;
  // Instantiates a canvas of the battle UI bundle by name over the battle
  // ("BattleWinSceneCanvas").
  virtual void ShowCanvas(const std::string& name) = 0;
  // A question with OK and Cancel: exactly one of the two runs, later, on
  // the main thread.
  virtual void Confirm(const std::string& text, std::function<void()> ok, std::function<void()> cancel) = 0;
  // A modal canvas run by a script mediator.
  virtual void OpenModal(const std::string& canvas, const std::string& mediator) = 0;
  virtual void SetPreference(const std::string& key, const std::string& value) = 0;
  // The battle cannot go on (refused at set-up, a level that does not
  // load): the reason in one line; the shell leaves the battle scene.
  virtual void LeaveBattle(const std::string& reason) = 0;
};

}  // namespace view::battle
