#pragma once
// One card-selection rule of the computer players ("Json/basic_ai_card.json"):
// when its conditions hold, which kind of hand card to play, in which order
// of preference, and whether to drop it on a unit the conditions found.
//
// Rows are read once and shared read-only by every computer player; what a
// rule finds in one frame (its target position) is handed back by the
// evaluation, not kept on the row.

#include <memory>
#include <string>
#include <vector>

#include "ai/AISelectCondition.h"
#include "ai/AISelectRangeResult.h"
#include "battle/CardType.h"
#include "battle/defs/JsonCells.h"

namespace HotFix_Common {

class AISelectCard {
 public:
  // One row: [AI, Id, conditions, CardCatalog, CardSort, CardIds, Orders,
  // Position, ChangeCard, Energy, RaceType, Desc].
  AISelectCard(const Json& row, TableWhere where);

  int AI = 0;  // behaviour type (PlayerAI::m_nAiType); 0 is the fallback type
  int Id = 0;
  std::vector<AISelectCondition> aISelectConditions;
  int CardCatalog = 0;                 // bit mask on the card's m_nAICatalog; 0 any
  int CardSort = 0;                    // bit mask on m_nAISort; 0 any
  std::vector<int> CardIds;            // allowed cards, zeros left out; empty: any
  std::vector<int> Orders;             // card ids by preference
  int Position = 0;                    // 1: drop on a unit the conditions found
  int ChangeCard = 0;                  // 1: try a targeted hand change when nothing fits
  int Energy = 0;                      // energy needed before the rule places; 0 none
  RaceType raceType = RaceType::None;  // computer's hero race; None any
  std::string Desc;

  // CardIds is exactly [-1]: the rule holds the computer back.
  bool HoldsBack() const { return CardIds.size() == 1 && CardIds.front() == -1; }

  // --- evaluation (ai/AISelectCardCheck.cpp) ---
  // Every condition holds for the player. With Position 1 a unit the
  // conditions counted gives targetPosition (one draw when they counted
  // several); otherwise, or when they counted none, it is infinity.
  bool Check(Player* player, FixVector3* targetPosition = nullptr) const;
  // The condition's count for the side, computed once per card choice: the
  // key is the side's name and the condition's Key, which leaves the
  // condition's Type out, so two conditions that differ only in Type share
  // one count. Every client must count alike, so this stays (and the sample
  // tables hold no such pair).
  // The count stays valid until the cache is cleared.
  static const AISelectRangeResult& GetSelectRangeResult(const AISelectCondition& condition, Player* player,
                                                         AISelectSide side, AIIncludeType type);
  // Forgets the counts: each card choice counts afresh (also at battle
  // set-up, so no unit of an earlier battle is held).
  static void ClearCache();
  // "<Id> <Desc> <conditions...> [<order>,...]" (trace only).
  std::string ToString() const;

 private:
  // The counts of this card choice, the first m_nCached entries; those
  // after them are kept only for their buffers, so a steady battle counts
  // without allocating. Looked up by key, never walked.
  struct CachedCount {
    std::string key;
    AISelectRangeResult result;
  };
  static std::vector<std::unique_ptr<CachedCount>> m_listCached;
  static std::size_t m_nCached;
};

using AISelectCardPtr = std::shared_ptr<const AISelectCard>;

}  // namespace HotFix_Common
