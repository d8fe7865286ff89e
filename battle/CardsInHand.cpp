/*
 * Keeps the normal and magic lists in step with the list of all cards, so that a card entering or
 * leaving one of them does the same in the other. The removal mode is asked of the current map at
 * each step and decides whether a normal card's place is emptied or closed up. Cards that enter
 * are stamped with the logic time.
 */
#include "battle/CardsInHand.h"

#include <algorithm>

#include "battle/GameData.h"
#include "battle/ports/LogTools.h"
#include "maps/MapObject.h"

namespace HotFix_Common {
namespace {

bool emptySlotMode() {
  return LockStep::deref(GameData::g_map).playerCardRemoveType == PlayerCardRemoveType::SetCardNull;
}

// A negative limit becomes 0 here; cast directly it would turn into a huge size.
std::size_t maxCards() { return GameData::g_nMaxCards > 0 ? static_cast<std::size_t>(GameData::g_nMaxCards) : 0; }

// Removes the first occurrence; false when absent.
bool eraseFirst(std::vector<CardData*>& list, const CardData* card) {
  const auto it = std::find(list.begin(), list.end(), card);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

CardsInHand::CardsInHand() {
  // AddToNormal looks for empty entries in this mode, so without this fill every card would be
  // refused.
  if (emptySlotMode()) m_listNormalCard.assign(maxCards(), nullptr);
}

bool CardsInHand::AddToNormal(CardData* card) {
  if (!card) return false;
  if (emptySlotMode()) {
    // The leftmost gap is taken: in A, empty, C, empty the card goes to index 1.
    const auto slot = std::find(m_listNormalCard.begin(), m_listNormalCard.end(), nullptr);
    if (slot == m_listNormalCard.end()) return false;
    *slot = card;
  } else {
    if (m_listNormalCard.size() >= maxCards()) return false;
    m_listNormalCard.push_back(card);
  }
  // A refused card has already returned, so it joins neither list and keeps its old time.
  m_listAllCard.push_back(card);
  card->m_fInListTime = GameData::g_fixGameLogicTime;
  return true;
}

void CardsInHand::AddToMagic(CardData* card) {
  if (!card) return;
  m_listMagicCard.push_back(card);
  m_listAllCard.push_back(card);
  card->m_fInListTime = GameData::g_fixGameLogicTime;
}

CardData* CardsInHand::ChangeCardInNormal(int pos, CardData* card) {
  if (!card || pos < 0 || static_cast<std::size_t>(pos) >= m_listNormalCard.size()) return nullptr;
  CardData* old = m_listNormalCard[static_cast<std::size_t>(pos)];
  m_listNormalCard[static_cast<std::size_t>(pos)] = card;
  card->m_fInListTime = GameData::g_fixGameLogicTime;
  if (!old) {
    // An empty slot of the empty-slot mode: the card simply joins the hand.
    m_listAllCard.push_back(card);
    return nullptr;
  }
  old->m_fInListTime = Fix64::Zero;
  // The new card inherits the old one's position: A, M, B with A swapped for D becomes D, M, B.
  const auto it = std::find(m_listAllCard.begin(), m_listAllCard.end(), old);
  if (it == m_listAllCard.end())
    LogTools::LogError("out of all cards!");
  else
    *it = card;
  return old;
}

void CardsInHand::RemoveFromNormal(CardData* card) {
  if (!card) return;
  if (emptySlotMode()) {
    const auto it = std::find(m_listNormalCard.begin(), m_listNormalCard.end(), card);
    if (it != m_listNormalCard.end()) *it = nullptr;
  } else {
    eraseFirst(m_listNormalCard, card);
  }
  eraseFirst(m_listAllCard, card);
}

void CardsInHand::RemoveAtFromNormal(int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= m_listNormalCard.size()) return;
  const auto at = m_listNormalCard.begin() + n;
  // Read before the entry is emptied or erased, since the card can't be reached through it
  // afterwards.
  CardData* card = *at;
  if (emptySlotMode())
    *at = nullptr;
  else
    m_listNormalCard.erase(at);
  if (card) eraseFirst(m_listAllCard, card);
}

void CardsInHand::Remove(CardData* card) {
  // A card missing from a list is no error, so this serves both kinds; the second call also takes
  // a magic card off the list of all cards.
  eraseFirst(m_listMagicCard, card);
  RemoveFromNormal(card);
}

void CardsInHand::Clear() {
  if (emptySlotMode())
    std::fill(m_listNormalCard.begin(), m_listNormalCard.end(), nullptr);
  else
    m_listNormalCard.clear();
  m_listMagicCard.clear();
  m_listAllCard.clear();
}

void CardsInHand::ClearNormalCards() {
  // Must run before the normal list is emptied, as that list tells which cards to drop.
  for (CardData* card : m_listNormalCard)
    if (card) eraseFirst(m_listAllCard, card);
  if (emptySlotMode())
    std::fill(m_listNormalCard.begin(), m_listNormalCard.end(), nullptr);
  else
    m_listNormalCard.clear();
}

}  // namespace HotFix_Common
