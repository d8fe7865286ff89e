/*
 * Keeps one shared list of units to leave alone until a given frame; expired entries go only when
 * their unit is asked about.
 */
#include "ai/AIExcludeUnitsManager.h"

#include <algorithm>

namespace HotFix_Common {

std::vector<AIExcludeUnit> AIExcludeUnitsManager::m_listExclude;

namespace {

std::vector<AIExcludeUnit>::iterator entryOf(std::vector<AIExcludeUnit>& list, const BattleUnitObject* target) {
  return std::find_if(list.begin(), list.end(), [target](const AIExcludeUnit& e) { return e.Unit == target; });
}

}  // namespace

void AIExcludeUnitsManager::AddUnit(BattleUnitObject* target, int frame) {
  const auto it = entryOf(m_listExclude, target);
  // Updating in place keeps one entry per unit; the new frame applies even when it is earlier.
  if (it != m_listExclude.end())
    it->Frame = frame;
  else
    m_listExclude.emplace_back(target, frame);
}

bool AIExcludeUnitsManager::CheckExistUnit(BattleUnitObject* target, int currentFrame) {
  const auto it = entryOf(m_listExclude, target);
  if (it == m_listExclude.end()) return false;
  // An entry for frame 100 still excludes at 99 and is erased at 100.
  if (currentFrame < it->Frame) return true;
  m_listExclude.erase(it);
  return false;
}

}  // namespace HotFix_Common
