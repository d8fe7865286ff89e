/*
 * Turns the human player's unit list into a fixed block of text rows, one Describe call per row.
 */
#include "app/debug/UnitListPanel.h"

#include "app/debug/DebugFormat.h"
#include "battle/GameData.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"

namespace app {

using HotFix_Common::BattleUnitObject;
using HotFix_Common::Fix64;
using namespace debugtext;

PanelLine DebugUnitItem::Describe(const BattleUnitObject* unit) {
  if (!unit) return {"-"};
  std::string text = UnitName(unit) + "[" + unit->m_fixHp.ToString() + "][" + Fixed2(unit->m_fixActuallyDuration) + "s]";
  const BattleUnitObject* answer = unit->m_AgainstUnitInPlayer;
  if (!answer) return {std::move(text), debugcolour::kBlack};
  text += "<-" + UnitCardName(answer);
  // The comparison is strict: a life exactly equal to the limit still gives blue.
  const bool overdue = unit->m_fixActuallyDuration > Fix64(HotFix_Common::GameData::g_nMaxAgainstLiveTimeToPickBox);
  return {std::move(text), overdue ? debugcolour::kRed : debugcolour::kBlue};
}

void DebugPlayerListUnits::Compose(std::vector<PanelLine>& out) {
  const HotFix_Common::Player* human = m_lookup.Human();
  // The panel keeps its height: with 4 units, rows 4 to 14 pass null and become "-", as does every
  // row when there is no human. Units past the fifteenth are not listed.
  for (int row = 0; row < kRows; ++row) {
    const auto index = static_cast<std::size_t>(row);
    out.push_back(DebugUnitItem::Describe(human && index < human->m_listUnits.size() ? human->m_listUnits[index]
                                                                                     : nullptr));
  }
}

}  // namespace app
