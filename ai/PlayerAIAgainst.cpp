// PlayerAI: counter cards (the human's cards the computer answers) and
// relation cards (a partner card that follows one of the computer's own).
//
// Both run inside the card step of the decision cycle, before the ordinary
// card choice. Their only draws are those of the placement search and of the
// hand redeal in ChangeAgainstCard.

#include <algorithm>

#include "ai/AIAgainstCard.h"
#include "ai/AICardRelationData.h"
#include "ai/AIState.h"
#include "ai/AIStateManager.h"
#include "ai/AITargetBase.h"
#include "ai/PlayerAI.h"
#include "ai/states/AIStateMoveTo.h"
#include "battle/CardData.h"
#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "battle/units/UnitHero.h"

namespace HotFix_Common {
namespace {

// Neither the human card nor the computer's counter card is bound any more.
void unbind(AIAgainstCard& entry) {
  if (entry.m_linkedCardData) entry.m_linkedCardData->m_againstCardDataInAI = nullptr;
}

// An entry that can no longer be answered: its human card answered or gone,
// its unit gone or without entries, its counter card gone or released.
bool stale(const AIAgainstCard* entry) {
  return !entry || !entry->m_cardData || !entry->Unit() || !entry->Unit()->AgainstCardData() ||
         !entry->m_linkedCardData || !entry->m_linkedCardData->m_againstCardDataInAI;
}

// The computer's placing distance from a counter card's unit.
constexpr Fix64 kPlaceMargin = Fix64::FromRaw(6144);  // 1.5

}  // namespace

bool PlayerAI::PlaceAgainstCard(Packet::GameOpToClient& op) {
  using R = AIPlaceCardResult;
  m_aiPlaceAgainstCardState = R::Unknown;
  if (GameData::g_GameType != RoomSingle) return false;
  // The answer is walked to and measured from the hero.
  if (!m_hero) return false;

  if (m_lockedAgainstCard) {
    // Held by a lock unit other than the one being answered: let the plan go.
    const int lock = m_hero->CheckLockedByUnit(GameData::g_listCheckLockUnit, nullptr);
    if (lock > 0 && lock != cardIdOf(m_lockedAgainstCard->m_cardData)) m_lockedAgainstCard = nullptr;
  }
  if (m_lockedAgainstCard) {
    m_aiPlaceAgainstCardState = MoveAndPlaceAgainstCard(m_lockedAgainstCard->Unit(), m_lockedAgainstCard, op);
    if (m_aiPlaceAgainstCardState == R::Break) return true;
    if (m_aiPlaceAgainstCardState == R::PlaceSucceed) {
      ResetAgainstCardFixOnTop();
      return true;
    }
  }

  for (Player* enemy : LockStep::deref(GameData::g_troopManager).getEnemyPlayer(m_troop, false)) {
    std::vector<AIAgainstCard*>& list = enemy->m_listPlacedCardsToAgainst;
    for (std::size_t i = list.size(); i-- > 0;)
      if (stale(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    for (AIAgainstCard* entry : list)
      entry->Distance = FixVector3::Distance(m_hero->m_fixv3LogicPosition, entry->Unit()->m_fixv3LogicPosition);
    SortAgainstCards(list);

    for (std::size_t i = 0; i < list.size(); ++i) {
      AIAgainstCard* entry = list[i];
      m_lockedAgainstCard = entry;
      BattleUnitObject* unit = entry->Unit();
      // Where the state is left alone it keeps what the previous entry gave.
      switch (entry->m_placeType) {
        case AIPlaceType::AIPlace:
          if (!unit) break;
          if (unit->m_bKilled) {
            if (m_hero->GetNearestUnitInVision().IsNull()) {
              m_aiPlaceAgainstCardState = R::Break;
              return true;
            }
            m_aiPlaceAgainstCardState = AIPlaceCard(entry->m_linkedCardData, op);
          } else {
            m_aiPlaceAgainstCardState = R::Continue;
            m_lockedAgainstCard = nullptr;
          }
          break;
        case AIPlaceType::MovePlaceOrClearCard:
          if (!unit) break;
          if (!unit->m_bKilled) {
            m_aiPlaceAgainstCardState = MoveAndPlaceAgainstCard(unit, entry, op);
          } else {
            unbind(*entry);
            entry->m_cardData = nullptr;
          }
          break;
        case AIPlaceType::MovePlaceOrAIPlace:
          if (!unit) break;
          m_aiPlaceAgainstCardState =
              unit->m_bKilled ? AIPlaceCard(entry->m_linkedCardData, op) : MoveAndPlaceAgainstCard(unit, entry, op);
          break;
        default: break;
      }
      switch (m_aiPlaceAgainstCardState) {
        case R::Continue: continue;
        case R::Break: return true;
        case R::PlaceSucceed:
          entry->m_cardData = nullptr;
          unbind(*entry);
          m_lockedAgainstCard = nullptr;
          ResetAgainstCardFixOnTop();
          return true;
        case R::WaitForEnergy: return false;
        default:
          unbind(*entry);
          m_lockedAgainstCard = nullptr;
          continue;
      }
    }
  }
  return false;
}

AIPlaceCardResult PlayerAI::MoveAndPlaceAgainstCard(BattleUnitObject* unit, AIAgainstCard* entry,
                                                    Packet::GameOpToClient& op) {
  using R = AIPlaceCardResult;
  if (!entry || !unit || unit->m_bKilled) return R::Next;
  const R result = AIMoveAndPlaceCardUnit(unit, entry->m_linkedCardData,
                                          static_cast<AITargetDistance>(entry->m_targetDistance),
                                          static_cast<AITargetPositionType>(entry->m_targetPositionType),
                                          m_fixPlaceCardSizeUnit - kPlaceMargin, op);
  if (result == R::Continue) {
    // Not now: this unit is answered after the others from now on.
    if (AIAgainstCard* first = unit->AgainstCardData()) first->m_bFixOnTop = -1;
    return R::Continue;
  }
  if (result == R::PlaceSucceed) {
    entry->m_cardData = nullptr;
    unit->RemoveAgainstCardData(entry);
    m_lockedAgainstCard = nullptr;
  }
  return result;
}

AIPlaceCardResult PlayerAI::AIMoveAndPlaceCardUnit(BattleUnitObject* unit, CardData* card, AITargetDistance distance,
                                                   AITargetPositionType position, Fix64 threshold,
                                                   Packet::GameOpToClient& op) {
  using R = AIPlaceCardResult;
  if (!card || !unit || unit->m_bKilled) return R::Next;
  // A card still in the deck has to come by a change; the last changes are
  // not spent before a single opponent that still has more.
  const bool inHand = card->m_fInListTime != Fix64::Zero;
  if (!inHand && !AICheckChangeCardsTimes()) return R::Continue;
  if (!m_hero) return R::Break;

  if (FixVector3::Distance(m_hero->m_fixv3LogicPosition, unit->m_fixv3LogicPosition) <= threshold) {
    if (inHand) return AIPlaceCardAtUnit(unit, card, distance, position, op);
    if (!ChangeAgainstCard(card)) return R::Continue;
    waitDecision();
    return R::Break;
  }

  AIStateManager& machine = *m_aiSateManager;
  if (AIState* current = machine.CurrentAiState()) {
    if (!current->CanCancel()) return R::Break;
    if (current->Kind() == AIStateKind::MoveTo && static_cast<AIStateMoveTo*>(current)->SameTarget(unit))
      return R::Break;
    machine.CancelCurrentAiState();
  }
  machine.SetCurrentAiState(GameData::Arena().make<AIStateMoveTo>(this, unit, threshold, true));
  return R::Break;
}

AIPlaceCardResult PlayerAI::AIPlaceCardAtUnit(BattleUnitObject* unit, CardData* card, AITargetDistance distance,
                                              AITargetPositionType position, Packet::GameOpToClient& op) {
  using R = AIPlaceCardResult;
  using G = GameData;
  if (!card || !card->m_cardBase || !unit) return R::Next;
  if (m_nEnergy < card->m_cardBase->m_nCardEnergy + AiEnergyRemain()) return R::WaitForEnergy;
  // Neither a card just drawn nor onto a unit just arrived.
  if (G::g_fixGameLogicTime - card->m_fInListTime < Fix64::One || unit->m_fixActuallyDuration < Fix64::One)
    return R::Break;

  const UnitBasePtr cardUnit = card->m_cardBase->getUnitBase();
  const std::vector<AITargetBase> rules = {AITargetBase(1, TargetType::Enemy, 0, AITargetState::None, distance,
                                                        position, std::vector<BattleUnitObject*>{unit})};
  const std::optional<AITargetPositionNode> node =
      AIBase::getPlacePosition(this, Fix64::Hunderd, card->m_cardBase->m_cardType,
                               cardUnit ? cardUnit->m_unitAtkDistance : Fix64::Zero,
                               cardUnit ? cardUnit->m_unitBodyWidth : Fix64::Zero, rules);
  Fix64 x = unit->m_fixv3LogicPosition.x;
  Fix64 z = unit->m_fixv3LogicPosition.z;
  if (node) {
    x = node->point.x;
    z = node->point.z;
  } else {
    // The unit itself, moved toward the own hero.
    Fix64 d = Fix64::Zero;
    switch (distance) {
      case AITargetDistance::Body_Width:
        d = unit->m_unitBase ? unit->m_unitBase->m_unitBodyWidth : Fix64::Zero;
        break;
      case AITargetDistance::Attack_Distance: d = card->m_fixAttackDistance; break;
      case AITargetDistance::Fixed_Distance1: d = G::g_fixDistance1; break;
      case AITargetDistance::Fixed_Distance2: d = G::g_fixDistance2; break;
      case AITargetDistance::Fixed_Distance3: d = G::g_fixDistance3; break;
      default: break;
    }
    if (d != Fix64::Zero && m_hero) {
      const FixVector3 toHero = (m_hero->m_fixv3LogicPosition - unit->m_fixv3LogicPosition).GetNormalized();
      x = unit->m_fixv3LogicPosition.x + toHero.x * d;
      z = unit->m_fixv3LogicPosition.z + toHero.z * d;
    }
  }
  placeAndWait(op, card, x, z);
  return R::PlaceSucceed;
}

void PlayerAI::ResetAgainstCardFixOnTop() {
  for (Player* enemy : LockStep::deref(GameData::g_troopManager).getEnemyPlayer(m_troop, false))
    for (AIAgainstCard* entry : enemy->m_listPlacedCardsToAgainst)
      if (entry && entry->m_bFixOnTop == -1) entry->m_bFixOnTop = 1;
}

void PlayerAI::ActionRefreshPlaceCardsToAgainstList() {
  if (!m_lockedAgainstCard) return;
  const BattleUnitObject* unit = m_lockedAgainstCard->Unit();
  if (unit && unit->m_type == CardType::ArsenalTower) return;
  if (m_aiSateManager->CurrentAiState() && m_aiSateManager->CurrentAiState()->CanCancel())
    m_aiSateManager->ClearCurrentAiState();
  m_lockedAgainstCard = nullptr;
}

bool PlayerAI::AIPlaceRelationCard(Packet::GameOpToClient& op) {
  if (!m_aICardRelationData || !m_hero) return false;
  if (m_hero->CheckLockedByUnit(GameData::g_listCheckLockUnit) > 0) return false;
  AICardRelationData& relation = *m_aICardRelationData;
  CardData* partner = relation.m_relationCardData;
  AIPlaceCardResult result = AIPlaceCardResult::Unknown;
  if (!relation.m_unit || relation.m_unit->m_bKilled) {
    result = AIPlaceCard(partner, op);
  } else {
    const UnitBasePtr partnerUnit = partner && partner->m_cardBase ? partner->m_cardBase->getUnitBase() : nullptr;
    result = AIMoveAndPlaceCardUnit(relation.m_unit, partner, static_cast<AITargetDistance>(relation.m_targetDistance),
                                    static_cast<AITargetPositionType>(relation.m_targetPositionType),
                                    partnerUnit ? partnerUnit->m_unitAtkDistance : Fix64::Zero, op);
  }
  if (result == AIPlaceCardResult::PlaceSucceed) m_aICardRelationData = nullptr;
  return true;
}

bool PlayerAI::ChangeAgainstCard(CardData* card) {
  using G = GameData;
  if (m_nChangeCardTimes >= m_nMaxChangeCardTimes || m_listDecks.empty() || !AICheckChangeCardsTimes()) return false;
  if (card) {
    const auto at = std::find(m_listDecks.begin(), m_listDecks.end(), card);
    if (at == m_listDecks.end()) return false;
    // Room in the hand: the card only goes to the top of the deck and comes
    // with the next draw.
    if (m_cardsInHands.ListNormalCard().size() < 5) {
      if (at != m_listDecks.begin()) std::iter_swap(at, m_listDecks.begin());
      return false;
    }
  }
  const std::vector<Player*> enemies = LockStep::deref(G::g_troopManager).getEnemyPlayer(m_troop, false);
  if (enemies.size() != 1) return true;
  m_nChangeCardTimes += 1;
  const Player& opponent = *enemies.front();

  // The counter entries the opponent's units and cards call for, in order:
  // its units, its hand, its deck (a card without one counts as none).
  std::vector<const AIAgainstCard*> collected;
  for (const BattleUnitObject* unit : opponent.m_listUnits)
    if (const AIAgainstCard* entry = unit->AgainstCardData()) collected.push_back(entry);
  for (const CardData* c : opponent.m_cardsInHands.ListNormalCard())
    if (c) collected.push_back(c->m_againstCardDataInPlayer);
  for (const CardData* c : opponent.m_listDecks) collected.push_back(c->m_againstCardDataInPlayer);

  // The whole hand goes to the back of the deck.
  int handCount = 0;
  for (CardData* c : m_cardsInHands.ListNormalCard())
    if (c) {
      m_listDecks.push_back(c);
      ++handCount;
    }
  m_cardsInHands.ClearNormalCards();

  // The counter cards come first, in the order of the opponent's cards.
  std::vector<CardData*> pending;
  for (const AIAgainstCard* entry : collected) {
    CardData* counter = entry ? entry->m_linkedCardData : nullptr;
    if (!counter || std::find(pending.begin(), pending.end(), counter) != pending.end()) continue;
    const auto at = std::find(m_listDecks.begin(), m_listDecks.end(), counter);
    if (at == m_listDecks.end()) continue;
    pending.push_back(counter);
    m_listDecks.erase(at);
  }
  // A relation partner goes somewhere among the first hand slots, one draw
  // each. The bound may pass the end of pending (the card then goes last) or
  // fall to 0 and below with more partners than slots: Next(0) still takes
  // its step and gives 0, and the card is appended.
  int inserted = 0;
  for (CardData* c : m_listDecks) {
    if (!c->m_cardRelationData) {
      pending.push_back(c);
      continue;
    }
    const int bound = handCount - inserted;
    if (bound >= 1) {
      const auto at = std::min(static_cast<std::size_t>(SRandom::Next(bound)), pending.size());
      pending.insert(pending.begin() + static_cast<std::ptrdiff_t>(at), c);
    } else {
      SRandom::Next(0);
      pending.push_back(c);
    }
    ++inserted;
  }
  m_listDecks.clear();

  // The hand is dealt from the front.
  for (int attempts = 0; handCount > 0 && !pending.empty() && attempts < 50; ++attempts)
    if (m_cardsInHands.AddToNormal(pending.front())) {
      pending.erase(pending.begin());
      --handCount;
    }
  for (CardData* c : pending) {
    c->m_fInListTime = Fix64::Zero;
    m_listDecks.push_back(c);
  }
  for (CardData* c : m_cardsInHands.ListNormalCard())
    if (c && c->m_fInListTime == Fix64::Zero) c->m_fInListTime = G::g_fixGameLogicTime;
  return true;
}

}  // namespace HotFix_Common
