#pragma once
// Where a screen point meets the battlefield's ground: the ray from the
// battle camera through the point, against the simulation's ground geometry
// (the ground layer only, as the simulation's own height tests see it). The
// ray's length is not limited by the camera's far plane.

#include <optional>

#include "battle/scene/Scene.h"
#include "view/scene/Camera.h"

namespace view::battle {

// The first point where the ray passes below the ground's top; none when it
// never does within `maxDistance` (a ray over the sky, over a hole, or
// away from the level).
std::optional<Vec3> PickGround(const Ray& ray, const HotFix_Common::Scene& sim, float maxDistance = 400);

}  // namespace view::battle
