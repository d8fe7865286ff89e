// The map's answers to the players. The game modes override the virtual ones.

#include "maps/MapObject.h"

#include "pathfinding/PathRequestManager.h"

namespace HotFix_Common {

FixVector3 MapObject::GetHeroRespawnPosition(int baseId, int /*troopId*/, int /*index*/) {
  if (baseId > 0) return getBasePosition(baseId);
  return PathRequestManager::GetRandomPosition();
}

FixVector3 MapObject::getBasePosition(int baseId) const {
  if (baseId < 1 || static_cast<std::size_t>(baseId) > m_listBases.size()) return FixVector3::Zero;
  return m_listBases[static_cast<std::size_t>(baseId - 1)];
}

}  // namespace HotFix_Common
