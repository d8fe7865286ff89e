// AISelectCard: evaluating a card-selection rule, with the per-choice cache
// of the conditions' counts.

#include <vector>

#include "ai/AISelectCard.h"
#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"

namespace HotFix_Common {

std::vector<std::unique_ptr<AISelectCard::CachedCount>> AISelectCard::m_listCached;
std::size_t AISelectCard::m_nCached = 0;

void AISelectCard::ClearCache() { m_nCached = 0; }

const AISelectRangeResult& AISelectCard::GetSelectRangeResult(const AISelectCondition& condition, Player* player,
                                                              AISelectSide side, AIIncludeType type) {
  static std::string key;
  key = EnumName(side);
  key.append(condition.Key());
  for (std::size_t i = 0; i < m_nCached; ++i)
    if (m_listCached[i]->key == key) return m_listCached[i]->result;
  if (m_nCached == m_listCached.size()) m_listCached.push_back(std::make_unique<CachedCount>());
  CachedCount& entry = *m_listCached[m_nCached];
  condition.getSelectRangeResult(LockStep::deref(GameData::g_troopManager), player, side, type, entry.result);
  // Counted only once complete: a failure leaves no entry, as before.
  entry.key = key;
  ++m_nCached;
  return entry.result;
}

bool AISelectCard::Check(Player* player, FixVector3* targetPosition) const {
  if (targetPosition) *targetPosition = FixVector3::Infinity;
  // Kept between calls for its capacity; this never calls itself.
  static std::vector<BattleUnitObject*> found;
  found.clear();
  for (const AISelectCondition& condition : aISelectConditions) {
    if (condition.aISelectRange == AISelectRange::None) continue;
    if (condition.Side == AISelectSide::All) {
      // Enemies less friends, friends counted first.
      const AISelectRangeResult& friends =
          GetSelectRangeResult(condition, player, AISelectSide::Friend, condition.Type);
      const AISelectRangeResult& enemies =
          GetSelectRangeResult(condition, player, AISelectSide::Enemy, condition.Type);
      AISelectRangeResult difference;
      difference.Number = enemies.Number - friends.Number;
      difference.Point = enemies.Point - friends.Point;
      if (!condition.Check(difference)) return false;
      continue;
    }
    const AISelectRangeResult& result = GetSelectRangeResult(condition, player, condition.Side, condition.Type);
    if (Position == 1) found.insert(found.end(), result.Targets.begin(), result.Targets.end());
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
