#pragma once
// The enumerations of a skill target rule. Values are the tables'; a rule may
// hold a value without a name (a shape outside 1 to 4 filters nothing).

namespace HotFix_Common {

// Skill: an ordinary hit; Buff: the hit leaves a timed buff; Halo: an aura
// around the caster.
enum class SkillTargetCatalog : int { None = 0, Skill = 1, Buff = 2, Halo = 3 };

enum class TargetType : int { All = 0, Friend = 1, Enemy = 2, Self = 3 };

enum class TargetPosType : int { None = 0, Single = 1, Line = 2, Fan = 3, Circle = 4 };

// Bits of a rule's hurt type, copied into every hurt record of the rule.
struct HurtType {
  static constexpr int Magic = 1;
  static constexpr int Far = 2;
  static constexpr int Near = 4;
  static constexpr int Building = 8;
};

}  // namespace HotFix_Common
