#pragma once
// Which players the computer-player panels show. While a panel has none and
// the battle has more than one side, the sides are walked in order (the
// treasure side skipped): the computer is the first player of the first side
// whose first player is a computer, the human the first player of the first
// side whose first player is not. Before the sides exist nothing is found
// and the panels show nothing.
//
// A player once found is kept, and checked against the sides every frame:
// a new battle (its players are new objects) is looked up anew.

namespace HotFix_Common {
class Player;
class PlayerAI;
}  // namespace HotFix_Common

namespace app {

class DebugLookup {
 public:
  // Looks again when a kept player has left the battle; true once a
  // computer is known.
  bool Find();
  HotFix_Common::PlayerAI* Computer() const { return m_computer; }
  // None in a battle without a human side.
  HotFix_Common::Player* Human() const { return m_human; }

  // The battle has its sides: more than one.
  static bool TroopsExist();

 private:
  static bool InBattle(const HotFix_Common::Player* player);
  HotFix_Common::PlayerAI* m_computer = nullptr;
  HotFix_Common::Player* m_human = nullptr;
};

}  // namespace app
