#pragma once
// The link between a halo and one unit inside it. Made when the unit joins
// the halo (its status counters rise), removed when it leaves. The unit owns
// its links.

#include <memory>
#include <vector>

#include "combat/HitEffect.h"

namespace HotFix_Common {

class BattleUnitObject;
class BuffView;
class Halo;

class HaloOnUnit {
 public:
  // Starts the link: a status counter rises for every effect 99 of the halo.
  HaloOnUnit(Halo* halo, BattleUnitObject* target);
  HaloOnUnit(const HaloOnUnit&) = delete;
  HaloOnUnit& operator=(const HaloOnUnit&) = delete;

  Halo* m_halo = nullptr;
  std::shared_ptr<BuffView> m_view;
  BattleUnitObject* m_target = nullptr;

  // The status counters the link raised fall again, once.
  void Stop();
  // Stop, and the picture's use count falls.
  void Remove();
  void SetView(std::shared_ptr<BuffView> view);
  // The halo's run-time effects.
  const std::vector<HitEffect>& GetEffects() const;

  Halo* halo() const { return m_halo; }
  BuffView* View() const { return m_view.get(); }

 private:
  // The status numbers raised on the target, so that the link's end lowers
  // exactly those and a second stop lowers nothing.
  std::vector<int> m_listRaisedStatus;
};

}  // namespace HotFix_Common
