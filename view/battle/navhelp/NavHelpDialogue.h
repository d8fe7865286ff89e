#pragma once
// The guided battle's dialogue on the battle screen: the guide's line in a
// box at the bottom, or a bubble at the prompt's sprite position, over a
// dim mask. A touch anywhere dismisses a prompt that is dismissed by touch;
// the player's dismissal counts once per rendered frame (NavHelpUtils).
//
// This is the screen's own form of the script assembly's dialogue
// ("NavHelpMediator"): once made, the dialogue counts as open, so the next
// prompt comes one frame later, as the notification "NEXT_DIALOGUE" would
// bring it.

#include <string>

#include "maps/navhelp/NavHelpScreens.h"
#include "view/assets/Assets.h"
#include "view/scene/Component.h"
#include "view/scene/Scene.h"

namespace view::battle {

class NavHelpDialogueView : public view::Component {
 public:
  // Shows the prompt the service holds (or hides the box when none is open).
  void Refresh();
  // The next prompt in one frame.
  void RefreshNextFrame() { m_refreshIn = 1; }
  const std::string& ShownText() const { return m_shown; }
  bool Showing() const { return m_showing; }

 protected:
  void OnStart() override;
  void OnUpdate(float seconds) override;

 private:
  void onTouch();
  int m_refreshIn = -1;
  std::string m_shown;
  bool m_showing = false;
};

class NavHelpDialogue final : public HotFix_Common::NavHelpScreens {
 public:
  NavHelpDialogue(Scene& scene, Assets& assets) : m_scene(&scene), m_assets(&assets) {}
  ~NavHelpDialogue() override;

  bool DialogueOpen() const override;
  void SendNextDialogueNextFrame() override;
  void LoadDialogueScene() override;

  NodeHandle Root() const { return m_root; }
  NavHelpDialogueView* View() const;

 private:
  Scene* m_scene;
  Assets* m_assets;
  NodeHandle m_root;
};

}  // namespace view::battle
