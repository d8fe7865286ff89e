// AISelectCard: evaluating a card-selection rule, with the per-choice cache
// of the conditions' counts.

#include <vector>

#include "ai/AISelectCard.h"
#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"

namespace HotFix_Common {

std::map<std::string, AISelectRangeResult> AISelectCard::m_listCached;

void AISelectCard::ClearCache() { m_listCached.clear(); }

AISelectRangeResult AISelectCard::GetSelectRangeResult(const AISelectCondition& condition, Player* player,
                                                       AISelectSide side, AIIncludeType type) {
  std::string key = EnumName(side);
  key.append(condition.Key());
  const auto it = m_listCached.find(key);
  if (it != m_listCached.end()) return it->second;
  AISelectRangeResult result =
      condition.getSelectRangeResult(LockStep::deref(GameData::g_troopManager), player, side, type);
  m_listCached.emplace(std::move(key), result);
  return result;
}

bool AISelectCard::Check(Player* player, FixVector3* targetPosition) const {
  if (targetPosition) *targetPosition = FixVector3::Infinity;
  std::vector<BattleUnitObject*> found;
  for (const AISelectCondition& condition : aISelectConditions) {
    if (condition.aISelectRange == AISelectRange::None) continue;
    AISelectRangeResult result;
    if (condition.Side == AISelectSide::All) {
      // Enemies less friends, friends counted first.
      const AISelectRangeResult friends =
          GetSelectRangeResult(condition, player, AISelectSide::Friend, condition.Type);
      const AISelectRangeResult enemies = GetSelectRangeResult(condition, player, AISelectSide::Enemy, condition.Type);
      result.Number = enemies.Number - friends.Number;
      result.Point = enemies.Point - friends.Point;
    } else {
      result = GetSelectRangeResult(condition, player, condition.Side, condition.Type);
      if (Position == 1) found.insert(found.end(), result.Targets.begin(), result.Targets.end());
    }
    if (!condition.Check(result)) return false;
  }
  if (Position != 1 || found.empty()) return true;
  // One unit needs no draw.
  const BattleUnitObject* unit =
      found.size() == 1 ? found.front() : found[static_cast<std::size_t>(SRandom::Next(static_cast<int>(found.size())))];
  if (targetPosition) *targetPosition = unit->m_fixv3LogicPosition;
  return true;
}

// Appended piece by piece: gcc 12 misreads chains of string sums at -O3.
std::string AISelectCard::ToString() const {
  std::string text = std::to_string(Id);
  text += ' ';
  text += Desc;
  for (const AISelectCondition& condition : aISelectConditions) {
    text += ' ';
    text += condition.ToString();
  }
  text += " [";
  for (int order : Orders) {
    text += std::to_string(order);
    text += ',';
  }
  text += ']';
  return text;
}

}  // namespace HotFix_Common
