#pragma once
// A pick-up on the battlefield (a crate, a potion, an energy well...). It
// does nothing by itself; a hero standing next to it opens it for its player,
// who pays the energy the map asks for it. Opening kills the treasure and
// casts its skill at the player's hero.
//
// OnTreasureOpenDelegate is the list of handlers told of an opening. Computer
// players' states subscribe and unsubscribe, also from inside a handler; an
// opening is raised over the handlers subscribed when it began.

#include <functional>
#include <utility>
#include <vector>

#include "battle/units/BattleUnitObject.h"
#include "maps/MapObject.h"

namespace HotFix_Common {

class UnitTreasure;

// The handlers of a treasure's opening, in the order they subscribed.
class TreasureOpenEvent {
 public:
  using OnTreasureOpen = std::function<void(UnitTreasure* treasure, Player* player)>;
  using Token = int;

  // The token removes the handler again.
  Token Subscribe(OnTreasureOpen handler);
  void Unsubscribe(Token token);
  std::size_t Count() const { return m_handlers.size(); }
  // Every handler subscribed now, in order, even one that another handler
  // unsubscribes meanwhile; one subscribed meanwhile waits for the next.
  void Raise(UnitTreasure* treasure, Player* player) const;

 private:
  std::vector<std::pair<Token, OnTreasureOpen>> m_handlers;
  Token m_nextToken = 1;
};

class UnitTreasure : public BattleUnitObject {
 public:
  using BattleUnitObject::BattleUnitObject;

  // The energy a player pays to open it, asked from the map at creation.
  int m_useEnergy = 0;
  TreasureOpenEvent OnTreasureOpenDelegate;

  int UseEnergy() const { return m_useEnergy; }

  // The map's answer: OK, or why the player may not take it.
  MapObject::PickCheckResult CanPickup(Player* player);
  // Opens the treasure for player: it dies, its skill is cast at the
  // player's hero with the player as maker, the player and the handlers are
  // told, and the pick-up shows over the hero.
  void Open(Player* player);
  // The handler every treasure starts with; it does nothing.
  void TreasureOpen(UnitTreasure* treasure, Player* player);

  // Its view goes 2 s after it.
  void destroySceneObject() override;
  // Kind 5: neither moves nor may be attacked; the map sets its price.
  void onCreate() override;
  void OnLogic(Fix64 dt) override;
  void updateAfterRender(Fix64 dt) override;
  // Only opening ends a treasure.
  void checkIsDead() override;
  void onDie() override;
};

}  // namespace HotFix_Common
