#pragma once
// A player for the guided battle without a person: before each rendered
// frame it works the local seat's controls as the tutorial asks (the
// joystick towards the current target, the tower card onto the summoning
// tower, cards around the hero, then into the fight). The battle runner
// plays the tutorial with it; prompts are dismissed by the headless dialogue.
//
// It acts only through the controls a person has (the joystick's value, the
// card drop the card bar makes), so the battle it plays is one a person
// could play.

namespace HotFix_Common {

class MapNavHelp;
class PlayerLocal;

class NavHelpAutoplay {
 public:
  // Before each rendered frame.
  void Update();

 private:
  // Steers towards (x, z); true once within `reach`.
  bool steer(PlayerLocal& player, float x, float z, float reach);
  void placeOnTower(PlayerLocal& player, MapNavHelp& map);
  void placeAroundHero(PlayerLocal& player, MapNavHelp& map);
  void fight(PlayerLocal& player);
  int m_placed = 0;  // cards dropped around the hero so far
};

}  // namespace HotFix_Common
