#pragma once
// Units occupy room on the ground, and range rules measure from a unit's edge
// rather than its centre. These are the two pieces every such measure is built
// from, and the edge distance built from them.

#include "battle/CardType.h"
#include "battle/Common.h"

namespace HotFix_Common {

class UnitWidthUtils {
 public:
  // (distance, bearing) of point seen from origin on the ground plane (x, z):
  // the bearing in degrees, 0 up to 360, from +x towards +z.
  static FixVector2 PolarCoordinate(const FixVector3& origin, const FixVector3& point);
  // A unit counts as wide seen along x and as narrow seen along z; buildings
  // and arsenal towers are not shrunk. About 0.3 up to 1.
  static Fix64 WidthScale(const FixVector2& p, CardType cardType);
  // The polar distance less the other unit's width times its width scale, in
  // the order all clients use: P.x - (width × WidthScale(P, type)).
  static Fix64 EdgeDistance(const FixVector3& origin, const FixVector3& target, Fix64 targetWidth,
                            CardType targetType);
  // True only where EdgeDistance(origin, target, targetWidth, any type) >
  // limit surely holds and computing it could raise no error, found without
  // a root: the width scale lies between 0 and 1, so the edge distance is
  // at least the polar distance less the width. False says nothing.
  static bool EdgeDistanceSurelyAbove(const FixVector3& origin, const FixVector3& target, Fix64 targetWidth,
                                      Fix64 limit) noexcept;
};

}  // namespace HotFix_Common
