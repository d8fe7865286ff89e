#pragma once
// A card placement that waits for the next send tick: the local player's
// accepted drop, held by the frame exchange until AddCommand puts it into the
// outgoing operation. Only one waits at a time.

#include <cstdint>
#include <memory>
#include <utility>

namespace HotFix_Common {

class CardBase;

struct PlacedCardData {
  int m_nSlotId = 0;
  std::shared_ptr<const CardBase> m_cardBase;
  // The raw Fix64 ground coordinates x and z of the drop point.
  std::int64_t m_lX = 0;
  std::int64_t m_lY = 0;
  // The card's id, taken from its definition when the placement is made: it
  // is all of the definition that the operation carries.
  int m_nCardId = 0;

  PlacedCardData() = default;

  // (slot id, card, x, y). A template so that this header needs no card
  // definition: the caller, which holds one, instantiates it.
  template <class Card>
  PlacedCardData(int slotId, std::shared_ptr<const Card> card, std::int64_t x, std::int64_t y)
      : m_nSlotId(slotId), m_lX(x), m_lY(y), m_nCardId(card ? card->m_nCardId : 0) {
    m_cardBase = std::move(card);
  }

  // A placement known by card id only (scripts and tests).
  PlacedCardData(int slotId, int cardId, std::int64_t x, std::int64_t y)
      : m_nSlotId(slotId), m_lX(x), m_lY(y), m_nCardId(cardId) {}

  int SlotId() const { return m_nSlotId; }
  std::int64_t X() const { return m_lX; }
  std::int64_t Y() const { return m_lY; }
};

}  // namespace HotFix_Common
