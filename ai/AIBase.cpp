#include "ai/AIBase.h"

#include "ai/AITableCells.h"
#include "battle/defs/CardManager.h"

namespace HotFix_Common {

AIBase::AIBase(const Json& row, TableWhere where) {
  using C = AITableCells;
  JsonCells::Array(row, where);
  m_nCardId = C::IntAt(row, 0, where);
  where = where.withId(m_nCardId);
  m_sCardName = JsonCells::TextAt(row, 1, where);

  const TableWhere lw = where.at(2);
  const Json rules = C::ListAt(row, 2, where);
  for (std::size_t i = 0; i < rules.size(); ++i) {
    TableWhere w = lw.at(i);
    const Json cells = C::List(rules[i], w);  // a rule row may be text again
    m_aiTargetList.emplace_back(cells, w);
  }

  // The search needs the card's type and its unit's sizes: a row for a card
  // the catalogue does not know could never be used.
  m_cardBase = CardManager::Instance().getCardById(m_nCardId);
  if (!m_cardBase) throw TableError(where.at(0), "card " + std::to_string(m_nCardId) + " is not in the card table");
  m_unitBase = m_cardBase->getUnitBase();
}

}  // namespace HotFix_Common
