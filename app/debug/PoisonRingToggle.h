#pragma once
// A toggle bound both ways to GameData::g_bPoisonRingShow: every frame it
// shows the flag, a click flips it. The simulation does not read the flag
// (nor does the battle's digest), so the battle stays comparable.

#include <string>

#include "view/scene/Component.h"

namespace view {
class Button;
class Text;
}  // namespace view

namespace app {

class DebugPoisonRingToggle : public view::Component {
 public:
  view::Button* toggle = nullptr;  // made with the panel
  view::Text* text = nullptr;

  const std::string& Label() const { return m_shown; }

 protected:
  void OnStart() override;
  void OnUpdate(float seconds) override;

 private:
  void show();
  std::string m_shown;
};

}  // namespace app
