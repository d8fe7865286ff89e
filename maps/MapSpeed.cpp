/*
 * Selects the bundle and positions path; all other behaviour is inherited from MapObject.
 */
#include "maps/MapSpeed.h"

#include "battle/ports/BattleServices.h"

namespace HotFix_Common {

MapSpeed::MapSpeed(const MapInfo& mapInfo) : MapObject(mapInfo) {
  m_strAbName = BattleServices::Current().assets->BundleName(AssetBundle::BattleMapAdv);
  m_strPositionPath = "Positions5";
}

}  // namespace HotFix_Common
