/*
 * Respawn places for two against two, spread by a counter per base; hero deaths and the result are
 * handed to Map3V3Treasure.
 */
#include "maps/Map2V2.h"

#include <algorithm>

#include "maps/Map3V3Treasure.h"

namespace HotFix_Common {

void Map2V2::OnBattleInit() {
  MapObject::OnBattleInit();
  m_listBaseCount.assign(m_listBases.size(), 0);
}

FixVector3 Map2V2::GetHeroRespawnPosition(int baseId, int /*troopId*/, int /*index*/) {
  if (baseId <= 0 || m_listBaseCount.empty()) return getRandomPosition();
  // Base ids count from 1. With two bases, id 5 uses base 2, whose third respawn stands at x + 2.
  const int b = std::min(baseId, static_cast<int>(m_listBaseCount.size()));
  int& count = m_listBaseCount[static_cast<std::size_t>(b - 1)];
  const FixVector3 position = getBasePosition(b) + FixVector3(Fix64(count), Fix64::Zero, Fix64::Zero);
  ++count;
  return position;
}

MapObject::Scores Map2V2::GetResult(int /*value*/) { return Map3V3Treasure::DeadHeroResult(); }

void Map2V2::OnHeroDie(UnitHero* hero) { Map3V3Treasure::HeroDeath(*this, hero); }

}  // namespace HotFix_Common
