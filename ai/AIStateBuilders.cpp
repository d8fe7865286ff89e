/*
 * Connects state kinds to the process-wide builders that create the states, and holds the priority
 * lists of the game modes. MakeManager creates a manager and passes it to Fill, which resolves the
 * kinds of both lists through Shared and stores pointers to the builders. From then on the manager
 * asks the builders itself, in list order. Because managers share these builders, their flags
 * outlive a battle, and ResetForBattle has to clear them before the next one.
 */
#include "ai/AIStateBuilders.h"

#include <array>

#include "ai/AIStateBuilder.h"
#include "ai/AIStateManager.h"
#include "ai/states/AIStateAttack_ArsenalTower.h"
#include "ai/states/AIStateAttack_LongestUnit.h"
#include "ai/states/AIStateAvoid_Building.h"
#include "ai/states/AIStateAvoid_Hurt2.h"
#include "ai/states/AIStateAvoid_Hurt3.h"
#include "ai/states/AIStateAvoid_Magic.h"
#include "ai/states/AIStateAvoid_PoisonRing.h"
#include "ai/states/AIStateAvoid_Soldier.h"
#include "ai/states/AIStateMoveToExceedDistanceTreasure_ArsenalTower.h"
#include "ai/states/AIStateMoveToExceedDistanceTreasure_Box.h"
#include "ai/states/AIStateMoveToExceedDistanceTreasure_Energy.h"
#include "ai/states/AIStateMoveToTreasure_ArsenalTower.h"
#include "ai/states/AIStateMoveToTreasure_BotPurify.h"
#include "ai/states/AIStateMoveToTreasure_Box.h"
#include "ai/states/AIStateMoveToTreasure_BoxAT3v3Treasure.h"
#include "ai/states/AIStateMoveToTreasure_BoxATPickTreasure.h"
#include "ai/states/AIStateMoveToTreasure_Energy.h"
#include "battle/GameData.h"

