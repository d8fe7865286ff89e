/*
 * Loads the card table into an immutable catalogue and serves lookups and random draws from it.
 * Init reads the file and passes its text to InitAsync, which publishes what Parse has built.
 * Draws use the shared SRandom generator, so the number of steps and the bound of each are part of
 * the battle's result.
 */
#include "battle/defs/CardManager.h"

#include <algorithm>

#include "battle/ports/SimpleLoader.h"
#include "fixedpoint/SRandom.h"

namespace HotFix_Common {

CardManager& CardManager::Instance() {
  static CardManager instance;
  return instance;
}

// Starts with an empty catalogue, not a null pointer, so lookups before the first load simply find
// nothing.
CardManager::CardManager() : m_catalogue(std::make_shared<const Catalogue>()) {}

void CardManager::Reset() {
  m_catalogue = std::make_shared<const Catalogue>();
  m_bInited = false;
}

void CardManager::Init() {
  const auto text = SimpleLoader::LoadText(kTablePath);
  if (!text) throw TableError(TableWhere::File(kTablePath), "table file missing or unreadable");
  InitAsync(*text, kTablePath);
}

// Runs to completion before it returns, despite the name.
void CardManager::InitAsync(std::string_view dataJson, std::string_view file) {
  m_catalogue = Parse(dataJson, file);
  m_bInited = true;
}

std::shared_ptr<const CardManager::Catalogue> CardManager::Parse(std::string_view dataJson, std::string_view file) {
  const TableWhere fileWhere = TableWhere::File(file);
  const Json table = JsonCells::Parse(dataJson, fileWhere);
  JsonCells::Array(table, fileWhere);

  auto catalogue = std::make_shared<Catalogue>();
  for (std::size_t i = 0; i < table.size(); ++i) {
    TableWhere where = fileWhere;
    where.row = static_cast<int>(i);
    auto card = std::make_shared<const CardBase>(table[i], where);
    // CardBase has refused types outside 1 to 4, so the index is 0 to 3. Reading the type through
    // card here is fine: std::move is only a cast, and push_back takes the pointer after the index
    // is known.
    catalogue->list_sort[static_cast<std::size_t>(card->m_cardType) - 1].push_back(std::move(card));
  }
  // Random draws index into this order inside the lockstep battle, so cards of
  // equal cost must keep one order on every client: table order. Costs are
  // compared, never subtracted (a difference can overflow).
  for (auto& cards : catalogue->list_sort)
    std::stable_sort(cards.begin(), cards.end(),
                     [](const CardBasePtr& a, const CardBasePtr& b) { return a->m_nCardEnergy < b->m_nCardEnergy; });
  for (const std::size_t type : {0u, 2u, 1u, 3u})  // soldiers, magic, buildings, heroes
    for (const auto& card : catalogue->list_sort[type]) {
      catalogue->list.push_back(card);
      // First means catalogue order, not table order: with a duplicate id, a soldier wins over a
      // hero whose row comes earlier.
      catalogue->firstById.emplace(card->m_nCardId, card);  // keeps the first
    }
  return catalogue;
}

CardBasePtr CardManager::getCardById(int cardId) const {
  const auto it = m_catalogue->firstById.find(cardId);
  return it == m_catalogue->firstById.end() ? nullptr : it->second;
}

CardBasePtr CardManager::GetRandomCard() const {
  const auto& cards = m_catalogue->list;
  const auto fits = [&](std::size_t i) { return i >= 1 && i < cards.size() && cards[i]->m_cardType != CardType::Hero; };
  // As written the draw would never end without a fitting card.
  bool any = false;
  for (std::size_t i = 1; i < cards.size() && !any; ++i) any = fits(i);
  if (!any) return nullptr;
  const int count = static_cast<int>(cards.size());
  for (;;) {
    // The bound is the whole list, and a draw that does not fit is repeated. Drawing once from a
    // filtered list would use other steps and give other cards, so clients doing it differently
    // would diverge.
    const int i = LockStep::SRandom::Next(count);
    if (i >= 0 && fits(static_cast<std::size_t>(i))) return cards[static_cast<std::size_t>(i)];
  }
}

CardBasePtr CardManager::GetRandomCard(MakeUnitRace race, MakeUnitCardType type, int catalog, int minEnergy,
                                       int maxEnergy) const {
  // Points at the catalogue's own entries, which do not change during the call.
  std::vector<const CardBasePtr*> candidates;
  for (const auto& card : m_catalogue->list) {
    if (!card->m_bCardInList) continue;
    const int cardRace = static_cast<int>(card->m_RaceType);
    // A card of race 0 passes for every requested race.
    if (race != MakeUnitRace::All && cardRace != static_cast<int>(race) && cardRace != 0) continue;
    const bool typeFits = type == MakeUnitCardType::None ||
                          (type == MakeUnitCardType::BuildingOrMagic &&
                           (card->m_cardType == CardType::Building || card->m_cardType == CardType::Magic)) ||
                          static_cast<int>(card->m_cardType) == static_cast<int>(type);
    if (!typeFits) continue;
    // The card must have all requested bits: catalog 5 accepts a card with 7 but not one with 4.
    if (catalog != 0 && (card->m_nAICatalog & catalog) != catalog) continue;
    // Both limits are inclusive.
    if (card->m_nCardEnergy < minEnergy || card->m_nCardEnergy > maxEnergy) continue;
    candidates.push_back(&card);
  }
  if (candidates.empty()) return nullptr;
  const int i = LockStep::SRandom::Next(static_cast<int>(candidates.size()));
  return *candidates[static_cast<std::size_t>(i)];
}

}  // namespace HotFix_Common
