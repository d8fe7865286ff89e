#pragma once
// The counter cards the computer works on: its pending relation card, then
// the counter entries of the human's placed cards.

#include "app/debug/DebugPanel.h"

namespace HotFix_Common {
class AIAgainstCard;
class AICardRelationData;
}  // namespace HotFix_Common

namespace app {

// One row: a relation (card name + "<-" + partner + "[" + the unit's hit
// points + "]" or "[-]", red), a counter entry ("↑", "↓" or "-" for its pin,
// the unit's name (the card's without a unit) + "<-" + the counter card's
// name, then its place type, "," position type, "," distance by name, in
// black), or "-" for an empty row.
struct DebugAgainstItem {
  static PanelLine Relation(const HotFix_Common::AICardRelationData& relation);
  static PanelLine Against(const HotFix_Common::AIAgainstCard& entry);
  static PanelLine Empty();
};

// 10 rows: the first the pending relation card (or empty), the other nine
// the human's placed cards' counter entries in order.
class DebugAgainstList : public DebugPanel {
 public:
  static constexpr int kRows = 10;
  const char* PanelName() const override { return "DebugAgainstList"; }

 protected:
  void Compose(std::vector<PanelLine>& out) override;
};

}  // namespace app
