#pragma once
// The cards of both sides: the computer's on the left, the human's on the
// right, 30 rows each (the hand's five, then the first 25 of the deck), and
// a line from each computer card to the human card it answers.

#include <vector>

#include "app/debug/DebugPanel.h"

namespace HotFix_Common {
class CardData;
}

namespace app {

// A row: the card's name + "(" + whole seconds it has been in the hand's
// list time + ")", then "[" + its partner + "]" (the human's card: the
// counter card, while that card's unit lives; the computer's: the answered
// unit's card), then "inited" once the card's unit has a view; red when the
// card carries relation data. An empty slot is an empty row.
struct DebugCardItem {
  static PanelLine Describe(const HotFix_Common::CardData* card, bool computerSide);
};

// A line joining a computer row to a human row.
struct DebugCardLine {
  int computerRow = 0, humanRow = 0;
  friend bool operator==(const DebugCardLine&, const DebugCardLine&) = default;
};

class DebugCardList : public DebugPanel {
 public:
  static constexpr int kRows = 30;
  static constexpr int kHandRows = 5;
  DebugCardList();
  const char* PanelName() const override { return "DebugCardList"; }
  const std::vector<DebugCardLine>& CardLines() const { return m_cardLines; }

 protected:
  void Compose(std::vector<PanelLine>& out) override;
  void OnLateUpdate(float seconds) override;

 private:
  // The 30 cards of a side's rows (none where a row is empty).
  static std::vector<const HotFix_Common::CardData*> Rows(const HotFix_Common::Player* player);

  std::vector<DebugCardLine> m_cardLines, m_shownLines;
  std::vector<view::NodeHandle> m_lineNodes;
};

}  // namespace app
