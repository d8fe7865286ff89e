/*
 * Builds a placement rule from a table row or from ready values, and tests a unit's armour bits
 * against it. The row constructor reads its cells by fixed index and leaves m_listTargets empty;
 * the other one fills that list and leaves m_nTargetUnit empty.
 */
#include "ai/AITargetBase.h"

#include <utility>

#include "ai/AITableCells.h"

namespace HotFix_Common {

AITargetBase::AITargetBase(const Json& cells, const TableWhere& where) {
  using C = AITableCells;
  JsonCells::Array(cells, where);
  m_nSort = C::IntAt(cells, 0, where);
  m_nTarget = static_cast<TargetType>(C::IntAt(cells, 1, where));
  m_nTargetArmor = C::IntAt(cells, 2, where);
  m_nTargetState = static_cast<AITargetState>(C::IntAt(cells, 3, where));
  const TableWhere gw = where.at(4);
  const Json groups = C::ListAt(cells, 4, where);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // A fresh copy for each group, because List takes the path by non-const reference.
    TableWhere w = gw.at(g);
    const Json ids = C::List(groups[g], w);
    // Added before its ids are read, so an empty group still keeps its place in the order.
    std::vector<int>& group = m_nTargetUnit.emplace_back();
    for (std::size_t i = 0; i < ids.size(); ++i) group.push_back(C::Int(ids[i], w.at(i)));
  }
  m_targetDistance = static_cast<AITargetDistance>(C::IntAt(cells, 5, where));
  m_nPosition = static_cast<AITargetPositionType>(C::IntAt(cells, 6, where));
}

AITargetBase::AITargetBase(int sort, TargetType target, int armor, AITargetState state, AITargetDistance distance,
                           AITargetPositionType position, std::vector<BattleUnitObject*> targets)
    : m_nSort(sort),
      m_nTarget(target),
      m_nTargetArmor(armor),
      m_nTargetState(state),
      m_targetDistance(distance),
      m_nPosition(position),
      m_listTargets(std::move(targets)) {}

bool AITargetBase::checkTargetArmor(int armor) const {
  if (armor == 0) return false;
  if (m_nTargetArmor == 0) return true;
  // With rule bits 3, armour 2 passes (2 & 3 = 2), but armour 6 does not (6 & 3 = 2).
  return (armor & m_nTargetArmor) == armor;
}

}  // namespace HotFix_Common
