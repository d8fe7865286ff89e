/*
 * Answers a computer hero's movement questions from the current battle state, without changing any
 * unit. The two point searches combine SRandom draws with walkability checks and report failure as
 * FixVector3::Infinity, which callers must test for before walking. The hurt checks share one
 * helper and differ in their table and damage window. The target search also hands back the
 * distance at which the hero counts as close enough.
 */
#include "ai/AIAvoid.h"

#include <algorithm>
#include <array>

#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/units/UnitHero.h"
#include "fixedpoint/Errors.h"
#include "pathfinding/PathRequestManager.h"

namespace HotFix_Common {
namespace {

// The diagonal factor of the ring of avoid points: 0.707 as the rule writes
// it, truncated to raw 2895 (not the rounded square root of one half).
constexpr Fix64 kDiagonal = Fix64(0.707f);
static_assert(kDiagonal.m_rawValue == 2895);

const UnitBase& rowOf(const BattleUnitObject& unit) { return LockStep::deref(unit.m_unitBase.get()); }

std::vector<Player*> enemiesOf(const Player& player) {
  return LockStep::deref(GameData::g_troopManager).getEnemyPlayer(player.m_troop, true);
}

bool hurtInFrames(const Player& player, const std::vector<AIHeroHurt>& rows, Fix64 BattleUnitObject::*window) {
  // With 1 of 3 hit points the quotient is raw 1365, and times 100 gives raw 136500, about 33.325
  // instead of 33.333. Multiplying first could tip a row whose Limit lies between the two.
  const UnitHero& hero = LockStep::deref(player.m_hero);
  // Divided first, then scaled: the percentage keeps the quotient's truncation.
  const Fix64 percent = hero.m_fixHp / hero.m_fixOrignalHp * 100;
  const Fix64 hurt = hero.*window;
  // A single row has to meet both conditions; a Limit met in one row and a Hurt met in another do
  // not add up. An empty table gives false.
  return std::any_of(rows.begin(), rows.end(),
                     [&](const AIHeroHurt& row) { return percent >= row.Limit && hurt >= row.Hurt; });
}

}  // namespace

FixVector3 AIAvoid::GetAvoidPoint(const Player& player, const BattleUnitObject& attacker, Fix64 attackDistance) {
  const UnitHero& hero = LockStep::deref(player.m_hero);
  const FixVector3 origin = attacker.m_fixv3LogicPosition;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The draw sits inside the loop, so the second ring gets its own radius and SRandom advances
    // once or twice depending on walkability. Moving or adding a draw shifts the random sequence
    // for everything after it.
    const Fix64 r = attackDistance + (rowOf(hero).m_unitWidth + SRandom::Range(Fix64::Zero, Fix64::One));
    const Fix64 d = r * kDiagonal;
    // The diagonal points lie on nearly the same circle as the straight ones: distance 3, width
    // 0.5 and draw 0.5 give r = 4 and d about 2.827, so a diagonal point is about 3.998 away. The
    // order matters, as the earlier of two equally near points wins.
    const std::array<FixVector3, 8> offsets = {
        FixVector3(r, Fix64::Zero, Fix64::Zero),  FixVector3(-r, Fix64::Zero, Fix64::Zero),
        FixVector3(Fix64::Zero, Fix64::Zero, r),  FixVector3(Fix64::Zero, Fix64::Zero, -r),
        FixVector3(d, Fix64::Zero, d),            FixVector3(d, Fix64::Zero, -d),
        FixVector3(-d, Fix64::Zero, -d),          FixVector3(-d, Fix64::Zero, d)};
    bool found = false;
    FixVector3 best;
    Fix64 bestDistance;
    for (const FixVector3& offset : offsets) {
      const FixVector3 candidate = origin + offset;
      if (!PathRequestManager::CheckWalkable(candidate)) continue;
      const Fix64 distance = FixVector3::Distance(candidate, hero.m_fixv3LogicPosition);
      // A later point replaces the best only when strictly nearer.
      if (!found || distance < bestDistance) {
        found = true;
        best = candidate;
        bestDistance = distance;
      }
    }
    if (found) return best;
  }
  return FixVector3::Infinity;
}

