#pragma once
// One condition of a card-selection rule ("Json/basic_ai_card.json", cell 2
// of a row): what to count on the field or in the cards, and the bounds the
// count and its cost sum must meet. All conditions of a rule must hold.

#include <string>
#include <vector>

#include "ai/AISelectRangeResult.h"
#include "ai/AISelectTypes.h"
#include "battle/Common.h"
#include "battle/defs/JsonCells.h"

namespace HotFix_Common {

class BattleUnitObject;
class Player;
class TroopManager;

// A counted unit must have (Exists) or lack (NotExists) this effect.
class AISelectEffect {
 public:
  AISelectEffect(AIEffectSign effectSign, int effectId) : EffectSign(effectSign), EffectId(effectId) {}

  AIEffectSign EffectSign = AIEffectSign::NotExists;
  int EffectId = 0;
};

class AISelectCondition {
 public:
  // One condition array: [Type, Side, Range, Catalog, Sort, OwnId,
  // NumberSign, Number, PointSign, Point, (EffectSign, EffectId)...].
  AISelectCondition(const Json& cells, const TableWhere& where);

  AIIncludeType Type = AIIncludeType::All;
  AISelectSide Side = AISelectSide::Friend;
  AISelectRange aISelectRange = AISelectRange::None;
  int Catalog = 0;  // bit mask on m_nAICatalog; 0 any
  int Sort = 0;     // bit mask on m_nAISort; 0 any
  int OwnId = 0;    // unit or card id; 0 or less any
  AISelectSign NumberSign = AISelectSign::None;
  Fix64 Number;
  AISelectSign PointSign = AISelectSign::None;
  Fix64 Point;
  std::vector<AISelectEffect> Effects;

  // The cache key of the condition's count: everything that decides what is
  // counted, but neither Type nor Side (the cache puts the side in front).
  const std::string& Key() const { return m_strKey; }

  // --- evaluation (ai/AISelectConditionCheck.cpp) ---
  // Counts for the player's friends or enemies what the range names,
  // filtered by counter-card binding (type), classification bits, own id
  // and effects. A side other than Friend and Enemy, or a range without a
  // name, counts nothing.
  AISelectRangeResult getSelectRangeResult(TroopManager& troopManager, Player* player, AISelectSide side,
                                           AIIncludeType type) const;
  // The same into `result` (its buffers reused: no allocation once grown).
  void getSelectRangeResult(TroopManager& troopManager, Player* player, AISelectSide side, AIIncludeType type,
                            AISelectRangeResult& result) const;
  // The count and the cost sum against their bounds.
  bool Check(const AISelectRangeResult& result) const;
  // 1 from 75 % of the hit points up, 0.75 from 50 %, 0.5 from 25 %, else 0.25.
  static Fix64 GetRateByHp(const BattleUnitObject* unit);
  // "Enemy Unit 0 0 0 GreaterEqual 1 None 0, 3, Exists" (trace only).
  std::string ToString() const;

 private:
  std::string m_strKey;
};

}  // namespace HotFix_Common
