#pragma once
// The human's units and the computer's answers to them.

#include "app/debug/DebugPanel.h"

namespace HotFix_Common {
class BattleUnitObject;
}

namespace app {

// A row: the unit's name + "[" + hit points + "][" + its life "{0:0.00}s" +
// "]", then "<-" + the card name of the unit that answers it: red once its
// life passes the counter card's forced-walk time, else blue; black
// without an answer; "-" for an empty row.
struct DebugUnitItem {
  static PanelLine Describe(const HotFix_Common::BattleUnitObject* unit);
};

class DebugPlayerListUnits : public DebugPanel {
 public:
  static constexpr int kRows = 15;
  const char* PanelName() const override { return "DebugPlayerListUnits"; }

 protected:
  void Compose(std::vector<PanelLine>& out) override;
};

}  // namespace app
