#include "battle/UnitWidthUtils.h"

namespace HotFix_Common {

FixVector2 UnitWidthUtils::PolarCoordinate(const FixVector3& origin, const FixVector3& point) {
  const Fix64 dx = point.x - origin.x;
  const Fix64 dz = point.z - origin.z;
  const Fix64 distance = Fix64::Sqrt(dx * dx + dz * dz);
  // 180 / PI as a Fix64 quotient (raw 234682), not the exact constant.
  const Fix64 k = Fix64(180) / Fix64::PI;
  Fix64 bearing = k * Fix64::Atan2(dz, dx);
  if (bearing < 0) bearing = bearing + 360;
  return {distance, bearing};
}

Fix64 UnitWidthUtils::WidthScale(const FixVector2& p, CardType cardType) {
  if (cardType == CardType::ArsenalTower || cardType == CardType::Building) return Fix64::One;
  const Fix64 b = p.y;
  Fix64 folded;
  if (b < 90)
    folded = b;
  else if (b < 180)
    folded = 180 - b;
  else if (b < 270)
    folded = b - 180;
  else
    folded = 360 - b;
  // A float operand on purpose: 0.008f converts to raw 32.
  return Fix64::One - folded * 0.008f;
}

Fix64 UnitWidthUtils::EdgeDistance(const FixVector3& origin, const FixVector3& target, Fix64 targetWidth,
                                   CardType targetType) {
  const FixVector2 p = PolarCoordinate(origin, target);
  return p.x - targetWidth * WidthScale(p, targetType);
}

bool UnitWidthUtils::EdgeDistanceSurelyAbove(const FixVector3& origin, const FixVector3& target, Fix64 targetWidth,
                                             Fix64 limit) noexcept {
  // Within 128 units along both axes no step of the polar form can fail:
  // the bearing's ratio, its square and every root stay far from wrapping.
  constexpr std::int64_t kSafe = std::int64_t{1} << 19;
  constexpr std::int64_t kLargeLimit = std::int64_t{1} << 40;
  const Fix64 dx = target.x - origin.x;
  const Fix64 dz = target.z - origin.z;
  if (Fix64::Abs(dx).m_rawValue >= kSafe || Fix64::Abs(dz).m_rawValue >= kSafe) return false;
  if (limit.m_rawValue >= kLargeLimit || Fix64::Abs(targetWidth).m_rawValue >= kLargeLimit) return false;
  const Fix64 bound = limit + Fix64::Max(targetWidth, Fix64::Zero);
  return Fix64::SqrtAbove(dx * dx + dz * dz, bound);
}

}  // namespace HotFix_Common
