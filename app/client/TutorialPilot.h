#pragma once
// The guided battle played as a person plays it, for the client's autoplay:
// before each rendered frame it answers what the tutorial asks
// (NavHelpAutoplay's wish) with pointer events on the screen's own
// controls. A prompt is clicked away on the dialogue once the dialogue is
// on top; the hero is steered by holding the on-screen stick and pulling it
// towards the target; a card is dragged from its slot of the card bar to
// the ground point's place on the screen (the battle camera's view of it).
//
// One gesture at a time: the stick is let go before a card is dragged or a
// prompt clicked, so the events are those of a single mouse.

#include <cstdint>
#include <optional>
#include <vector>

#include "app/client/CardDrag.h"
#include "app/client/StickHand.h"
#include "maps/navhelp/NavHelpAutoplay.h"
#include "view/core/Math.h"
#include "view/platform/InputEvent.h"
#include "view/platform/Platform.h"
#include "view/scene/Scene.h"

namespace app {

class TutorialPilot {
 public:
  // The events to hand to the platform before the next frame.
  std::vector<view::InputEvent> Before(const view::Scene& scene, view::WindowSize window);

  // The open prompt is on the screen and not clicked yet.
  bool PromptOnTop(const view::Scene& scene, view::WindowSize window) const;
  // Prompts clicked away so far.
  int PromptsClicked() const { return m_promptsClicked; }
  // Cards dragged onto the battlefield so far.
  int CardsDragged() const { return m_cardsDragged; }

 private:
  // Starts a drag of the card's slot to the ground point (x, z); false
  // when the slot or the point is not on screen.
  bool drag(const view::Scene& scene, view::WindowSize window, const HotFix_Common::NavHelpWish& wish);

  HotFix_Common::NavHelpAutoplay m_autoplay;
  StickHand m_stick;
  CardDrag m_drag;
  std::uint64_t m_clicked = 0;  // the prompt clicked last
  int m_promptFrames = 0;       // frames the dialogue has shown the open prompt
  int m_promptsClicked = 0;
  int m_cardsDragged = 0;
};

}  // namespace app
