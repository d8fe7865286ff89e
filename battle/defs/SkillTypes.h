#pragma once
// Enumerations of a skill row. Values are the tables'.

namespace HotFix_Common {

// When a skill fires.
enum class SkillTriggerType : int {
  None = 0,
  OnEnter = 1,
  InBattle = 2,
  OnDie = 3,
  OnCreate = 4,
  OnStartAttack = 5,
  Always = 6,
};

// Whether a cooldown starts after a delay or at once.
enum class CDType : int { Delay = 0, Immediately = 1 };

// Interruption kinds; a skill's break mask holds them as bits.
enum class BreakType : int { Disable = 0, Move = 1, BlockOut = 2, BeatBack = 3 };

// What an interruption does to the cooldown.
enum class BreakCD : int { Default = 0, Reset = 1, Stop = 2 };

}  // namespace HotFix_Common
