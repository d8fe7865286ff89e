#pragma once
// A player for the guided battle without a person: before each rendered
// frame it works the local seat's controls as the tutorial asks (the
// joystick towards the current target, the tower card onto the summoning
// tower, cards around the hero, then into the fight). The battle runner
// plays the tutorial with it; prompts are dismissed by the headless dialogue.
//
// It acts only through the controls a person has (the joystick's value, the
// card drop the card bar makes), so the battle it plays is one a person
// could play. What it would do (Want) is offered apart from doing it, so a
// driver of the real input (the client's autoplay) can work the on-screen
// stick and drag the cards itself.

namespace HotFix_Common {

class CardData;
class MapNavHelp;
class PlayerLocal;

// What the tutorial asks of the local seat in this frame.
struct NavHelpWish {
  // Whether the joystick is set this frame, and to which direction (world
  // x and z; zero: stand).
  bool steer = false;
  float moveX = 0, moveZ = 0;
  // A card to place at the ground point (x, z), or none.
  CardData* card = nullptr;
  float placeX = 0, placeZ = 0;
  // The card goes around the hero (step 13): a placed one counts.
  bool aroundHero = false;
};

class NavHelpAutoplay {
 public:
  // Before each rendered frame: Want, done through the player's controls.
  void Update();

  // Nothing while the battle is paused, before the tutorial map or without
  // a local player.
  NavHelpWish Want() const;
  // A card of a wish `aroundHero` was placed: the next goes elsewhere.
  void NotePlacedAroundHero() { ++m_placed; }

 private:
  int m_placed = 0;  // cards dropped around the hero so far
};

}  // namespace HotFix_Common
