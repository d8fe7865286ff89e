/*
 * Steps the running halos and drops those that have ended. Erasing waits for a second pass, so
 * that dropping an ended halo does not shift the indexes of the first.
 */
#include "combat/HaloManager.h"

#include <algorithm>

#include "battle/StateDigestVisitor.h"
#include "combat/Halo.h"

namespace HotFix_Common {

void HaloManager::removeHalo(Halo* halo) {
  auto it = std::find(m_listHalos.begin(), m_listHalos.end(), halo);
  if (it != m_listHalos.end()) m_listHalos.erase(it);
}

void HaloManager::updateLogic(Fix64 dt) {
  // By index: a halo's step may make units that radiate new halos.
  for (std::size_t i = 0; i < m_listHalos.size(); ++i) m_listHalos[i]->updateLogic(dt);
  // Backwards, because an erase moves only the entries behind it, and those have been tested
  // already.
  for (std::size_t i = m_listHalos.size(); i-- > 0;)
    if (m_listHalos[i]->isEnd()) m_listHalos.erase(m_listHalos.begin() + static_cast<std::ptrdiff_t>(i));
}

void HaloManager::VisitState(StateVisitor& visitor) const {
  visitor.BeginObject("halos", 0);
  visitor.Count("count", m_listHalos.size());
  for (const Halo* halo : m_listHalos) halo->VisitState(visitor);
  visitor.EndObject();
}

}  // namespace HotFix_Common
