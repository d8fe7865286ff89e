#pragma once
// A knock-back in progress on a unit: the direction it is pushed in and a
// speed that the unit halves every frame until it is spent.

#include "battle/Common.h"

namespace HotFix_Common {

class BeatBackData {
 public:
  BeatBackData(FixVector3 direction, Fix64 speed) : m_direction(direction), m_speed(speed) {}

  const FixVector3& direction() const { return m_direction; }
  Fix64 speed() const { return m_speed; }
  void setSpeed(Fix64 speed) { m_speed = speed; }

  FixVector3 m_direction;
  Fix64 m_speed;
};

}  // namespace HotFix_Common
