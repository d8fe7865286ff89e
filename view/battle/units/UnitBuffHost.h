#pragma once
// A unit view as its buff views' host: the buff controller on the unit's
// node reads the view's visual and bars through it, and a buff skin hides
// the visual (moving the hit point and the bars by the skin's offsets) or
// the whole unit through it. Everything goes through the unit's view
// controller, which does nothing once its nodes have gone.

#include <memory>

#include "view/battle/buff/BuffHost.h"

namespace HotFix_Common {
class BattleUnitObject;
}

namespace view::battle {

// The host for `unit`'s view; none when the unit has no view of this
// screen's kind (a headless controller).
std::shared_ptr<HotFix_Common::BuffHost> BuffHostOf(HotFix_Common::BattleUnitObject& unit);

}  // namespace view::battle
