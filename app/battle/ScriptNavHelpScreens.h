#pragma once
// The guided battle's dialogue in the client: the script assembly's screen
// "NavHelpMediator", opened with its scene "NavHelpScene" for the first
// prompt. While it is registered on the bus, each next prompt reaches it
// with the notification "NavHelpMediator.NEXT_DIALOGUE", sent one frame
// after the prompt was shown by a shared routine (the screen reads the
// prompt from NavHelpUtils then). The screen reports a dismissal back
// through its host calls (NavHelp.Dismiss).

#include <string_view>

#include "maps/navhelp/NavHelpScreens.h"
#include "view/bus/NotificationBus.h"

namespace app {

class ScriptNavHelpScreens final : public HotFix_Common::NavHelpScreens {
 public:
  static constexpr std::string_view kMediator = "NavHelpMediator";
  static constexpr std::string_view kScene = "NavHelpScene";

  // The bus outlives the screens and the routines they start.
  explicit ScriptNavHelpScreens(view::NotificationBus& bus) : m_bus(&bus) {}

  bool DialogueOpen() const override;
  void SendNextDialogueNextFrame() override;
  // Asked once: until the screen has registered its mediator, a second
  // prompt waits for it (the screen reads the prompt as it starts).
  void LoadDialogueScene() override;

 private:
  view::NotificationBus* m_bus;
  bool m_sceneAsked = false;
};

}  // namespace app