FixVector3 AIAvoid::GetAvoidPointFromMultiAttacker(const Player& player, int avoid) {
  const UnitHero& hero = LockStep::deref(player.m_hero);
  const FixVector3 at = hero.m_fixv3LogicPosition;
  std::array<int, 4> quarters{};
  for (const Player* enemy : enemiesOf(player))
    for (const BattleUnitObject* unit : enemy->m_listUnits) {
      if (unit->m_bKilled) continue;
      const int kind = rowOf(*unit).m_bAIAvoid;
      if (kind != 2 && kind != avoid) continue;
      // Both tests are strict, so a unit level with the hero on an axis counts as left or behind.
      const bool right = unit->m_fixv3LogicPosition.x > at.x;
      const bool ahead = unit->m_fixv3LogicPosition.z > at.z;
      // Quarters run 0 right ahead, 1 left ahead, 2 left behind, 3 right behind. signX and signZ
      // below use the same numbering and must change with it.
      ++quarters[static_cast<std::size_t>(ahead ? (right ? 0 : 1) : (right ? 3 : 2))];
    }
  // The emptiest quarter, the first on ties.
  const std::size_t q = static_cast<std::size_t>(std::min_element(quarters.begin(), quarters.end()) - quarters.begin());
  static constexpr std::array<int, 4> signX = {1, -1, -1, 1};
  static constexpr std::array<int, 4> signZ = {1, 1, -1, -1};
  // Both draws happen before any walkability check, so this method uses two of them whatever the
  // map looks like.
  const Fix64 a = SRandom::Range(Fix64::One, Fix64::Two);
  const Fix64 b = SRandom::Range(Fix64::One, Fix64::Two);
  // The farthest point is tried first. Counts 2, 0, 1, 0 choose quarter 1; with a = 1.5 and b =
  // 1.25 the offsets tried are (-4.5, 3.75), (-3, 2.5) and (-1.5, 1.25).
  for (int k = 3; k >= 1; --k) {
    const FixVector3 point(at.x + k * signX[q] * a, at.y, at.z + k * signZ[q] * b);
    if (PathRequestManager::CheckWalkable(point)) return point;
  }
  return FixVector3::Infinity;
}

bool AIAvoid::CheckHeroHurtInFrames2(const Player& player) {
  return hurtInFrames(player, GameData::g_listAIHeroHurt2, &BattleUnitObject::m_fixCumulativeHurtInLimit2);
}

bool AIAvoid::CheckHeroHurtInFrames3(const Player& player) {
  return hurtInFrames(player, GameData::g_listAIHeroHurt3, &BattleUnitObject::m_fixCumulativeHurtInLimit3);
}

BattleUnitObject* AIAvoid::GetUnitPositionLongestTime(const Player& player, Fix64& threshold) {
  const UnitHero& hero = LockStep::deref(player.m_hero);
  threshold = hero.m_fixAttackDistance;
  BattleUnitObject* best = nullptr;
  const std::vector<int>& listed = GameData::g_listAILongestLimit;
  bool first = false;
  for (const Player* enemy : enemiesOf(player)) {
    for (BattleUnitObject* unit : enemy->m_listUnits) {
      if (unit->m_bKilled) continue;
      const int id = unit->unitId();
      if (id == kAttackFirstUnitId) {
        // Replaces the attack distance set above, and overrides a listed unit already found,
        // however long that one has lived.
        threshold = rowOf(*unit).m_unitBodyWidth + rowOf(hero).m_unitBodyWidth;
        best = unit;
        first = true;
        break;
      }
      if (std::find(listed.begin(), listed.end(), id) == listed.end()) continue;
      if (!best || best->m_fixActuallyDuration < unit->m_fixActuallyDuration) best = unit;
    }
    // The break above leaves only the unit loop; this one stops the remaining enemies from
    // replacing the choice.
    if (first) break;
  }
  if (!best) return nullptr;
  // Exactly at the threshold counts as arrived: body widths 0.5 and 0.75 give 1.25, so distance
  // 1.25 returns none and 1.5 returns the unit. The threshold is set for the caller either way.
  return FixVector3::Distance(best->m_fixv3LogicPosition, hero.m_fixv3LogicPosition) > threshold ? best : nullptr;
}

}  // namespace HotFix_Common
