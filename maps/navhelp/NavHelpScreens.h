#pragma once
// The dialogue screen the guided battle's prompts go to, as the prompt
// service sees it. A windowed client answers with its dialogue screen; the
// headless answer dismisses every prompt at once, so the script runs on by
// itself (the battle runner, tests).

#include <functional>
#include <string>

namespace HotFix_Common {

class NavHelpBuilder;

class NavHelpScreens {
 public:
  virtual ~NavHelpScreens() = default;
  // The dialogue screen ("NavHelpMediator") is open.
  virtual bool DialogueOpen() const = 0;
  // One frame from now: the notification "NavHelpMediator.NEXT_DIALOGUE".
  virtual void SendNextDialogueNextFrame() = 0;
  // Opens the dialogue's scene ("NavHelpScene"), which reads the prompt when
  // it starts.
  virtual void LoadDialogueScene() = 0;
};

// No screen: each prompt is dismissed as soon as it is shown. `seen` (if
// set) hears every prompt first.
class HeadlessNavHelpScreens final : public NavHelpScreens {
 public:
  std::function<void(const NavHelpBuilder&)> seen;

  bool DialogueOpen() const override { return false; }
  void SendNextDialogueNextFrame() override { dismiss(); }
  void LoadDialogueScene() override { dismiss(); }

 private:
  void dismiss();
};

}  // namespace HotFix_Common
