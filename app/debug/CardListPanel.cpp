/*
 * Lists both sides' cards as sixty rows, the computer's thirty first, and joins the cards that
 * answer each other with lines. Compose writes the rows and collects the pairs in m_cardLines.
 * OnLateUpdate compares these with m_shownLines and lays out the images again only when they
 * differ. Line images are kept in m_lineNodes and hidden when spare.
 */
#include "app/debug/CardListPanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ai/AIAgainstCard.h"
#include "ai/PlayerAI.h"
#include "app/debug/DebugFormat.h"
#include "battle/CardData.h"
#include "battle/units/BattleUnitObject.h"
#include "view/scene/Scene.h"
#include "view/ui/RectTransform.h"
#include "view/ui/UiImage.h"

namespace app {

using HotFix_Common::CardData;
using namespace debugtext;

PanelLine DebugCardItem::Describe(const CardData* card, bool computerSide) {
  if (!card) return {""};
  std::string text = CardName(card);
  text.append("(").append(std::to_string(static_cast<int>(card->m_fInListTime))).append(")");
  std::string partner;
  // Each side follows its own link. The computer's card needs only a unit in its entry, but the
  // human's needs the linked card's unit alive, so that name goes away when the unit dies.
  if (computerSide) {
    if (const HotFix_Common::AIAgainstCard* entry = card->m_againstCardDataInAI; entry && entry->Unit())
      partner = UnitCardName(entry->Unit());
  } else if (const HotFix_Common::AIAgainstCard* entry = card->m_againstCardDataInPlayer;
             entry && entry->m_linkedCardData && Alive(entry->m_linkedCardData->battleUnitObject)) {
    partner = CardName(entry->m_linkedCardData);
  }
  if (!partner.empty()) text.append("[").append(partner).append("]");
  if (card->battleUnitObject && card->battleUnitObject->m_viewController) text += "inited";
  return {std::move(text), card->m_cardRelationData ? debugcolour::kRed : debugcolour::kBlack};
}

DebugCardList::DebugCardList() {
  // Matches the thirty rows Compose writes per side, so each side fills one column; the lines are
  // placed from the same layout.
  layout.rowsPerColumn = kRows;
  layout.columnWidth = 200;
}

std::vector<const CardData*> DebugCardList::Rows(const HotFix_Common::Player* player) {
  // The size is fixed at kRows whatever the player holds, and Compose indexes by row relying on
  // that.
  std::vector<const CardData*> rows(kRows, nullptr);
  if (!player) return rows;
  const auto& hand = player->m_cardsInHands.ListNormalCard();
  for (std::size_t i = 0; i < hand.size() && i < kHandRows; ++i) rows[i] = hand[i];
  const auto& deck = player->m_listDecks;
  // The deck starts at row 5 even under a short hand: with three cards in hand, rows 3 and 4 stay
  // empty, and deck card 24 takes row 29.
  for (std::size_t i = 0; i < deck.size() && kHandRows + i < kRows; ++i) rows[kHandRows + i] = deck[i];
  return rows;
}

void DebugCardList::Compose(std::vector<PanelLine>& out) {
  const auto computer = Rows(m_lookup.Computer());
  const auto human = Rows(m_lookup.Human());
  for (const CardData* card : computer) out.push_back(DebugCardItem::Describe(card, true));
  for (const CardData* card : human) out.push_back(DebugCardItem::Describe(card, false));
  m_cardLines.clear();
  for (int i = 0; i < kRows; ++i) {
    const HotFix_Common::AIAgainstCard* entry = computer[i] ? computer[i]->m_againstCardDataInAI : nullptr;
    // A null card must not reach the search below, where it would match the human's first empty
    // row.
    if (!entry || !entry->m_cardData) continue;
    const auto at = std::find(human.begin(), human.end(), entry->m_cardData);
    // A card beyond the human's thirty rows gets no line. The pair holds row numbers, such as {2,
    // 7}.
    if (at != human.end()) m_cardLines.push_back({i, static_cast<int>(at - human.begin())});
  }
}

// The lines as images from the right end of the computer's column to the
// left end of the human's: 4 wide, at least 1 long.
void DebugCardList::OnLateUpdate(float) {
  // Without text rows there is nothing to join, and m_cardLines may still hold pairs from the last
  // Compose.
  if (Lines().empty()) m_cardLines.clear();
  if (m_cardLines == m_shownLines) return;
  m_shownLines = m_cardLines;
  view::Scene& scene = GetScene();
  while (m_lineNodes.size() < m_cardLines.size()) {
    const view::NodeHandle n = scene.Create("DebugCardLine", Node());
    auto* rect = scene.Add<view::RectTransform>(n);
    rect->anchorMin = rect->anchorMax = {0, 1};
    // The pivot at the left end makes the node's position the start of the line and the point it
    // turns about.
    rect->pivot = {0, 0.5f};
    auto* image = scene.Add<view::UiImage>(n);
    image->colour = debugcolour::kRed;
    image->raycastTarget = false;
    m_lineNodes.push_back(n);
  }
  // The middle of a row, measured down from the top edge: with a row height of 20, row 0 lies at
  // -12 and row 3 at -72.
  auto rowY = [&](int row) { return -2 - (static_cast<float>(row) + 0.5f) * layout.rowHeight; };
  for (std::size_t k = 0; k < m_lineNodes.size(); ++k) {
    const view::NodeHandle n = m_lineNodes[k];
    scene.SetActive(n, k < m_cardLines.size());
    // Spare nodes have no pair to read, so they are only hidden.
    if (k >= m_cardLines.size()) continue;
    const view::Vec2 from{layout.columnWidth - 8, rowY(m_cardLines[k].computerRow)};
    const view::Vec2 to{layout.columnWidth + 2, rowY(m_cardLines[k].humanRow)};
    const float length = std::max(1.0f, std::hypot(to.x - from.x, to.y - from.y));
    scene.Get<view::RectTransform>(n)->sizeDelta = {length, 4};
    scene.SetLocalPosition(n, {from.x, from.y, 0});
    // The angle goes from radians to degrees. A human row one below the computer's, at height 20,
    // gives a step of 10 across and 20 down: about 22.4 long, turned by about -63 degrees.
    scene.SetLocalEulerAngles(n, {0, 0, std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi_v<float>});
  }
}

}  // namespace app
