#pragma once
// The geometry and bookkeeping a computer hero's avoidance and attack states
// ask of their player: where to step out of an attacker's reach, where to
// flee from many attackers, whether the hero has lately lost too much, and
// which long-lived enemy unit is worth walking to.
//
// Fixed point only; the only randomness is the SRandom draws named below, in
// that order, so every client steps to the same point.

#include "battle/Common.h"

namespace HotFix_Common {

class BattleUnitObject;
class Player;

class AIAvoid {
 public:
  AIAvoid() = delete;

  // The enemy unit a computer hero always goes for first.
  static constexpr int kAttackFirstUnitId = 644;

  // A walkable point just outside attackDistance of the attacker, nearest to
  // the player's hero: eight points around the attacker at attackDistance +
  // the hero's width + a draw in [0, 1); a second ring (one more draw) when
  // none is walkable; then FixVector3::Infinity.
  static FixVector3 GetAvoidPoint(const Player& player, const BattleUnitObject& attacker, Fix64 attackDistance);
  // Flight towards the quarter around the hero with the fewest living enemy
  // units of avoid kind `avoid` (or kind 2, avoided always), treasure side
  // included: two draws in [1, 2), then 3, 2 and 1 times them; the first
  // walkable point, else FixVector3::Infinity.
  static FixVector3 GetAvoidPointFromMultiAttacker(const Player& player, int avoid);
  // While the hero still has at least a row's Limit percent of its hit
  // points, it has lost at least the row's Hurt within the damage window.
  static bool CheckHeroHurtInFrames2(const Player& player);
  static bool CheckHeroHurtInFrames3(const Player& player);
  // The enemy unit to attack: kAttackFirstUnitId when any lives (threshold:
  // both body widths), else the longest-lived unit of
  // GameData::g_listAILongestLimit (threshold: the hero's attack distance);
  // none when the hero is already within the threshold of it.
  static BattleUnitObject* GetUnitPositionLongestTime(const Player& player, Fix64& threshold);
};

}  // namespace HotFix_Common
