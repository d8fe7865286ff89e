#pragma once
// The person's seat of a battle played as a person plays it, for the
// client's autoplay: every couple of seconds, when the energy allows, it
// drags a card from the card bar onto the ground in front of the hero
// (towards the other side) with pointer events, taking the cards in turn;
// after each drag it walks the hero on with the on-screen stick for a
// while, then lets it stand.
// A card is paid for when its slot can be dragged; a drag the battle
// refuses (the ground out of reach) is a drag a person could have made too.

#include <vector>

#include "app/client/CardDrag.h"
#include "app/client/StickHand.h"
#include "view/platform/InputEvent.h"
#include "view/platform/Platform.h"
#include "view/scene/Scene.h"

namespace app {

class BattlePilot {
 public:
  // Rendered frames from a drag to the next (two seconds at 60 a second),
  // and after a try that found nothing to drag.
  static constexpr int kDragEvery = 120;
  static constexpr int kRetryAfter = 15;
  // How far in front of the hero a card goes, in world units (within the
  // place radius of every sample battle).
  static constexpr float kAhead = 2;
  // Of the frames between drags, the last ones the hero stands.
  static constexpr int kStandFrames = 55;

  // The events to hand to the platform before the next frame.
  std::vector<view::InputEvent> Before(const view::Scene& scene, view::WindowSize window);
  // The battle is over: a drag under way ends, the stick is let go (none
  // when the hand is free), so that the next click is a single mouse's.
  std::vector<view::InputEvent> LetGo();
  // Drags started so far.
  int CardsDragged() const { return m_cardsDragged; }

 private:
  CardDrag m_drag;
  StickHand m_stick;
  int m_wait = 0;
  int m_nextSlot = 0;  // where the turn of the card bar starts next
  int m_cardsDragged = 0;
};

}  // namespace app
