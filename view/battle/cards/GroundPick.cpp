#include "view/battle/cards/GroundPick.h"

#include <cmath>

namespace view::battle {
namespace {

// High above anything a level holds: the downward tests start here.
constexpr float kTop = 1000;
// March step along the ray; the last step is then halved down to a sliver.
constexpr float kStep = 0.25f;
constexpr int kBisections = 24;

std::optional<float> GroundBelow(const HotFix_Common::Scene& sim, Vec3 p) {
  const auto hit =
      sim.RaycastDown({p.x, kTop, p.z}, 2 * kTop, HotFix_Common::LayerMask(HotFix_Common::kGroundLayer));
  if (!hit) return std::nullopt;
  return hit->point.y;
}

Vec3 At(const Ray& ray, float t) { return ray.origin + ray.direction * t; }

// The ray is at or below the ground at t.
bool Under(const HotFix_Common::Scene& sim, const Ray& ray, float t) {
  const Vec3 p = At(ray, t);
  const auto ground = GroundBelow(sim, p);
  return ground && p.y <= *ground;
}

}  // namespace

std::optional<Vec3> PickGround(const Ray& ray, const HotFix_Common::Scene& sim, float maxDistance) {
  if (!std::isfinite(ray.origin.x) || !std::isfinite(ray.direction.y)) return std::nullopt;
  float before = 0;
  for (float t = kStep; t <= maxDistance; t += kStep) {
    if (!Under(sim, ray, t)) {
      before = t;
      continue;
    }
    float after = t;
    for (int i = 0; i < kBisections; ++i) {
      const float mid = (before + after) / 2;
      (Under(sim, ray, mid) ? after : before) = mid;
    }
    const Vec3 near = At(ray, after);
    const auto ground = GroundBelow(sim, near);
    if (!ground) return std::nullopt;
    // On the plane of the ground found there, so a flat ground's point is
    // the ray's exact crossing rather than the search's last sliver (not
    // where the ray came in through a raised block's side).
    if (std::abs(ray.direction.y) > 1e-6f) {
      const float exact = (*ground - ray.origin.y) / ray.direction.y;
      if (exact > 0 && std::abs(exact - after) < kStep) {
        const Vec3 p = At(ray, exact);
        return Vec3{p.x, *ground, p.z};
      }
    }
    return Vec3{near.x, *ground, near.z};
  }
  return std::nullopt;
}

}  // namespace view::battle
