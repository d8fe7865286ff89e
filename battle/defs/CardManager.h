#pragma once
// The card catalogue: every card row, in catalogue order (soldiers, magic
// cards, buildings, heroes; each by ascending cost).
//
// One catalogue per process, loaded before the unit catalogue and before the
// first battle, read-only afterwards. A load parses into a new catalogue and
// replaces the old one only when the whole table has been read, so a failed
// load leaves the previous catalogue (and Inited) as they were. Rows are
// handed out as shared pointers: a row somebody holds stays valid across a
// reload.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/defs/CardBase.h"
#include "combat/MakeUnitBase.h"

namespace HotFix_Common {

class CardManager {
 public:
  static constexpr std::string_view kTablePath = "Json/basic_cards.json";

  // The cards of one load. list_sort holds them by type: Soldier, Building,
  // Magic, Hero (indexes 0 to 3), each sorted by cost.
  struct Catalogue {
    std::vector<CardBasePtr> list;
    std::array<std::vector<CardBasePtr>, 4> list_sort;
    std::map<int, CardBasePtr> firstById;
  };

  // Made on first use; the language's static initialisation is the lock.
  static CardManager& Instance();

  bool Inited() const { return m_bInited; }

  // Reads "Json/basic_cards.json" through SimpleLoader; TableError when it is
  // missing or cannot be read.
  void Init();
  // Reads table text the caller has loaded; file names the text in errors.
  void InitAsync(std::string_view dataJson, std::string_view file = kTablePath);

  // Valid until the next load; hold a row by its pointer to keep it longer.
  const std::vector<CardBasePtr>& list() const { return m_catalogue->list; }
  const std::array<std::vector<CardBasePtr>, 4>& list_sort() const { return m_catalogue->list_sort; }
  std::shared_ptr<const Catalogue> catalogue() const { return m_catalogue; }

  // The first card with the id in catalogue order; none when absent.
  CardBasePtr getCardById(int cardId) const;

  // A random card other than the first and other than a hero. Draws until one
  // fits, one generator step a draw; none, without drawing, when no card fits.
  CardBasePtr GetRandomCard() const;
  // A random listed card that matches the filter (race Me must be resolved by
  // the caller); one generator step when a card is found, none and no step
  // when nothing matches.
  CardBasePtr GetRandomCard(MakeUnitRace race, MakeUnitCardType type, int catalog, int minEnergy,
                            int maxEnergy) const;

  // Back to the empty, not loaded state (tests, tools).
  void Reset();

  // Parses a whole table into a catalogue (no state changes).
  static std::shared_ptr<const Catalogue> Parse(std::string_view dataJson, std::string_view file);

 private:
  CardManager();

  std::shared_ptr<const Catalogue> m_catalogue;
  bool m_bInited = false;
};

}  // namespace HotFix_Common