namespace HotFix_Common {
namespace {

using K = AIStateKind;

// Stands for a kind without a builder of its own (none, and the move,
// which the decision cycle makes itself): it never finds a state.
class PendingBuilder final : public AIStateBuilder {};

}  // namespace

// Looks up the builder by kind and returns a reference to a shared object, so callers may keep its
// address, as Fill does. A kind with a state class but no case here would silently get a
// placeholder that never yields a state.
AIStateBuilder& AIStateBuilders::Shared(AIStateKind kind) {
  // Each concrete state class brings its own builder here, one case per
  // kind.
  switch (kind) {
    case K::Attack_ArsenalTower: return AIStateAttack_ArsenalTower::builder;
    case K::Attack_LongestUnit: return AIStateAttack_LongestUnit::builder;
    case K::MoveToTreasure_Box: return AIStateMoveToTreasure_Box::builder;
    case K::MoveToTreasure_ArsenalTower: return AIStateMoveToTreasure_ArsenalTower::builder;
    case K::MoveToTreasure_Energy: return AIStateMoveToTreasure_Energy::builder;
    case K::MoveToTreasure_BoxATPickTreasure: return AIStateMoveToTreasure_BoxATPickTreasure::builder;
    case K::MoveToTreasure_BoxAT3v3Treasure: return AIStateMoveToTreasure_BoxAT3v3Treasure::builder;
    case K::MoveToExceedDistanceTreasure_Energy: return AIStateMoveToExceedDistanceTreasure_Energy::builder;
    // ForceToPickTreasure asks for this builder directly, so it is used even for a manager whose
    // lists don't contain it, as with Map3V3.
    case K::MoveToExceedDistanceTreasure_Box: return AIStateMoveToExceedDistanceTreasure_Box::builder;
    case K::MoveToExceedDistanceTreasure_ArsenalTower:
      return AIStateMoveToExceedDistanceTreasure_ArsenalTower::builder;
    case K::MoveToTreasure_BotPurify: return AIStateMoveToTreasure_BotPurify::builder;
    case K::Avoid_PoisonRing: return AIStateAvoid_PoisonRing::builder;
    case K::Avoid_Magic: return AIStateAvoid_Magic::builder;
    case K::Avoid_Building: return AIStateAvoid_Building::builder;
    case K::Avoid_Soldier: return AIStateAvoid_Soldier::builder;
    case K::Avoid_Hurt2: return AIStateAvoid_Hurt2::builder;
    case K::Avoid_Hurt3: return AIStateAvoid_Hurt3::builder;
    default: break;
  }
  // Placeholders inherit the base create, which returns null, so a manager that asks one just goes
  // on to its next builder. There is a slot per kind to keep the flags apart; MoveTo uses slot 1,
  // and a number outside the enumeration falls back to slot 0 instead of reading past the array.
  static std::array<PendingBuilder, kAIStateKindCount> pending;
  const int i = static_cast<int>(kind);
  return pending[static_cast<std::size_t>(i >= 0 && i < kAIStateKindCount ? i : 0)];
}

// Order is behaviour here: logicUpdate takes the first builder that yields a state and asks no
// further, so moving an entry changes both the choice and which builders get to draw random
// numbers. The lists are built once and live as long as the process, which keeps the returned
// reference valid.
const std::vector<AIStateKind>& AIStateBuilders::Targeted(AIBuilderTable table) {
  // The front entry has a second role: in single and two-against-two rooms logicUpdate also asks
  // the front builder while another state runs, and its state then replaces that one for good.
  static const std::vector<AIStateKind> base = {K::Attack_ArsenalTower,
                                                K::MoveToTreasure_Box,
                                                K::MoveToTreasure_ArsenalTower,
                                                K::MoveToTreasure_Energy,
                                                K::MoveToExceedDistanceTreasure_Energy,
                                                K::Avoid_PoisonRing,
                                                K::Avoid_Magic,
                                                K::Avoid_Building,
                                                K::Avoid_Soldier,
                                                K::Attack_LongestUnit,
                                                K::Avoid_Hurt2,
                                                K::Avoid_Hurt3};
  // This list and the two after it end in the same five Avoid kinds in the same order; they differ
  // in the treasure state at the front.
  static const std::vector<AIStateKind> pick = {K::MoveToTreasure_BoxATPickTreasure,
                                                K::Avoid_Magic,
                                                K::Avoid_Building,
                                                K::Avoid_Soldier,
                                                K::Avoid_Hurt2,
                                                K::Avoid_Hurt3};
  static const std::vector<AIStateKind> threeVThree = {K::MoveToTreasure_Box, K::Avoid_Magic, K::Avoid_Building,
                                                       K::Avoid_Soldier,      K::Avoid_Hurt2, K::Avoid_Hurt3};
  static const std::vector<AIStateKind> threeVThreeTreasure = {K::MoveToTreasure_BoxAT3v3Treasure,
                                                               K::Avoid_Magic,
                                                               K::Avoid_Building,
                                                               K::Avoid_Soldier,
                                                               K::Avoid_Hurt2,
                                                               K::Avoid_Hurt3};
  switch (table) {
    case AIBuilderTable::MapPick: return pick;
    case AIBuilderTable::Map3V3: return threeVThree;
    case AIBuilderTable::Map3V3Treasure: return threeVThreeTreasure;
    // Covers MapObject as well as a value outside the enumeration.
    default: return base;
  }
}

// These are asked by NoTargetAction when no state runs. Map3V3 gets an empty list, so there that
// call starts nothing and only executes a state that is already current.
const std::vector<AIStateKind>& AIStateBuilders::NoTarget(AIBuilderTable table) {
  static const std::vector<AIStateKind> farTreasures = {K::MoveToExceedDistanceTreasure_Box,
                                                        K::MoveToExceedDistanceTreasure_ArsenalTower};
  static const std::vector<AIStateKind> none;
  return table == AIBuilderTable::Map3V3 ? none : farTreasures;
}

// Appends without clearing, so a second call on the same manager would list each builder twice.
// The lists hold pointers, not copies: when a manager erases an entry, only its own list shrinks,
// while the builder and its flag stay shared with the other managers.
void AIStateBuilders::Fill(AIStateManager& manager, AIBuilderTable table) {
  for (AIStateKind kind : Targeted(table)) manager.builders.push_back(&Shared(kind));
  for (AIStateKind kind : NoTarget(table)) manager.buildersNoTarget.push_back(&Shared(kind));
}

// The arena owns the manager, so the caller must not delete it. Its lists are filled before it is
// returned, so it can run at once.
AIStateManager* AIStateBuilders::MakeManager(PlayerAI* player, AIBuilderTable table) {
  AIStateManager* manager = GameData::Arena().make<AIStateManager>(player);
  Fill(*manager, table);
  return manager;
}

// Walks the kinds by number, placeholders included, so a new kind is covered as long as
// kAIStateKindCount follows the last one. A flag left set would make managers of the next battle
// drop that builder after its first state, and the battle would run differently.
void AIStateBuilders::ResetForBattle() {
  for (int i = 0; i < kAIStateKindCount; ++i) Shared(static_cast<AIStateKind>(i)).m_bNeedRmove = false;
}

}  // namespace HotFix_Common
