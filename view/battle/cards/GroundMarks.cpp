/*
 * Approximates a ground ring with short flat quads, added to whatever the batch already holds.
 */
#include "view/battle/cards/GroundMarks.h"

#include <cmath>
#include <numbers>

namespace view::battle {

void AddGroundRing(QuadBatch& batch, Vec3 centre, float radius, float width, Color colour, int sortOrder,
                   int segments) {
  // Written as a negation so that a NaN radius is turned away too.
  if (!(radius > 0) || segments < 3) return;
  const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
  // Each segment a chord, a little longer so that neighbours meet.
  const float chord = 2 * radius * std::sin(step / 2) * 1.05f;
  for (int i = 0; i < segments; ++i) {
    // The middle of the segment, measured from the z axis towards x: with 48 segments 3.75
    // degrees, then 11.25.
    const float a = (static_cast<float>(i) + 0.5f) * step;
    batch.AddGround({centre.x + radius * std::sin(a), centre.y, centre.z + radius * std::cos(a)}, {width, chord},
                    a * 180.0f / std::numbers::pi_v<float> + 90.0f, colour, sortOrder);
  }
}

}  // namespace view::battle
