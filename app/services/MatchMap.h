#pragma once
// The match's map description as the screens hand it over before the battle
// scene opens: which map, its skin, its catalogue and schedules. The battle
// screen takes it with the frame exchange's set-up; none means the plain map
// of the set-up's map number. Main thread.

#include <optional>

#include "maps/MapInfo.h"

namespace app {

class MatchMap {
 public:
  static void Set(std::optional<HotFix_Common::MapInfo> info);
  static const std::optional<HotFix_Common::MapInfo>& Current();
};

}  // namespace app
