#pragma once
// What the developer's selected player is doing, for the player that
// PlayerGizmos::DebugPlayer names (--debug-player; 0: nobody, nothing
// shown): its energy, units, hand and deck; for a computer also whether its
// hero may walk, its behaviour state (with the point it walks to, or the
// soldier it avoids) and its order queue. Only reads the battle.

#include "app/debug/DebugPanel.h"

namespace HotFix_Common {
class AIState;
}

namespace app {

class DebugPlayerGizmos : public DebugPanel {
 public:
  const char* PanelName() const override { return "PlayerGizmos"; }
  // "null" without a state; the state's text, then " to " + the point for
  // the walking states (where the unit stands, for a walk to a unit) and the
  // hurt-avoiding ones, " " + the unit id for the soldier-avoiding one.
  static std::string StateText(const HotFix_Common::AIState* state);

 protected:
  void Compose(std::vector<PanelLine>& out) override;
  bool NeedsComputer() const override { return false; }
};

}  // namespace app
