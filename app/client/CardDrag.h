#pragma once
// A card dragged by hand from its slot of the card bar to a ground point,
// for the client's pilots: one pointer event a frame (press, lift, half way,
// over the point, release), as a hand moves, then a rest while the battle
// takes the card. The ground point's place on the screen is the battle
// camera's view of it.

#include <deque>
#include <vector>

#include "view/core/Math.h"
#include "view/platform/InputEvent.h"
#include "view/platform/Platform.h"
#include "view/scene/Scene.h"

namespace HotFix_Common {
class CardData;
class PlayerLocal;
}  // namespace HotFix_Common

namespace app {

// The battle's local seat, when it is a person's player (none outside a
// battle or when a computer plays it).
HotFix_Common::PlayerLocal* LocalSeat();

class CardDrag {
 public:
  // A drag's frames, and the frames after it before the next gesture (the
  // battle takes the card).
  static constexpr int kFrames = 5;
  static constexpr int kRestFrames = 20;

  // Starts dragging `card` to the ground point (x, z); false when its slot
  // cannot be dragged (not in the bar, not paid for) or the slot or the
  // point is not on screen.
  bool Start(const view::Scene& scene, view::WindowSize window, const HotFix_Common::PlayerLocal& player,
             const HotFix_Common::CardData& card, float x, float z);
  // A drag or its rest is under way: its frames come before anything else.
  bool Busy() const { return !m_frames.empty() || m_rest > 0; }
  // The events of the next frame of the drag (none while it rests).
  std::vector<view::InputEvent> Next();

 private:
  std::deque<std::vector<view::InputEvent>> m_frames;
  int m_rest = 0;
};

}  // namespace app
