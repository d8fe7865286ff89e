/*
 * Removes a killed object's scene object and keeps the logic position as the last position.
 */
#include "battle/BaseObject.h"

namespace HotFix_Common {

void BaseObject::checkEvent() {
  if (m_bKilled) destroySceneObject();
}

void BaseObject::killSelf() {
  m_bKilled = true;
  destroySceneObject();
}

void BaseObject::recordLastPos() { m_fixv3LastPosition = m_fixv3LogicPosition; }

}  // namespace HotFix_Common
