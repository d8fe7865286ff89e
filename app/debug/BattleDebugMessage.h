#pragma once
// The frame exchange's state, copied every frame into its fields and shown
// one per line ("UdpCurrentFrame: 0").

#include <string>

#include "app/debug/DebugPanel.h"

namespace app {

class BattleDebugMessage : public DebugPanel {
 public:
  const char* PanelName() const override { return "BattleDebugMessage"; }

  int UdpCurrentFrame = -1;  // the set-up's current frame; -1 without a set-up
  unsigned GameLogicFrame = 0;
  int UdpStep = 0;            // the end-of-battle step
  std::string UdpGameResult;  // the result message as text, when there is one
  bool UdpShowResultWindow = false;
  float UdpReconnectTime = 0;  // of a matched game's exchange; 0 for a local one
  bool GameEnd = false;

 protected:
  bool NeedsComputer() const override { return false; }
  void Compose(std::vector<PanelLine>& out) override;
};

}  // namespace app
