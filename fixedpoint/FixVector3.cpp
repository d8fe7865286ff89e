/*
 * Plane geometry and normalisation for the battle's vectors, worked out in Fix64 arithmetic. The
 * line and circle methods read only x and z, so height has no effect on them. Each method tests
 * for a zero length or unreachable circles before it divides, and answers with a plain fallback
 * value instead.
 */
#include "fixedpoint/FixVector3.h"

namespace LockStep {

FixVector3 FixVector3::GetNormalized() const {
  const Fix64 squared = SqrMagnitude(*this);
  if (squared == Fix64::Zero) return *this;
  const Fix64 inverse = 1 / Fix64::Sqrt(squared);
  return {x * inverse, y * inverse, z * inverse};
}

Fix64 FixVector3::distancePoint2Line(const FixVector3& point, const FixVector3& p1, const FixVector3& p2) {
  const Fix64 length = Fix64::Sqrt((p2.z - p1.z) * (p2.z - p1.z) + (p1.x - p2.x) * (p1.x - p2.x));
  if (length == Fix64::Zero) return Fix64::Zero;
  // This is the line equation through p1 and p2, evaluated at point. For p1 (0,0,0), p2 (4,0,0)
  // and point (1,0,3), n is -12 and length 4, so the distance is 3.
  const Fix64 n = (p2.z - p1.z) * point.x + (p1.x - p2.x) * point.z + (p2.x - p1.x) * p1.z + (p1.z - p2.z) * p1.x;
  return Fix64::Abs(n) / length;
}

FixVector3 FixVector3::MoveBackwards(const FixVector3& current, const FixVector3& target, Fix64 distance) {
  const FixVector3 away = current - target;
  const Fix64 length = Magnitude(away);
  if (length == Fix64::Zero) return current;
  return current + (away / length) * distance;
}

std::optional<std::pair<FixVector3, FixVector3>> FixVector3::CrossPointOf2Circles(const FixVector3& c1, Fix64 r1,
                                                                                  const FixVector3& c2, Fix64 r2) {
  const Fix64 dx = c2.x - c1.x;
  const Fix64 dz = c2.z - c1.z;
  const Fix64 d2 = dx * dx + dz * dz;
  const Fix64 d = Fix64::Sqrt(d2);
  // Circles too far apart or one inside the other have no crossing. Equality passes, so touching
  // circles give a pair.
  if (d > r1 + r2 || d < Fix64::Abs(r1 - r2)) return std::nullopt;
  const Fix64 a = Fix64::Atan2(dz, dx);
  // The law of cosines gives the angle at c1 between the centre line and a crossing. With both
  // radii 5 and c2 6 along x, the cosine is 36 / 60 = 0.6, so the points lie at x = 3, z = 4 and z
  // = -4.
  const Fix64 b = Fix64::Acos(((r1 * r1 - r2 * r2) + d2) / ((2 * r1) * d));
  // The text of Cos(A - B), Sin(A - B) went to the information log here, which
  // writes nothing; neither can fail, so nothing is lost by not forming it.
  return std::pair{FixVector3(c1.x + r1 * Fix64::Cos(a + b), Fix64::Zero, c1.z + r1 * Fix64::Sin(a + b)),
                   FixVector3(c1.x + r1 * Fix64::Cos(a - b), Fix64::Zero, c1.z + r1 * Fix64::Sin(a - b))};
}

std::string FixVector3::ToString() const {
  return "x:" + x.ToString() + " y:" + y.ToString() + " z:" + z.ToString();
}

}  // namespace LockStep
