#pragma once
// The computer players' tables: card selection ("Json/basic_ai_card.json"),
// card placement ("Json/basic_ai.json"), counter cards
// ("Json/basic_ai_troop.json") and card relations
// ("Json/basic_ai_relation.json"), and the look-ups the computer players
// make in them.
//
// One set per process, loaded before the first battle with computer seats
// and read-only afterwards, shared by every computer player. A load parses
// all four tables into a new set and replaces the old one only when every
// table has been read, so a failed load leaves the previous set (and Inited)
// as they were. Rows are handed out as shared pointers; a computer player
// keeps the whole set for its battle, since cards hold plain pointers to
// its relation rows.

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "ai/AIBase.h"
#include "ai/AICardRelation.h"
#include "ai/AISelectCard.h"
#include "ai/AITroopChange.h"
#include "battle/CardType.h"

namespace HotFix_Common {

class AIManager {
 public:
  static constexpr std::string_view kSelectCardTable = "Json/basic_ai_card.json";
  static constexpr std::string_view kPlaceTable = "Json/basic_ai.json";
  static constexpr std::string_view kTroopChangeTable = "Json/basic_ai_troop.json";
  static constexpr std::string_view kRelationTable = "Json/basic_ai_relation.json";

  // The tables of one load.
  struct Tables {
    // Behaviour type -> its rows in file order (looked up, never walked).
    std::map<int, std::vector<AISelectCardPtr>> m_dictAISelectCard;
    std::vector<AIBasePtr> m_listAI;  // file order
    std::map<int, std::shared_ptr<const AIGroupTroopChange>> m_dictAIGroupTroopChange;
    std::map<int, AICardRelationPtr> m_dictAICardRelation;
  };

  // Made on first use; the language's static initialisation is the lock.
  static AIManager& Instance();

  bool Inited() const { return m_bInited; }

  // Reads the four tables through SimpleLoader, in the order card selection,
  // placement, counters, relations, after loading the definition catalogues
  // that the placement rows look their cards up in. TableError when a table
  // is missing or cannot be read.
  void Init();
  // The same from texts the caller has loaded (tests, tools).
  void InitFromTexts(std::string_view selectCard, std::string_view place, std::string_view troopChange,
                     std::string_view relation);

  // The first placement row of the card, or none.
  AIBasePtr getAIById(int id) const;
  // The rows of behaviour type aiType (of type 0 when aiType has none) for
  // a computer of raceType (rows of race None fit every race), file order.
  std::vector<AISelectCardPtr> getAISelectCard(int aiType, RaceType raceType) const;
  // The counters of a difficulty group by race of the human player, or none.
  std::shared_ptr<const AIGroupTroopChange> getGroupTroopChange(int group) const;
  // The relation rules of a relation id, or none.
  AICardRelationPtr getCardRelation(int relation) const;

  // The current set (empty until loaded): a holder keeps every row valid.
  std::shared_ptr<const Tables> tables() const { return m_tables; }

  // Back to the empty, not loaded state (tests, tools).
  void Reset();

  // Parses the four table texts into a set (no state changes).
  static std::shared_ptr<const Tables> Parse(std::string_view selectCard, std::string_view place,
                                             std::string_view troopChange, std::string_view relation);

 private:
  AIManager();

  std::shared_ptr<const Tables> m_tables;
  bool m_bInited = false;
};

}  // namespace HotFix_Common
