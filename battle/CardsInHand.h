#pragma once
// A player's hand: at most GameData::g_nMaxCards normal cards, magic cards
// held apart without a limit, and every card of the hand in the order it came
// in (placing looks cards up there).
//
// How a card leaves the normal list is the game mode's rule
// (g_map->playerCardRemoveType), read at every operation: the list closes up
// (DeleteFromList), or the card's entry becomes empty and the other cards keep
// their places (SetCardNull; the list then always has g_nMaxCards entries).
// The hand refers to the player's CardData records; the player owns them.

#include <vector>

#include "battle/CardData.h"

namespace HotFix_Common {

class BattleUnitObject;

class CardsInHand {
 public:
  // The game mode must exist: the empty-slot mode fills the normal list now.
  CardsInHand();

  // False, and nothing changes, when the normal cards are full.
  bool AddToNormal(CardData* card);
  void AddToMagic(CardData* card);
  // The card that stood at pos, or none (pos outside the list: nothing changes).
  CardData* ChangeCardInNormal(int pos, CardData* card);
  void RemoveFromNormal(CardData* card);
  void RemoveAtFromNormal(int n);
  // Every placed card leaves the hand this way.
  void Remove(CardData* card);
  void Clear();
  // Normal cards only; magic cards stay.
  void ClearNormalCards();

  // The first card whose relation record refers to unit loses the record.
  // (A template so that the computer players' record type need only be
  // declared here; it is compiled where that type is complete.)
  template <class Relation = AICardRelationData>
  bool RemoveRelationCardData(BattleUnitObject* unit) {
    for (CardData* card : m_listAllCard) {
      Relation* relation = card->m_cardRelationData;
      if (relation && relation->m_unit == unit) {
        card->m_cardRelationData = nullptr;
        return true;
      }
    }
    return false;
  }

  const std::vector<CardData*>& ListNormalCard() const { return m_listNormalCard; }
  const std::vector<CardData*>& ListMagicCard() const { return m_listMagicCard; }
  const std::vector<CardData*>& ListAllCard() const { return m_listAllCard; }

  std::vector<CardData*> m_listNormalCard;  // empty entries only in the empty-slot mode
  std::vector<CardData*> m_listMagicCard;
  std::vector<CardData*> m_listAllCard;     // never holds an empty entry
};

}  // namespace HotFix_Common
