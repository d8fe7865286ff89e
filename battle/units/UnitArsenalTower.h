#pragma once
// A neutral tower that a player captures by placing a soldier card at it.
//
// Stand-in until the unit kinds arrive: the capture the card placement asks
// for. The batches of units it then produces come with the kinds.

#include <optional>

#include "battle/units/BattleUnitObject.h"

namespace HotFix_Common {

class UnitArsenalTower : public BattleUnitObject {
 public:
  using BattleUnitObject::BattleUnitObject;

  Player* m_currentPlayer = nullptr;  // none while uncaptured
  Fix64 m_nextMakeTime;
  std::optional<UnitCreateParams> m_ucp;  // the card it holds
  CardLevelEffectPtr m_effect;

  Player* CurrentPlayer() const { return m_currentPlayer; }

  // Ignored while the tower holds a card. Otherwise it keeps the card's
  // record (each unit it makes lives 18 s) and goes over to the maker.
  void AcceptCard(Player* maker, const UnitCreateParams& ucp, CardLevelEffectPtr effect);

  // Kind 7: does not move; no current player; first batch after 0.5 s.
  void onCreate() override;
};

}  // namespace HotFix_Common
