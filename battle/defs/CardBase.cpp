/*
 * Turns one table row into a card, reading the cells by column, and answers level and unit lookups
 * on it. A list cell may be a JSON array or text that holds one; JsonCells unwraps both. A
 * TableWhere goes along with each read so that an error can name its place.
 */
#include "battle/defs/CardBase.h"

#include "battle/defs/UnitManager.h"

namespace HotFix_Common {

CardBase::CardBase(const Json& cell, TableWhere where) {
  using C = JsonCells;
  const Json row = C::NestedArray(cell, where);
  m_nCardId = C::IntAt(row, 0, where);
  where = where.withId(m_nCardId);
  m_sCardName = C::TextAt(row, 1, where);
  const int type = C::IntAt(row, 2, where);
  // Checked before the cast because CardManager uses the type minus 1 as an index into four lists:
  // 4 gives index 3, while 0 would fall outside.
  if (type < 1 || type > 4)
    throw TableError(where.at(2), "card type " + std::to_string(type) + " cannot stand in the card table (1 to 4)");
  m_cardType = static_cast<CardType>(type);
  m_nCardColor = C::IntAt(row, 3, where);
  m_RaceType = static_cast<RaceType>(C::IntAt(row, 4, where));
  m_nCardEnergy = C::IntAt(row, 5, where);
  m_nCardNumber = C::IntAt(row, 6, where);
  m_sCardDescription = C::TextAt(row, 7, where);
  m_sCardSkillDescription = C::TextAt(row, 8, where);
  m_bCardInList = C::IntAt(row, 9, where) == 1;
  m_nAICatalog = C::IntAt(row, 10, where);
  m_nAISort = C::IntAt(row, 11, where);

  // The order of the entries, not their numbers, decides the accumulation.
  TableWhere lw = where.at(12);
  const Json levels = C::NestedArray(C::At(row, 12, where), lw);
  // Room for all entries up front, so the vector never reallocates while prev points at its last
  // element.
  m_cardLevelList.reserve(levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    TableWhere ew = lw.at(i);
    const Json entry = C::NestedArray(levels[i], ew);
    const int level = C::IntAt(entry, 0, ew);
    const Json& effect = C::At(entry, 1, ew);
    std::string desc = C::TextAt(entry, 2, ew);
    const CardLevel* prev = m_cardLevelList.empty() ? nullptr : &m_cardLevelList.back();
    m_cardLevelList.emplace_back(prev, level, effect, std::move(desc), ew.at(1));
  }
  m_sVoice = C::TextAt(row, 13, where);
}

CardBase::CardBase(std::string_view text) : CardBase(Json(std::string(text)), TableWhere{}) {}

const CardLevel* CardBase::getLevelEffect(int level) const {
  // Level 0 means no level, even if a row holds an entry numbered 0.
  if (level == 0) return nullptr;
  for (const CardLevel& l : m_cardLevelList)
    if (l.m_level == level) return &l;
  return nullptr;
}

std::shared_ptr<const UnitBase> CardBase::getUnitBase() const { return UnitManager::Instance().getUnitBaseById(m_nCardId); }

}  // namespace HotFix_Common
