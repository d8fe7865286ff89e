// Player: the flow of cards from the deck into the hand, the paid draw, the
// card change and the deck edits of the game modes and computer players.

#include <string>
#include <utility>

#include "ai/AIAgainstCard.h"
#include "battle/CardData.h"
#include "battle/GameData.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/players/Player.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/PlayerViews.h"
#include "battle/units/BattleUnitObject.h"
#include "maps/MapObject.h"

namespace HotFix_Common {
namespace {

bool hasCounterLink(const CardData* card) { return card->m_againstCardDataInAI || card->m_againstCardDataInPlayer; }

}  // namespace

void Player::takeCardFromDeck() {
  using G = GameData;
  if (G::g_fixGameLogicTime < m_fixNextTakeCard || !DecksToCards()) return;
  // Each wait is a second shorter than the last, down to none.
  m_fixNextTakeCard = G::g_fixGameLogicTime + m_fixCardAddFreq;
  m_fixCardAddFreq -= Fix64::One;
  if (m_fixCardAddFreq < Fix64::Zero) m_fixCardAddFreq = Fix64::Zero;
}

bool Player::DecksToCards() {
  if (m_listDecks.empty()) return false;
  CardData* card = m_listDecks.front();
  if (!m_cardsInHands.AddToNormal(card)) return false;
  card->m_fInListTime = GameData::g_fixGameLogicTime;
  cacheCardUnit(card);
  m_listDecks.erase(m_listDecks.begin());
  return true;
}

CardData* Player::addCardToDecks(int cardId, int /*amount*/, int /*index*/, int level, bool inCards) {
  CardData* card = newCard(cardId, level, 0);
  if (!inCards) {
    m_listDecks.push_back(card);
  } else if (!m_cardsInHands.AddToNormal(card)) {
    LogTools::LogError("addCardToDecks error");
  } else {
    cacheCardUnit(card);
  }
  // The slot id is used up even by a card the full hand refused.
  m_nCardSlotIndex += 1;
  return card;
}

bool Player::canDrawCard() const {
  return GameData::g_map && GameData::g_map->m_bShowDrawCard && m_listDecks.empty() &&
         static_cast<int>(m_cardsInHands.ListNormalCard().size()) < GameData::g_nMaxCards;
}

void Player::DrawCardCommand() {
  if (static_cast<int>(m_cardsInHands.ListNormalCard().size()) >= GameData::g_nMaxCards) {
    showTip("bt_tips_5");
    return;
  }
  if (canDrawCard()) FrameExchange::Current().SetDrawCard(true);
}

void Player::DrawCard() {
  if (m_nEnergy < GameData::g_nDrawCardEnergy) {
    showTip("bt_tips_1");
    return;
  }
  if (!canDrawCard()) {
    showTip("bt_tips_5");
    return;
  }
  if (m_listInitedDecks.empty())
    m_listInitedDecks.insert(m_listInitedDecks.end(), m_listLockedInitedDecks.begin(), m_listLockedInitedDecks.end());
  // A seat that started without cards has nothing to deal; the draw does
  // nothing rather than reading past the empty pile.
  if (m_listInitedDecks.empty()) return;
  CardData* first = m_listInitedDecks.front();
  CardData* fresh = addCardToDecks(cardIdOf(first), 0, 0, first->m_level, true);
  fresh->m_againstCardDataInPlayer = nullptr;
  fresh->m_againstCardDataInAI = nullptr;
  m_listInitedDecks.erase(m_listInitedDecks.begin());
  // The reserve of a computer player may refuse the payment; the card is
  // dealt all the same, on every client alike.
  decEnergy(GameData::g_nDrawCardEnergy, true);
  ShowDrawCard(fresh);
}

void Player::ShowDrawCard(CardData* card) {
  if (playerStatusView) playerStatusView->ShowDrawCard(card);
}

void Player::ChangeCardCommand() {
  if (CanChangeCard() && !m_listDecks.empty()) FrameExchange::Current().SetChangedCard(true);
}

CardData* Player::ChangeCard(int /*catalog*/, int /*sort*/, const std::vector<int>* /*cardIds*/,
                             const std::vector<int>* /*orders*/) {
  if (!CanChangeCard() || m_listDecks.empty()) return nullptr;
  m_nChangeCardTimes += 1;
  const std::size_t n = m_cardsInHands.ListNormalCard().size();
  for (CardData* card : m_cardsInHands.ListNormalCard()) {
    if (!card) continue;
    card->m_fInListTime = Fix64::Zero;
    const AIAgainstCard* against = card->m_againstCardDataInAI;
    const BattleUnitObject* unit = against ? against->m_unit : nullptr;
    if (unit && !unit->m_bKilled && unit->m_fixActuallyDuration > Fix64::Zero) {
      LogTools::Log("sss: " + (card->m_cardBase ? card->m_cardBase->m_sCardName : std::string()));
      m_listDecks.insert(m_listDecks.begin(), card);
    } else {
      // Anywhere but after the last card.
      const int at = SRandom::Next(static_cast<int>(m_listDecks.size()));
      m_listDecks.insert(m_listDecks.begin() + at, card);
    }
  }
  m_cardsInHands.ClearNormalCards();
  // Linked cards first in their order, then the others reversed.
  for (std::size_t i = m_listDecks.size(); i-- > 0;) {
    CardData* card = m_listDecks[i];
    if (hasCounterLink(card)) continue;
    m_listDecks.erase(m_listDecks.begin() + static_cast<std::ptrdiff_t>(i));
    m_listDecks.push_back(card);
  }
  // As many cards come back as the hand had entries. With empty slots
  // counted the deck may run out first: the refill stops there.
  for (std::size_t i = 0; i < n && !m_listDecks.empty(); ++i)
    if (m_cardsInHands.AddToNormal(m_listDecks.front())) m_listDecks.erase(m_listDecks.begin());
  if (GameData::g_map) GameData::g_map->OnPlayerChangedCard(this);
  return nullptr;
}

int Player::getAllCardAmount() const {
  return static_cast<int>(m_cardsInHands.ListNormalCard().size() + m_listDecks.size());
}

// The deck edits take indexes from the game mode's counter-deck set-up,
// which may apply one player's index to the other's deck: an index outside
// this deck changes nothing.
void Player::MoveCardToTop(const CardDataIndex& c) {
  if (c.index == 0 || c.index < 0 || static_cast<std::size_t>(c.index) >= m_listDecks.size()) return;
  m_listDecks.erase(m_listDecks.begin() + c.index);
  m_listDecks.insert(m_listDecks.begin(), c.data);
}

void Player::MoveDecksCardToTop(const CardDataIndex& c) {
  if (c.index == 0 || c.index < 0 || static_cast<std::size_t>(c.index) >= m_listDecks.size()) return;
  if (cardIdOf(c.data) == cardIdOf(m_listDecks.front())) return;
  m_listDecks[static_cast<std::size_t>(c.index)] = m_listDecks.front();
  m_listDecks.front() = c.data;
}

void Player::ChangeCardInPosition(CardData* card, int position) {
  if (!card || position < 0 || static_cast<std::size_t>(position) >= m_listDecks.size()) return;
  for (std::size_t i = 0; i < m_listDecks.size(); ++i) {
    if (m_listDecks[i] != card) continue;
    CardData* other = m_listDecks[static_cast<std::size_t>(position)];
    if (static_cast<std::size_t>(position) != i && card->m_bCanMove && other->m_bCanMove)
      std::swap(m_listDecks[i], m_listDecks[static_cast<std::size_t>(position)]);
    return;
  }
}

void Player::ClearCardsAndDecks() {
  m_cardsInHands.Clear();
  m_listDecks.clear();
  m_listInitedDecks.clear();
  m_listLockedInitedDecks.clear();
}

void Player::showTip(const char* tip) const {
  if (!m_bLocal) return;
  if (FloatTextUtils* texts = BattleServices::Current().floatTexts.get()) texts->ShowImageTips(tip);
}

}  // namespace HotFix_Common
