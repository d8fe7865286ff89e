#pragma once
// A sound cue of a skill: a name and the time into the cast at which it plays.

#include <string>
#include <string_view>

#include "battle/defs/JsonCells.h"

namespace HotFix_Common {

class SkillAudio {
 public:
  float m_fAtTime = 0.0f;  // seconds (presentation only)
  std::string m_strAudio;

  SkillAudio() = default;
  // [frame, name]: the frame counts at 30 frames a second.
  SkillAudio(const Json& cell, TableWhere where);
  explicit SkillAudio(std::string_view text);
};

}  // namespace HotFix_Common
