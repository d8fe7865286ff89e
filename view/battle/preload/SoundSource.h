#pragma once
// A sound an object of the battle plays (an effect's crackle, a unit's
// voice): the clip and whether it is muted. The effect and unit views play
// it through the platform's sound; a parked object keeps its sources muted.

#include <string>

#include "view/scene/Component.h"

namespace view::battle {

class SoundSource : public view::Component {
 public:
  std::string clip;
  bool loop = false;
  bool mute = false;
  float volume = 1;
};

}  // namespace view::battle
