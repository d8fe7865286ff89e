#pragma once
// Walks the computer hero to a treasure anywhere on the map (a magic-card
// cache first, else the first one it may open), and waits there for the
// energy to open it. Made when the hero has no target in vision and when the
// map forces a pick.
//
// The state listens to its treasure's opening. The subscription holds a
// share of the state: a state the machine dropped without stopping it (an
// interrupted state cleared together with the one that interrupted it)
// still hears the opening and still acts on it (its player's last placement
// time, or the next forced pick), as every client's copy of it does.

#include <memory>

#include "ai/AIState.h"
#include "ai/AIStateBuilder.h"

namespace HotFix_Common {

class Player;
class UnitTreasure;

class AIStateMoveToExceedDistanceTreasure_Box
    : public AIState,
      public std::enable_shared_from_this<AIStateMoveToExceedDistanceTreasure_Box> {
 public:
  // Preferred over every other treasure.
  static constexpr int kMagicCardTreasureId = 4005;

  class Builder final : public AIStateBuilder {
   public:
    // From GameData::g_nAIPickTreasureLevel on: of the treasure player's
    // living treasures in order, the first magic-card cache that CheckPick
    // passes, else the first that passes at all. The state is cancellable
    // as canCancel says, and listens to its treasure.
    AIState* create(PlayerAI* player, bool canCancel) override;
  };
  static Builder builder;

  // Not for energy, bot, potion or cloak treasures (4004 to 4008 but 4005);
  // only the id asked when id is not 0; the player has the price, and the
  // map's CanPickupTreasure allows it.
  static bool CheckPick(UnitTreasure& treasure, Player& player, int id);

  // Made in the battle's arena; the builder then calls Subscribe.
  AIStateMoveToExceedDistanceTreasure_Box(PlayerAI* player, UnitTreasure* box, bool canCancel);

  UnitTreasure* m_lockBox = nullptr;

  // Listens to the treasure's opening (with a share of the state).
  void Subscribe();

  AIStateKind Kind() const override { return AIStateKind::MoveToExceedDistanceTreasure_Box; }
  // Not when made so. Otherwise yes when the treasure is gone, for a player
  // that is not a computer, or without a counter-card plan on a living unit;
  // else only while the hero is at least as far from the treasure as from
  // the plan's unit.
  bool CanCancel() const override;
  void execute() override;
  // Stops listening; the next forced pick may reset its clock.
  void stop() override;
  // The treasure opened: the state stops. Opened by this player: it counts
  // as a placement now; by another: the next forced pick may come.
  void OnTreasureOpen(UnitTreasure* treasure, Player* opener);

 private:
  int m_nOpenToken = 0;  // 0: not listening
};

}  // namespace HotFix_Common
