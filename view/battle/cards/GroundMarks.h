#pragma once
// Rings lying on the ground, as short segments in a quad batch: the reach
// decal, the place zone and the marks of a preview's would-be targets.

#include "view/battle/world/QuadBatch.h"

namespace view::battle {

void AddGroundRing(QuadBatch& batch, Vec3 centre, float radius, float width, Color colour, int sortOrder,
                   int segments = 48);

}  // namespace view::battle
