/*
 * Shapes animation progress: the input is clamped to 0..1, and the Out curves work on u, the
 * distance left.
 */
#include "view/anim/Ease.h"

#include <algorithm>

namespace view {

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1 - t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - u * u;
    // The halves meet: at t = 0.5 both formulas give 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::OutCubic: return 1 - u * u * u;
    case Ease::OutQuint: return 1 - u * u * u * u * u;
  }
  return t;
}

}  // namespace view
