/*
 * Reads what a hit makes from a table cell whose first number decides how the others are
 * understood, and prints it back as text. The two named kinds take an id in cell 1, the two random
 * kinds a race.
 */
#include "combat/MakeUnitBase.h"

namespace HotFix_Common {

MakeUnitBase::MakeUnitBase(const Json& cell, TableWhere where) {
  const Json a = JsonCells::NestedArray(cell, where);
  m_type = static_cast<MakeUnitType>(JsonCells::IntAt(a, 0, where));
  switch (m_type) {
    case MakeUnitType::ToUnits:
      m_unitId = JsonCells::IntAt(a, 1, where);
      m_nAmount = JsonCells::IntAt(a, 2, where);
      m_nLevel = 0;
      break;
    case MakeUnitType::ToDecks:
      m_unitId = JsonCells::IntAt(a, 1, where);
      m_nAmount = JsonCells::IntAt(a, 2, where);
      m_nLevel = JsonCells::IntAt(a, 3, where);
      break;
    // For example [3, 2, 1, 5, 4] means one card drawn from race Orc at level 5, of kind
    // BuildingOrMagic.
    case MakeUnitType::ToDecksRandom:
      m_race = static_cast<MakeUnitRace>(JsonCells::IntAt(a, 1, where));
      m_nAmount = JsonCells::IntAt(a, 2, where);
      m_nLevel = JsonCells::IntAt(a, 3, where);
      m_CardType = static_cast<MakeUnitCardType>(JsonCells::IntAt(a, 4, where));
      break;
    case MakeUnitType::ToUnitsRandom:
      m_race = static_cast<MakeUnitRace>(JsonCells::IntAt(a, 1, where));
      m_nAmount = JsonCells::IntAt(a, 2, where);
      m_nLevel = JsonCells::IntAt(a, 3, where);
      break;
    // The cast above does not check the number, so a type 9 stays 9, the other fields keep their
    // defaults and ToString gives "null".
    default:
      break;
  }
}

MakeUnitBase::MakeUnitBase(std::string_view text) : MakeUnitBase(Json(std::string(text)), TableWhere{}) {}

std::string MakeUnitBase::ToString() const {
  const auto n = [](auto v) { return std::to_string(static_cast<int>(v)); };
  switch (m_type) {
    case MakeUnitType::ToUnits:
    case MakeUnitType::ToDecks:
      // Both named kinds share this text, so the level of a ToDecks entry does not show.
      return "type = " + n(m_type) + ", unitId = " + n(m_unitId) + ", amount = " + n(m_nAmount);
    case MakeUnitType::ToDecksRandom:
      return "type = " + n(m_type) + ", race = " + n(m_race) + ", amount = " + n(m_nAmount) + ", level = " +
             n(m_nLevel) + ", cardType = " + n(m_CardType);
    case MakeUnitType::ToUnitsRandom:
      return "type = " + n(m_type) + ", race = " + n(m_race) + ", amount = " + n(m_nAmount) + ", level = " +
             n(m_nLevel);
    default:
      return "null";
  }
}

}  // namespace HotFix_Common
