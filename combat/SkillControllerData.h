#pragma once
// The view settings of a skill: which skill view class shows it, its
// animation, its picture and where the picture appears. Presentation reads
// them; the simulation only carries them.

#include <string>
#include <string_view>

#include "battle/defs/JsonCells.h"

namespace HotFix_Common {

// Where the skill picture is shown: at the caster or at the start target.
enum class PosType : int { SELF = 0, TARGET = 1 };

class SkillControllerData {
 public:
  std::string ctrl;       // key "ctrl": suffix of the skill view class
  std::string animation;  // key "name"
  std::string skin;       // key "skin"
  float skin_delay = 0.0f;
  PosType pos = PosType::SELF;

  SkillControllerData() = default;
  // A JSON object (or its text); a missing key leaves its field empty or 0,
  // an empty text gives an empty record.
  SkillControllerData(const Json& cell, TableWhere where);
  explicit SkillControllerData(std::string_view text);

  std::string ToString() const;
};

}  // namespace HotFix_Common
