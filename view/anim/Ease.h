#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1).

#include <cstdint>

namespace view {

enum class Ease : std::uint8_t { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutQuint };

float Evaluate(Ease ease, float t);

}  // namespace view
