// PlayerAI: the order queue, the overrides of Player's operations and the
// services the behaviour states ask of their player.

#include <string>

#include "ai/AIAvoid.h"
#include "ai/AICardRelation.h"
#include "ai/AICardRelationData.h"
#include "ai/AIState.h"
#include "ai/AIStateManager.h"
#include "ai/PlayerAI.h"
#include "battle/GameData.h"
#include "battle/units/UnitHero.h"

namespace HotFix_Common {

// --- the order queue ---

void PlayerAI::AddFirstOperator(const AIOperator& op) {
  // The new order goes ahead of those already waiting, and the running state is then cleared so
  // that it does not carry on under the order it displaced. The two appending methods below leave
  // the state running.
  m_listOperator.push_front(op);
  m_aiSateManager->ClearCurrentAiState();
}

void PlayerAI::AddLastOperator(const AIOperator& op) { m_listOperator.push_back(op); }

void PlayerAI::AddOperator(const AIOperator& op) { m_listOperator.push_back(op); }

void PlayerAI::RemoveFirstOprator() {
  if (!m_listOperator.empty()) m_listOperator.pop_front();
}

// The pointer leads into the queue itself, so it must not be kept once that order is removed or
// the queue is cleared. An empty queue gives null.
AIOperator* PlayerAI::FirstOperator() { return m_listOperator.empty() ? nullptr : &m_listOperator.front(); }

const AIOperator* PlayerAI::FirstOperator() const {
  return m_listOperator.empty() ? nullptr : &m_listOperator.front();
}

void PlayerAI::ClearAIOperator() { m_listOperator.clear(); }

// --- overrides ---

void PlayerAI::OnInit() {
  if (GameData::g_GameType != RoomSingle || m_nGroup <= 0) return;
  // Only the partner has to be free of a counter binding; the card it follows is looked up in the
  // whole deck below.
  std::vector<CardData*> free;
  for (CardData* card : m_listDecks)
    if (!card->m_againstCardDataInAI) free.push_back(card);
  if (free.empty()) return;
  // The rows stay valid while this player holds its tables.
  const auto found = m_tables->m_dictAICardRelation.find(m_nAiRuleRelation);
  if (found == m_tables->m_dictAICardRelation.end()) return;
  const AICardRelation& relation = *found->second;
  for (const CardData* card : free) {
    if (!card->m_cardBase) continue;
    for (const AICardRelation_Card& row : relation.CardRelationList) {
      if (row.RelationCardId != card->m_cardBase->m_nCardId) continue;
      // With a row of CardId 10 and RelationCardId 20, a free card 20 in the deck hangs the row on
      // each deck card 10. Two free cards 20 hang it there twice.
      for (CardData* first : m_listDecks)
        if (first->m_cardBase && first->m_cardBase->m_nCardId == row.CardId) first->m_cardRelationList.push_back(&row);
    }
  }
}

void PlayerAI::OnEnemyHeroMoveInVision() { m_aiSateManager->ResetPickTreasureTime(); }

void PlayerAI::OnEnemyHeroInVision() { m_aiSateManager->ResetPickTreasureTime(); }

void PlayerAI::StopPickTreasure() { m_aiSateManager->RemovePickTreasure(); }

void PlayerAI::RemoveRelationCardData(BattleUnitObject* unit) {
  // While the relation data is set, AIPlaceRelationCard can claim the card step before the
  // ordinary choice, so it is dropped once the hand reports a removal for this unit.
  if (m_aICardRelationData && m_cardsInHands.RemoveRelationCardData(unit)) m_aICardRelationData = nullptr;
}

void PlayerAI::OnPickTreasure(UnitTreasure* treasure) {
  Player::OnPickTreasure(treasure);
  // Only the front order is looked at, and by type alone: the treasure is not compared, and a pick
  // order further back stays queued.
  if (const AIOperator* front = FirstOperator(); front && front->Type() == AIOperatorType::PickTreasure)
    RemoveFirstOprator();
  m_aiSateManager->m_bCanResetPickTreasureTime = true;
}

void PlayerAI::OnMovePositionFinish(const FixVector3& position) {
  for (auto it = m_listOperator.begin(); it != m_listOperator.end(); ++it) {
    if (it->Type() != AIOperatorType::Move || it->m_fixV3MoveTarget != position) continue;
    // The goal matches exactly; the order is done once the hero stands near
    // it (any unit of the player may report the goal).
    if (!m_hero) return;
    const Fix64 distance = FixVector3::Distance(it->m_fixV3MoveTarget, m_hero->m_fixv3LogicPosition);
    LogAITrace("OnMovePositionFinish " + it->m_fixV3MoveTarget.ToString() + m_hero->m_fixv3LogicPosition.ToString() +
               ", " + distance.ToString());
    // Erasing invalidates the iterator, so the loop has to end here. A hero still too far away
    // keeps the order, and of several orders with the same goal one call removes at most the
    // first.
    if (distance <= GameData::g_fixMoveCompletedThreshold) m_listOperator.erase(it);
    return;
  }
}

std::string PlayerAI::DrawGizmos() {
  // An empty queue reads 0[], otherwise each order adds its type and target in braces, front
  // first.
  std::string text = std::to_string(m_listOperator.size());
  text += '[';
  for (const AIOperator& op : m_listOperator) {
    text += '{';
    text += EnumName(op.Type());
    text += ':';
    text += op.GetMoveTarget().ToString();
    text += '}';
  }
  text += ']';
  return text;
}

// --- services of the behaviour states ---

FixVector3 PlayerAI::GetAvoidPoint(BattleUnitObject* attacker, Fix64 attackDistance) {
  return AIAvoid::GetAvoidPoint(*this, LockStep::deref(attacker), attackDistance);
}

FixVector3 PlayerAI::GetAvoidPointFromMultiAttacker(int avoid) {
  return AIAvoid::GetAvoidPointFromMultiAttacker(*this, avoid);
}

bool PlayerAI::CheckHeroHurtInFrames2() { return AIAvoid::CheckHeroHurtInFrames2(*this); }

bool PlayerAI::CheckHeroHurtInFrames3() { return AIAvoid::CheckHeroHurtInFrames3(*this); }

// The threshold is a non-const reference, so callers should pass a variable that may be
// overwritten.
BattleUnitObject* PlayerAI::GetUnitPositionLongestTime(Fix64& threshold) {
  return AIAvoid::GetUnitPositionLongestTime(*this, threshold);
}

}  // namespace HotFix_Common
