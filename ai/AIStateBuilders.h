#pragma once
// The builders of the behaviour states, and which of them each game mode
// gives its computer players, in order of priority.
//
// Each state class has exactly one builder for the whole process, shared by
// every computer player (a flag one manager sets on it is seen by all), so a
// battle's set-up clears their flags (ResetForBattle): a second battle in one
// process must compute what the first did.

#include <vector>

#include "ai/AIStateKind.h"

namespace HotFix_Common {

class AIStateBuilder;
class AIStateManager;
class PlayerAI;

// The builder lists of the game modes. Single, two-against-two, speed, tower
// defence, face-to-face and the tutorial use the base map's lists.
enum class AIBuilderTable : int { MapObject = 0, MapPick = 1, Map3V3 = 2, Map3V3Treasure = 3 };

class AIStateBuilders {
 public:
  // The one builder of a state class. Until a state class is built its
  // builder finds nothing (create gives none).
  static AIStateBuilder& Shared(AIStateKind kind);

  // The kinds a mode's managers ask when no state runs, in order of
  // priority, and those NoTargetAction asks.
  static const std::vector<AIStateKind>& Targeted(AIBuilderTable table);
  static const std::vector<AIStateKind>& NoTarget(AIBuilderTable table);

  // Appends the table's shared builders to the manager's two lists.
  static void Fill(AIStateManager& manager, AIBuilderTable table);
  // A new manager for the player (in the battle's arena) with the table's
  // builders: what each mode's CreateAIStateManager returns.
  static AIStateManager* MakeManager(PlayerAI* player, AIBuilderTable table);

  // Clears the flags of every shared builder (battle set-up).
  static void ResetForBattle();
};

}  // namespace HotFix_Common
