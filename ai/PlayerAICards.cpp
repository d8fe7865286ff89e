// PlayerAI: the card step of the decision cycle, the pickers over hand and
// deck, the computer's own hand change, the energy reserve and the placement
// on an arsenal tower.
//
// Every draw from SRandom here is part of the battle: the pickers draw only
// when they see more than one candidate, and the steps draw in the order
// they are written.

#include <algorithm>
#include <string>

#include "ai/AIAgainstCard.h"
#include "ai/AIState.h"
#include "ai/AIStateManager.h"
#include "ai/PlayerAI.h"
#include "battle/CardData.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/ports/LogTools.h"
#include "battle/units/UnitArsenalTower.h"
#include "battle/units/UnitHero.h"
#include "maps/MapObject.h"

namespace HotFix_Common {
namespace {

// A mask of 0 matches everything, else one shared bit is enough.
bool maskMatches(int mask, int value) { return mask == 0 || (mask & value) != 0; }

// Soldier cards an arsenal tower takes.
constexpr int kArsenalTowerCatalog = 0x80;
// The two kinds of cards the computer keeps in its hand after a change.
constexpr int kKeepSortMelee = 64;
constexpr int kKeepSortRanged = 128;

bool fitsArsenalTower(const CardData* card) {
  return card && card->m_cardBase && card->m_cardBase->m_cardType == CardType::Soldier &&
         (card->m_cardBase->m_nAICatalog & kArsenalTowerCatalog) != 0;
}

// The cards a picker may choose: not bound as a counter card, matching both
// masks and, when ids are given, one of them. A card without a definition
// can never be placed and is never chosen.
bool isCandidate(const CardData* card, int catalog, int sort, const std::vector<int>* cardIds) {
  if (!card || !card->m_cardBase || card->m_againstCardDataInAI) return false;
  const CardBase& base = *card->m_cardBase;
  if (!maskMatches(catalog, base.m_nAICatalog) || !maskMatches(sort, base.m_nAISort)) return false;
  if (cardIds && !cardIds->empty() && std::find(cardIds->begin(), cardIds->end(), base.m_nCardId) == cardIds->end())
    return false;
  return true;
}

// Of several candidates: the first by the orders, else one drawn at random.
template <class C>
const C* pickAmong(const std::vector<C>& candidates, const std::vector<int>* orders,
                   int (*idOf)(const C&)) {
  if (candidates.empty()) return nullptr;
  if (candidates.size() == 1) return &candidates.front();
  if (orders)
    for (int id : *orders)
      for (const C& c : candidates)
        if (idOf(c) == id) return &c;
  return &candidates[static_cast<std::size_t>(SRandom::Range(0, static_cast<int>(candidates.size())))];
}

// The card's placement row in the tables the player was made with.
AIBasePtr placementRow(const AIManager::Tables& tables, int cardId) {
  for (const AIBasePtr& row : tables.m_listAI)
    if (row->m_nCardId == cardId) return row;
  return nullptr;
}

int idOfCard(CardData* const& card) { return cardIdOf(card); }
int idOfIndexed(const CardDataIndex& card) { return cardIdOf(card.data); }

}  // namespace

// --- small pieces ---

void PlayerAI::writePlacement(Packet::GameOpToClient& op, const CardData* card, Fix64 x, Fix64 z) {
  op.set_cardid(cardIdOf(card));
  op.set_slotid(card->m_nSlotId);
  op.set_placecardx(x.m_rawValue);
  op.set_placecardy(z.m_rawValue);
}

void PlayerAI::waitDecision() { m_fixNextPlaceCard = GameData::g_fixGameLogicTime + m_fixAiTime; }

void PlayerAI::placeAndWait(Packet::GameOpToClient& op, const CardData* card, Fix64 x, Fix64 z) {
  writePlacement(op, card, x, z);
  waitDecision();
}

int PlayerAI::AiEnergyRemain() {
  if (m_aiEnergyRemain.empty()) return 0;
  // One entry per 20 s of battle time, the last one from then on.
  const int period = static_cast<int>(GameData::g_fixGameLogicTime / 20);
  const std::size_t last = m_aiEnergyRemain.size() - 1;
  return m_aiEnergyRemain[period < 0 ? 0 : std::min(static_cast<std::size_t>(period), last)];
}

bool PlayerAI::AICheckChangeCardsTimes() const {
  const std::vector<Player*> enemies =
      LockStep::deref(GameData::g_troopManager).getEnemyPlayer(m_troop, false);
  if (enemies.size() != 1) return true;
  const Player& opponent = *enemies.front();
  return opponent.m_nMaxChangeCardTimes - opponent.m_nChangeCardTimes < m_nMaxChangeCardTimes - m_nChangeCardTimes;
}

// --- the pickers ---

CardData* PlayerAI::AIGetCardFromNormal(int catalog, int sort, const std::vector<int>* cardIds,
                                        const std::vector<int>* orders) {
  std::vector<CardData*>& candidates = m_handCandidates;
  candidates.clear();
  for (CardData* card : m_cardsInHands.ListNormalCard())
    if (isCandidate(card, catalog, sort, cardIds)) candidates.push_back(card);
  CardData* const* chosen = pickAmong(candidates, orders, idOfCard);
  return chosen ? *chosen : nullptr;
}

std::optional<CardDataIndex> PlayerAI::AIGetCardFromDecks(int catalog, int sort, const std::vector<int>* cardIds,
                                                          const std::vector<int>* orders) {
  std::vector<CardDataIndex>& candidates = m_deckCandidates;
  candidates.clear();
  for (std::size_t i = 0; i < m_listDecks.size(); ++i)
    if (isCandidate(m_listDecks[i], catalog, sort, cardIds))
      candidates.emplace_back(m_listDecks[i], static_cast<int>(i));
  const CardDataIndex* chosen = pickAmong(candidates, orders, idOfIndexed);
  if (!chosen) return std::nullopt;
  return *chosen;
}

// --- the computer's hand change ---

CardData* PlayerAI::ChangeCard(int catalog, int sort, const std::vector<int>* cardIds,
                               const std::vector<int>* orders) {
  const int deckSize = static_cast<int>(m_listDecks.size());
  if (deckSize == 0) return nullptr;
  const std::optional<CardDataIndex> changed = AIGetCardFromDecks(catalog, sort, cardIds, orders);
  if (!changed) return nullptr;
  std::vector<CardData*>& hand = m_cardsInHands.m_listNormalCard;
  const int handCount = static_cast<int>(hand.size());
  if (m_nChangeCardTimes >= m_nMaxChangeCardTimes || handCount == 0) {
    MoveDecksCardToTop(*changed);
    return nullptr;
  }
  m_nChangeCardTimes += 1;

  // Swaps a deck card into a hand position, the hand card into its deck
  // slot. The empty slots some modes leave (3v3) take nothing: the deck
  // keeps the card rather than receive none in exchange. The draw that chose
  // the slot has been taken all the same.
  const auto swapIn = [&](int position, int deckIndex) {
    if (!hand[static_cast<std::size_t>(position)]) return;
    CardData* incoming = m_listDecks[static_cast<std::size_t>(deckIndex)];
    m_listDecks[static_cast<std::size_t>(deckIndex)] = m_cardsInHands.ChangeCardInNormal(position, incoming);
  };
  std::vector<int> used;
  const auto isUsed = [&used](int p) { return std::find(used.begin(), used.end(), p) != used.end(); };

  const int first = SRandom::Next(handCount);
  used.push_back(first);
  swapIn(first, changed->index);

  // Keep one card of each kind the computer likes to hold, when the deck has
  // one and the hand has none.
  for (const int keep : {kKeepSortMelee, kKeepSortRanged}) {
    if (static_cast<int>(used.size()) >= handCount) break;
    if (AIGetCardFromNormal(0, keep, nullptr, nullptr)) continue;
    const std::optional<CardDataIndex> wanted = AIGetCardFromDecks(0, keep, nullptr, nullptr);
    if (!wanted) continue;
    int position = SRandom::Next(handCount);
    while (isUsed(position)) position = SRandom::Next(handCount);
    used.push_back(position);
    swapIn(position, wanted->index);
  }

  // The rest of the hand is dealt anew from anywhere in the deck.
  for (int position = 0; position < handCount; ++position) {
    if (isUsed(position)) continue;
    const int index = SRandom::Next(deckSize);
    swapIn(position, index);
  }
  return changed->data;
}

// --- the card step ---

void PlayerAI::placeCardAI(Packet::GameOpToClient& op) {
  using G = GameData;
  if (m_cardsInHands.ListAllCard().empty() || G::g_fixGameLogicTime < m_fixNextPlaceCard) return;
  if (const AIState* state = m_aiSateManager->CurrentAiState();
      state && state->Kind() == AIStateKind::MoveToTreasure_BotPurify)
    return;

  // Relation and counter cards come first.
  if (m_nGroup > 0 && (AIPlaceRelationCard(op) || PlaceAgainstCard(op))) {
    waitDecision();
    return;
  }

  if (canDrawCard() && m_nEnergy >= G::g_nDrawCardEnergy) {
    op.set_changecard(2);
    waitDecision();
    return;
  }

  MapObject& map = LockStep::deref(G::g_map);
  const std::vector<CardData*>& hand = m_cardsInHands.ListNormalCard();
  if (m_nChangeCardTimes < m_nMaxChangeCardTimes && static_cast<int>(hand.size()) == G::g_nMaxCards &&
      !m_listDecks.empty()) {
    // A full hand of magic cards (a full row of slots where the mode leaves
    // empty ones) asks for a change.
    const bool emptySlots = map.playerCardRemoveType == PlayerCardRemoveType::SetCardNull;
    bool all = true;
    for (const CardData* card : hand)
      all = all && (emptySlots ? card != nullptr
                               : card && card->m_cardBase && card->m_cardBase->m_cardType == CardType::Magic);
    if (all && AICheckChangeCardsTimes()) {
      waitDecision();
      op.set_changecard(1);
      return;
    }
  }

  const bool faceToFace = map.Catalog == 6;
  Fix64 min = Fix64::Hunderd;
  if (faceToFace) {
    // Face to face cards may land from the own side's front line on.
    if (m_troop)
      for (const Player* p : m_troop->m_listPlayer)
        for (const BattleUnitObject* unit : p->m_listUnits)
          min = Fix64::Min(min, unit->m_fixv3LogicPosition.x - unit->m_fixVisionDistance);
    const FixVector2 rect = map.GetPlaceRect(this);
    if (min < rect.x) min = rect.x;
  }

  const std::optional<HotFix_Common::AIPlaceCard> choice = SelectCard(this);
  CardData* card = choice ? choice->cardData : nullptr;
  if (!card || !card->m_cardBase ||
      (card->m_fInListTime > Fix64::Zero && G::g_fixGameLogicTime - card->m_fInListTime < Fix64(2)) ||
      !card->m_cardBase->getUnitBase() || m_nEnergy < card->m_cardBase->m_nCardEnergy) {
    waitDecision();
    return;
  }

  TroopManager& troops = LockStep::deref(G::g_troopManager);
  const auto targetInVision = [&](Fix64 vision) {
    const std::optional<TargetObject> found = troops.getNearestTargetInVision(m_hero, vision);
    return found && !found->IsNull();
  };
  const CardType type = card->m_cardBase->m_cardType;
  const FixVector3& rulePoint = choice->position;
  const bool hasRulePoint = !FixVector3::IsInfinity(rulePoint);
  // The vision tests look around the hero. A seat without one (a crystal's
  // or the treasures' owner) has no place to look from: no card, and no
  // wait, as when the placement rules find no point.
  const bool looksAround = !faceToFace && (type == CardType::Magic || type == CardType::Building);
  if (looksAround && !m_hero) return;
  if (type == CardType::Magic) {
    if (!faceToFace && !targetInVision(m_fixPlaceCardSizeMagic)) {
      waitDecision();
      return;
    }
    if (hasRulePoint) {
      if (faceToFace && rulePoint.x < min) return;
      placeAndWait(op, card, rulePoint.x, rulePoint.z);
      return;
    }
  } else if (faceToFace) {
    // The face-to-face map puts units where it wants them.
    placeAndWait(op, card, Fix64::Zero, Fix64::Zero);
    return;
  } else {
    if (type == CardType::Building && !targetInVision(m_fixPlaceCardSizeUnit)) {
      waitDecision();
      return;
    }
    if (hasRulePoint) {
      placeAndWait(op, card, rulePoint.x, rulePoint.z);
      return;
    }
  }

  const AIBasePtr placement = placementRow(*m_tables, cardIdOf(card));
  if (!placement) {
    placeAndWait(op, card, Fix64::Zero, Fix64::Zero);
    return;
  }
  const std::optional<AITargetPositionNode> node = AIBase::getPlacePosition(
      this, min, placement->m_cardBase->m_cardType,
      placement->m_unitBase ? placement->m_unitBase->m_unitAtkDistance : Fix64::Zero,
      placement->m_unitBase ? placement->m_unitBase->m_unitBodyWidth : Fix64::Zero, placement->m_aiTargetList);
  if (!node) return;
  placeAndWait(op, card, node->point.x, node->point.z);
}

std::optional<HotFix_Common::AIPlaceCard> PlayerAI::SelectCard(PlayerAI* player) {
  using G = GameData;
  // Nothing to do below the cheapest card held (or 5).
  int floor = 5;
  for (const CardData* card : player->m_cardsInHands.ListAllCard())
    if (card->m_cardBase) floor = std::min(floor, card->m_cardBase->m_nCardEnergy);
  if (player->m_nEnergy < floor) return std::nullopt;

  AISelectCard::ClearCache();
  for (const AISelectCardPtr& rule : player->m_listAISelectCard) {
    FixVector3 target = FixVector3::Infinity;
    if (!rule->Check(player, &target)) continue;
    if (rule->HoldsBack()) return std::nullopt;
    if (rule->Energy > 0 && player->m_nEnergy < rule->Energy) return std::nullopt;
    if (CardData* card = player->AIGetCardFromNormal(rule->CardCatalog, rule->CardSort, &rule->CardIds, &rule->Orders))
      return HotFix_Common::AIPlaceCard(card, target);
    if (rule->ChangeCard == 1 &&
        player->ChangeCard(rule->CardCatalog, rule->CardSort, &rule->CardIds, &rule->Orders))
      return std::nullopt;
  }
  // Long without a card: the hero goes for a treasure box.
  if (player->m_nGroup > 0 && G::g_fixGameLogicTime - player->LastPlaceCardStamp > Fix64(G::g_nPlaceCardSpace))
    player->m_aiSateManager->ForceToPickTreasure(G::g_nPlaceCardSpace, true);
  return std::nullopt;
}

// --- placements the counter cards and the states ask for ---

AIPlaceCardResult PlayerAI::AIPlaceCard(CardData* card, Packet::GameOpToClient& op) {
  if (!card || !card->m_cardBase) return AIPlaceCardResult::Next;
  if (m_nEnergy < card->m_cardBase->m_nCardEnergy + AiEnergyRemain()) return AIPlaceCardResult::Continue;
  const AIBasePtr placement = placementRow(*m_tables, card->m_cardBase->m_nCardId);
  if (!placement) return AIPlaceCardResult::Next;
  const std::optional<AITargetPositionNode> node = AIBase::getPlacePosition(
      this, Fix64::Hunderd, placement->m_cardBase->m_cardType,
      placement->m_unitBase ? placement->m_unitBase->m_unitAtkDistance : Fix64::Zero,
      placement->m_unitBase ? placement->m_unitBase->m_unitBodyWidth : Fix64::Zero, placement->m_aiTargetList);
  if (!node) return AIPlaceCardResult::Next;
  placeAndWait(op, card, node->point.x, node->point.z);
  return AIPlaceCardResult::PlaceSucceed;
}

bool PlayerAI::PlaceCardInArsenalTower(UnitArsenalTower* tower) {
  using G = GameData;
  if (G::g_fixGameLogicTime < m_fixNextPlaceCard) return false;
  // Taken by somebody: nothing left to do there.
  if (!tower || !tower->m_player || tower->m_player->m_nPlayerId != TroopManager::TreasureTroopId) return true;
  const std::vector<CardData*>& held = m_cardsInHands.ListAllCard();
  if (held.empty()) return false;
  std::vector<CardData*> candidates;
  for (CardData* card : held)
    if (fitsArsenalTower(card)) candidates.push_back(card);
  if (!candidates.empty()) {
    CardData* card = candidates[static_cast<std::size_t>(SRandom::Next(static_cast<int>(candidates.size())))];
    if (m_nEnergy < card->m_cardBase->m_nCardEnergy) return false;
    placeAndWait(m_op, card, tower->m_fixv3LogicPosition.x, tower->m_fixv3LogicPosition.z);
    return true;
  }
  if (static_cast<int>(m_cardsInHands.ListNormalCard().size()) >= G::g_nMaxCards && !m_listDecks.empty()) {
    LogTools::LogError("no card for arsenal tower");
    return true;
  }
  return false;
}

int PlayerAI::GetUnitCardAmount() const {
  int amount = 0;
  for (const CardData* card : m_cardsInHands.ListAllCard())
    if (fitsArsenalTower(card)) ++amount;
  return amount;
}

bool PlayerAI::SetPlaceCardData(CardData* card, Fix64 x, Fix64 y) {
  if (!card || m_op.cardid() != 0 || GameData::g_fixGameLogicTime < m_fixNextPlaceCard) return false;
  writePlacement(m_op, card, x, y);
  return true;
}

bool PlayerAI::AIPlace6thCard(Packet::GameOpToClient& op) {
  const std::vector<CardData*>& magic = m_cardsInHands.ListMagicCard();
  if (magic.empty() || !m_hero) return false;
  for (Player* enemy : LockStep::deref(GameData::g_troopManager).getEnemyPlayer(m_troop, false)) {
    const BattleUnitObject* hero = enemy->heroUnit();
    if (!hero || hero->m_bKilled) continue;
    if (FixVector3::Distance(hero->m_fixv3LogicPosition, m_hero->m_fixv3LogicPosition) >
        GameData::g_fixPlaceCardSizeMagic)
      continue;
    if (AIPlaceCard(magic.front(), op) == AIPlaceCardResult::PlaceSucceed) return true;
  }
  return false;
}

}  // namespace HotFix_Common
