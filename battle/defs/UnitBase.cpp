/*
 * Turns one unit row into a finished definition, including its card, added attributes and skills.
 * Columns are not read strictly in order, because the id feeds error positions and the card
 * lookup, and the scale must be known before the sizes. Any unreadable cell throws, so a unit is
 * either complete or not made.
 */
#include "battle/defs/UnitBase.h"

#include <cstdio>

#include "battle/GameData.h"
#include "battle/defs/CardManager.h"

namespace HotFix_Common {
namespace {

// The integer becomes Fix64 before the division, so the quotient keeps its fraction and no float
// takes part.
Fix64 integerForm(int n) { return Fix64(n) / GameData::g_nDistanceRatio; }

}  // namespace

std::string UnitBase::AtkDistanceText(float a) {
  // The limit itself counts as near: 90 takes this branch, while 620 goes on to 620 / 40 and gives
  // "15.5米".
  if (a <= 90.0f) return "近战";
  // Up to 7 significant digits, no trailing zeros, "E" for exponents.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(a / 40.0f));
  std::string s = buf;
  // Large values come out with an exponent: 400000000 / 40 prints as "1e+07" and becomes "1E+07".
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s + "米";
}

UnitBase::UnitBase(const Json& cell, TableWhere where) {
  using C = JsonCells;
  const Json row = C::NestedArray(cell, where);

  // Read first so that errors in later cells can name the id; a failure in this cell itself shows
  // only the row.
  m_id = C::IntAt(row, 0, where);
  where = where.withId(m_id);
  m_cardBase = CardManager::Instance().getCardById(m_id);
  m_unitName = C::TextAt(row, 1, where);
  m_unitSkin = C::TextAt(row, 2, where);
  m_unitType = static_cast<CardType>(C::IntAt(row, 3, where));
  m_unitAtkDescription = C::TextAt(row, 4, where);
  const int atkDistance = C::IntAt(row, 5, where);
  m_unitAtkDistance = integerForm(atkDistance);
  m_unitAtkDistanceDescription = AtkDistanceText(static_cast<float>(atkDistance));
  m_unitHp = C::IntAt(row, 6, where);
  m_unitAtkSpeed = Fix64(C::FloatAt(row, 7, where));
  m_unitMoveSpeed = integerForm(C::IntAt(row, 8, where));
  m_unitLiveDuration = C::IntAt(row, 9, where);
  m_unitRace = C::IntAt(row, 11, where);
  m_unitArmor = C::IntAt(row, 12, where);
  // The float 1.1 (1.10000002): the scale enters the float form of the sizes below.
  m_unitScale = C::FloatAt(row, 13, where) * 1.1f;
  m_unitRemoveDelay = C::IntAt(row, 14, where);

  {
    TableWhere sw = where.at(10);
    const Json size = C::NestedArray(C::At(row, 10, where), sw);
    const float ratio = static_cast<float>(GameData::g_nDistanceRatio);
    // Dividing, then scaling, then converting is a fixed order: float rounding depends on it, and
    // regrouping could change the result. m_unitScale must already be set.
    const auto floatForm = [&](std::size_t i) { return Fix64(C::FloatAt(size, i, sw) / ratio * m_unitScale); };
    // The size list runs from index 0 as y, height, body width, width, so fewer than four elements
    // is an error.
    m_unitWidth = floatForm(3);
    m_unitBodyWidth = floatForm(2);
    m_unitHeight = floatForm(1);
    m_unitY = floatForm(0);
  }

  m_unitInBattle = C::IntAt(row, 17, where);
  m_unitVisionDistance = integerForm(C::IntAt(row, 18, where));
  m_unitExtraAtkDistance = integerForm(C::IntAt(row, 19, where));
  // Only 1 turns the flag on; any other integer reads as false.
  m_unitAntiStealth = C::IntAt(row, 20, where) == 1;

  // An empty cell means no added attributes, but the column itself must exist, since At refuses a
  // short row.
  if (const Json& added = C::At(row, 21, where); !C::IsEmpty(added)) {
    TableWhere aw = where.at(21);
    const Json list = C::NestedArray(added, aw);
    for (std::size_t i = 0; i < list.size(); ++i) m_listAddedAttribute.emplace_back(list[i], aw.at(i));
  }

  m_nAICatalog = C::IntAt(row, 22, where);
  m_nAISort = C::IntAt(row, 23, where);
  m_bAIAvoid = C::IntAt(row, 24, where);

  TableWhere kw = where.at(25);
  // Unlike column 21, an empty cell is not accepted here; a unit without skills needs an empty
  // list.
  const Json skills = C::NestedArray(C::At(row, 25, where), kw);
  m_unitSkills.reserve(skills.size());
  for (std::size_t i = 0; i < skills.size(); ++i) m_unitSkills.emplace_back(skills[i], kw.at(i));
}

UnitBase::UnitBase(std::string_view text) : UnitBase(Json(std::string(text)), TableWhere{}) {}

std::string UnitBase::getFullSkinPath() const {
  switch (m_unitType) {
    case CardType::Soldier:
    case CardType::Hero: return "Soldier/" + m_unitSkin + "/" + m_unitSkin;
    case CardType::Magic: return "Magic/" + m_unitSkin + "/" + m_unitSkin;
    default: return {};
  }
}

}  // namespace HotFix_Common
