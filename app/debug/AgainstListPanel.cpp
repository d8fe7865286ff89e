/*
 * Lays out the computer's pending relation card and the human's counter entries as ten rows.
 * Compose reads both players through m_lookup, has DebugAgainstItem word each row and fills the
 * gaps with empty ones, so the row count stays fixed.
 */
#include "app/debug/AgainstListPanel.h"

#include "ai/AIAgainstCard.h"
#include "ai/AICardRelationData.h"
#include "ai/PlayerAI.h"
#include "app/debug/DebugFormat.h"
#include "battle/units/BattleUnitObject.h"

namespace app {

using namespace debugtext;

PanelLine DebugAgainstItem::Relation(const HotFix_Common::AICardRelationData& relation) {
  const std::string hp = relation.m_unit ? relation.m_unit->m_fixHp.ToString() : std::string("-");
  return {CardName(relation.m_cardData) + "<-" + CardName(relation.m_relationCardData) + "[" + hp + "]",
          debugcolour::kRed};
}

PanelLine DebugAgainstItem::Against(const HotFix_Common::AIAgainstCard& entry) {
  // The pin is compared as a number: 1 points up, -1 points down, and other values show "-".
  const char* pin = entry.m_bFixOnTop == 1 ? "↑" : entry.m_bFixOnTop == -1 ? "↓" : "-";
  const std::string answered = entry.Unit() ? UnitName(entry.Unit()) : CardName(entry.m_cardData);
  return {pin + answered + "<-" + CardName(entry.m_linkedCardData) + PlaceTypeName(entry.m_placeType) + "," +
              PositionTypeName(entry.m_targetPositionType) + "," + DistanceName(entry.m_targetDistance),
          debugcolour::kBlack};
}

PanelLine DebugAgainstItem::Empty() { return {"-", debugcolour::kBlack}; }

void DebugAgainstList::Compose(std::vector<PanelLine>& out) {
  // A computer player must exist here, while the human may be missing.
  const HotFix_Common::AICardRelationData* relation = m_lookup.Computer()->m_aICardRelationData;
  out.push_back(relation ? DebugAgainstItem::Relation(*relation) : DebugAgainstItem::Empty());
  const HotFix_Common::Player* human = m_lookup.Human();
  std::size_t next = 0;
  // Two entries fill rows 1 and 2 and leave rows 3 to 9 empty; entries after the ninth are not
  // shown. A null entry still uses up its row.
  for (int row = 1; row < kRows; ++row) {
    const HotFix_Common::AIAgainstCard* entry =
        human && next < human->m_listPlacedCardsToAgainst.size() ? human->m_listPlacedCardsToAgainst[next++] : nullptr;
    out.push_back(entry ? DebugAgainstItem::Against(*entry) : DebugAgainstItem::Empty());
  }
}

}  // namespace app
