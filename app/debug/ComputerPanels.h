#pragma once
// The one- and few-line panels of the computer player: its behaviour
// state, its locked counter card, the hero's purify value, the time since
// its last card, and the forced treasure walk's clocks.

#include "app/debug/ComputerStateWatch.h"
#include "app/debug/DebugPanel.h"

namespace app {

// The computer's current behaviour state as the trace reports it, or
// "当前AI行为空".
class DebugAIStateManager : public DebugPanel {
 public:
  // The watch outlives the panel.
  explicit DebugAIStateManager(const ComputerStateWatch& watch) : m_watch(&watch) {}
  const char* PanelName() const override { return "DebugAIStateManager"; }

 protected:
  void Compose(std::vector<PanelLine>& out) override;

 private:
  const ComputerStateWatch* m_watch;
};

// "card: " + the human card the locked counter entry answers, "unit: " +
// the card name of its unit; "-" for each without.
class DebugAgainstCardDetail : public DebugPanel {
 public:
  const char* PanelName() const override { return "DebugAgainstCardDetail"; }

 protected:
  void Compose(std::vector<PanelLine>& out) override;
};

// "伤害加深: " + the hero's purify value + "(" + the threshold + ")".
class DebugHeroStatus : public DebugPanel {
 public:
  const char* PanelName() const override { return "DebugHeroStatus"; }

 protected:
  void Compose(std::vector<PanelLine>& out) override;
};

// "{0:0.00}s" since the computer's last placement.
class DebugPlaceCardSpace : public DebugPanel {
 public:
  const char* PanelName() const override { return "DebugPlaceCardSpace"; }

 protected:
  void Compose(std::vector<PanelLine>& out) override;
};

// The battle time, and for each reason of a forced treasure walk the time
// it may come at and the clock it is compared with; blue while the walk is
// armed, red otherwise.
class DebugForcePickTreasureTimes : public DebugPanel {
 public:
  const char* PanelName() const override { return "DebugForcePickTreasureTimes"; }

 protected:
  void Compose(std::vector<PanelLine>& out) override;
};

}  // namespace app
