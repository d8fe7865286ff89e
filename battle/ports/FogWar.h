#pragma once
// The fog of war over the level. The simulation starts it and names the units
// that reveal; it never reads it back.

#include <vector>

namespace HotFix_Common {

class BattleUnitObject;

class FogWar {
 public:
  virtual ~FogWar() = default;
  // Once, for positive x and y: x by y fog cells.
  virtual void Init(int x, int y) = 0;
  // Adds the unit unless it is none or already there.
  virtual void AddRevealer(BattleUnitObject* unit) = 0;
  // Removes the unit when present.
  virtual void RemoveRevealer(BattleUnitObject* unit) = 0;
};

// Draws nothing; keeps the size and the revealers so that tests can see them.
class HeadlessFogWar final : public FogWar {
 public:
  void Init(int x, int y) override {
    if (x <= 0 || y <= 0 || m_started) return;
    m_x = x;
    m_y = y;
    m_started = true;
  }
  void AddRevealer(BattleUnitObject* unit) override {
    if (!unit) return;
    for (auto* u : m_revealers)
      if (u == unit) return;
    m_revealers.push_back(unit);
  }
  void RemoveRevealer(BattleUnitObject* unit) override {
    for (auto it = m_revealers.begin(); it != m_revealers.end(); ++it)
      if (*it == unit) {
        m_revealers.erase(it);
        return;
      }
  }

  bool Started() const { return m_started; }
  int X() const { return m_x; }
  int Y() const { return m_y; }
  const std::vector<BattleUnitObject*>& Revealers() const { return m_revealers; }

 private:
  bool m_started = false;
  int m_x = 0;
  int m_y = 0;
  std::vector<BattleUnitObject*> m_revealers;
};

}  // namespace HotFix_Common
