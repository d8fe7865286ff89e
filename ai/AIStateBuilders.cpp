#include "ai/AIStateBuilders.h"

#include <array>

#include "ai/AIStateBuilder.h"
#include "ai/AIStateManager.h"
#include "battle/GameData.h"

namespace HotFix_Common {
namespace {

using K = AIStateKind;

// Stands for a state class whose builder is not there yet: it never finds
// its state.
class PendingBuilder final : public AIStateBuilder {};

}  // namespace

AIStateBuilder& AIStateBuilders::Shared(AIStateKind kind) {
  // Each concrete state class brings its own builder here, one case per
  // kind; the kinds still without a class share nothing but this table.
  static std::array<PendingBuilder, kAIStateKindCount> pending;
  const int i = static_cast<int>(kind);
  return pending[static_cast<std::size_t>(i >= 0 && i < kAIStateKindCount ? i : 0)];
}

const std::vector<AIStateKind>& AIStateBuilders::Targeted(AIBuilderTable table) {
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
    default: return base;
  }
}

const std::vector<AIStateKind>& AIStateBuilders::NoTarget(AIBuilderTable table) {
  static const std::vector<AIStateKind> farTreasures = {K::MoveToExceedDistanceTreasure_Box,
                                                        K::MoveToExceedDistanceTreasure_ArsenalTower};
  static const std::vector<AIStateKind> none;
  return table == AIBuilderTable::Map3V3 ? none : farTreasures;
}

void AIStateBuilders::Fill(AIStateManager& manager, AIBuilderTable table) {
  for (AIStateKind kind : Targeted(table)) manager.builders.push_back(&Shared(kind));
  for (AIStateKind kind : NoTarget(table)) manager.buildersNoTarget.push_back(&Shared(kind));
}

AIStateManager* AIStateBuilders::MakeManager(PlayerAI* player, AIBuilderTable table) {
  AIStateManager* manager = GameData::Arena().make<AIStateManager>(player);
  Fill(*manager, table);
  return manager;
}

void AIStateBuilders::ResetForBattle() {
  for (int i = 0; i < kAIStateKindCount; ++i) Shared(static_cast<AIStateKind>(i)).m_bNeedRmove = false;
}

}  // namespace HotFix_Common
