#pragma once
// One row of the computer players' flee rule, from "game_battle_config":
// while the hero still has at least Limit percent of its hit points, it flees
// once it has lost Hurt within the damage window.

#include "battle/Common.h"

namespace HotFix_Common {

struct AIHeroHurt {
  Fix64 Limit;
  Fix64 Hurt;
};

}  // namespace HotFix_Common
