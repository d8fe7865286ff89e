#pragma once
// A neutral tower that a player captures by placing a soldier card at it. It
// then belongs to that player and produces that card's units: the first batch
// 0.5 s after the capture, each further batch 2 s after the last unit of the
// previous one died. Each unit it makes lives 18 s.

#include <optional>
#include <vector>

#include "battle/defs/CardBase.h"
#include "battle/units/BattleUnitObject.h"

namespace HotFix_Common {

class UnitArsenalTower : public BattleUnitObject {
 public:
  using BattleUnitObject::BattleUnitObject;

  Player* m_currentPlayer = nullptr;  // none while uncaptured
  Fix64 m_nextMakeTime;               // seconds until the next batch
  std::optional<UnitCreateParams> m_ucp;  // the card it holds
  CardLevelEffectPtr m_effect;
  std::vector<BattleUnitObject*> m_listMakeUnits;  // the current batch

  Player* CurrentPlayer() const { return m_currentPlayer; }

  // Ignored while the tower holds a card. Otherwise it keeps the card's
  // record and goes over to the maker.
  void AcceptCard(Player* maker, const UnitCreateParams& ucp, CardLevelEffectPtr effect);
  // The held card's definition; none without a card.
  CardBasePtr GetCard() const;
  // A unit of the current batch, summoned by this tower.
  void AddUnit(BattleUnitObject* unit);
  void RemoveUnit(BattleUnitObject* unit);

  // Kind 7: stands; uncaptured; the first batch after 0.5 s.
  void onCreate() override;
  void OnLogic(Fix64 dt) override;
  void updateAfterRender(Fix64 dt) override;
  // Only a captured tower may be attacked.
  bool canBeAttacked() const override;
  // Its owner, held card, batch clock and batch size.
  void VisitKindState(StateVisitor& visitor) const override;

 private:
  // The next batch: one unit of the held card for the current player.
  void CreateUnit();
};

}  // namespace HotFix_Common
