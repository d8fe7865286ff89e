// AIBase::getPlacePosition: the placement search of the computer players.

#include <algorithm>
#include <array>

#include "ai/AIBase.h"
#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitHero.h"
#include "maps/MapObject.h"

namespace HotFix_Common {
namespace {

using Units = std::vector<BattleUnitObject*>;
using Nodes = std::vector<AITargetPositionNode>;

// The two real constants of the search, converted to Fix64 before they
// multiply (raw 2895 and 819: truncated, as every client converts them).
const Fix64 kDiagonal = Fix64(0.707f);
const Fix64 kInnerRing = Fix64(0.2f);
// The ring of a unit without attack distance.
const Fix64 kDefaultAttackRing = Fix64(6);

struct Search {
  Player* player;
  Fix64 min;
  Fix64 unitAtkDistance;
  Fix64 unitBodyWidth;
  FixVector3 hero;  // H
  Fix64 radius;     // R
  bool faceToFace;  // catalog 6: points are bounded by x > min, not by R

  bool inReach(const FixVector3& p) const { return faceToFace ? p.x > min : FixVector3::Distance(p, hero) < radius; }
};

// The eight points around a centre at distance r, in the order the rule
// lists them: the axes first, then the diagonals.
std::array<FixVector3, 8> ring(Fix64 r) {
  const Fix64 d = r * kDiagonal;
  const Fix64 z = Fix64::Zero;
  return {FixVector3(r, z, z), FixVector3(-r, z, z), FixVector3(z, z, r),   FixVector3(z, z, -r),
          FixVector3(d, z, d), FixVector3(d, z, -d), FixVector3(-d, z, -d), FixVector3(-d, z, d)};
}

Fix64 unitWidth(const BattleUnitObject* u) { return u->m_unitBase ? u->m_unitBase->m_unitWidth : Fix64::Zero; }
Fix64 unitBodyWidthOf(const BattleUnitObject* u) {
  return u->m_unitBase ? u->m_unitBase->m_unitBodyWidth : Fix64::Zero;
}
int unitArmor(const BattleUnitObject* u) { return u->m_unitBase ? u->m_unitBase->m_unitArmor : 0; }
int unitId(const BattleUnitObject* u) { return u->m_unitBase ? u->m_unitBase->m_id : 0; }
// The card cost of a unit, or none for a unit without a card.
std::optional<int> unitEnergy(const BattleUnitObject* u) {
  if (!u->m_unitBase || !u->m_unitBase->m_cardBase) return std::nullopt;
  return u->m_unitBase->m_cardBase->m_nCardEnergy;
}

// The lists of one search, kept from search to search for their capacity
// (a search never starts another): no battle state.
struct Lists {
  std::vector<Player*> players, counted;
  Units candidates, chosen, targets;
  Nodes nodes, kept;
};

// The players of the rule's side into `out`; false for a side it cannot mean.
bool sidePlayers(TargetType target, Troop* troop, std::vector<Player*>& out) {
  TroopManager& tm = LockStep::deref(GameData::g_troopManager);
  out.clear();
  switch (target) {
    case TargetType::Enemy: tm.getEnemyPlayer(troop, false, out); return true;
    case TargetType::Friend: out = tm.getFriendPlayer(troop); return true;
    case TargetType::All: out = tm.getAllPlayer(); return true;
    default: return false;
  }
}

// The living, targetable units of the side in reach.
void candidates(const Search& s, const AITargetBase& rule, const std::vector<Player*>& players, Units& c) {
  c.clear();
  for (Player* p : players)
    for (BattleUnitObject* u : p->m_listUnits) {
      if (u->m_bKilled || !rule.checkTargetArmor(unitArmor(u)) || u->checkStatus(Status::Invincible)) continue;
      if (s.faceToFace ? u->m_fixv3LogicPosition.x > s.min
                       : FixVector3::Distance(u->m_fixv3LogicPosition, s.hero) < s.radius)
        c.push_back(u);
    }
}

template <class Value>
void equalTo(const Units& c, Value best, Value (*value)(const BattleUnitObject*), Units& s) {
  s.clear();
  for (BattleUnitObject* u : c)
    if (value(u) == best) s.push_back(u);
}

Fix64 aiDecHp(const BattleUnitObject* u) { return u->m_fixAiDecHp; }
Fix64 hp(const BattleUnitObject* u) { return u->m_fixHp; }

// Which of the candidates the rule's state picks, into `s`.
void stateFilter(AITargetState state, const Units& c, const std::vector<Player*>& players, Units& s) {
  s.clear();
  switch (state) {
    case AITargetState::None: s = c; return;
    case AITargetState::HP_Decrease_Max: {
      Fix64 best = Fix64::Zero;
      for (const BattleUnitObject* u : c) best = Fix64::Max(best, u->m_fixAiDecHp);
      if (best > Fix64::Zero) equalTo(c, best, aiDecHp, s);
      return;
    }
    case AITargetState::HP_Min: {
      if (c.empty()) return;
      Fix64 low = c.front()->m_fixHp;
      for (const BattleUnitObject* u : c) low = Fix64::Min(low, u->m_fixHp);
      equalTo(c, low, hp, s);
      return;
    }
    case AITargetState::HP_Max: {
      Fix64 high = Fix64::Zero;
      for (const BattleUnitObject* u : c) high = Fix64::Max(high, u->m_fixHp);
      equalTo(c, high, hp, s);
      return;
    }
    case AITargetState::Energy_Min:
    case AITargetState::Energy_Max: {
      // Units without a card take no part; the cheapest is looked for from
      // 5 down, so a side of dearer cards only gives none.
      const bool lowest = state == AITargetState::Energy_Min;
      int bound = lowest ? 5 : 0;
      for (const BattleUnitObject* u : c)
        if (const auto e = unitEnergy(u)) bound = lowest ? std::min(bound, *e) : std::max(bound, *e);
      for (BattleUnitObject* u : c)
        if (unitEnergy(u) == bound) s.push_back(u);
      return;
    }
    case AITargetState::Hero: {
      // Whatever their distance, armour or state; players without a hero
      // (a crystal's, the treasures') have none to give.
      for (Player* p : players)
        if (BattleUnitObject* h = p->heroUnit()) s.push_back(h);
      return;
    }
    default: return;
  }
}

// The targets. Without id groups every candidate is one; the state
// only decided that the rule applies.
void targetsOf(const AITargetBase& rule, const Units& c, const Units& s, Units& t) {
  if (rule.m_nTargetUnit.empty()) {
    t = c;
    return;
  }
  t.clear();
  for (const std::vector<int>& group : rule.m_nTargetUnit) {
    for (int id : group)
      for (BattleUnitObject* u : s)
        if (unitId(u) == id) t.push_back(u);
    if (!t.empty()) break;
  }
}

// The candidate points.
void pointsAround(const Search& s, const AITargetBase& rule, const Units& targets, Nodes& n) {
  n.clear();
  const AITargetPositionType position = rule.m_nPosition;
  if (position == AITargetPositionType::Min_Distance_To_Center) {
    // Points around the hero, outer ring then inner ring, each kept once
    // for every target it reaches.
    for (const Fix64 r : {s.radius, s.radius * kInnerRing})
      for (const FixVector3& offset : ring(r)) {
        const FixVector3 p = s.hero + offset;
        for (const BattleUnitObject* t : targets)
          if (FixVector3::Distance(t->m_fixv3LogicPosition, p) < s.unitAtkDistance) n.emplace_back(s.hero, p);
      }
    return;
  }
  if (position == AITargetPositionType::None) {
    for (const BattleUnitObject* t : targets) n.emplace_back(s.hero, t->m_fixv3LogicPosition);
    return;
  }
  for (const BattleUnitObject* t : targets) {
    const FixVector3 at = t->m_fixv3LogicPosition;
    const std::size_t before = n.size();
    Fix64 w;
    switch (rule.m_targetDistance) {
      case AITargetDistance::Body_Width:
        w = s.unitBodyWidth + unitBodyWidthOf(t);
        n.emplace_back(at, at);
        break;
      case AITargetDistance::Attack_Distance:
        w = s.unitAtkDistance == Fix64::Zero ? kDefaultAttackRing : s.unitAtkDistance;
        break;
      case AITargetDistance::Fixed_Distance1: w = GameData::g_fixDistance1; break;
      case AITargetDistance::Fixed_Distance2: w = GameData::g_fixDistance2; break;
      case AITargetDistance::Fixed_Distance3: w = GameData::g_fixDistance3; break;
      default: w = unitWidth(t); break;
    }
    for (const FixVector3& offset : ring(w)) {
      const FixVector3 p = at + offset;
      if (s.inReach(p)) n.emplace_back(at, p);
    }
    // Nothing around it in reach: the edge of the place zone on the far
    // side of the hero.
    if (n.size() == before) n.emplace_back(at, FixVector3::MoveBackwards(s.hero, at, s.radius));
  }
}

bool countsKind(AITargetPositionType position, CardType type) {
  using P = AITargetPositionType;
  switch (position) {
    case P::Max_Enemy_Building:
    case P::Max_Friend_Building: return type == CardType::Building;
    case P::Max_Enemy_Unit:
    case P::Max_Friend_Unit: return type == CardType::Hero || type == CardType::Soldier;
    default:
      return type == CardType::Soldier || type == CardType::Building || type == CardType::Hero ||
             type == CardType::ArsenalTower;
  }
}

// The points with the most (Max_) or the
// fewest (Min_) units of a side in reach.
AITargetPositionNode chooseByCount(const Search& s, AITargetPositionType position, Nodes& n, Lists& lists) {
  using P = AITargetPositionType;
  const bool enemy = position == P::Max_Enemy || position == P::Max_Enemy_Building || position == P::Max_Enemy_Unit ||
                     position == P::Min_Enemy;
  const bool most = position != P::Min_Enemy && position != P::Min_Friend;
  TroopManager& tm = LockStep::deref(GameData::g_troopManager);
  std::vector<Player*>& players = lists.counted;
  players.clear();
  if (enemy)
    tm.getEnemyPlayer(s.player->m_troop, false, players);
  else
    players = tm.getFriendPlayer(s.player->m_troop);
  for (Player* p : players)
    for (const BattleUnitObject* u : p->m_listUnits) {
      if (u->m_bKilled || !countsKind(position, u->m_type)) continue;
      const Fix64 reach = s.unitAtkDistance + unitWidth(u);
      for (AITargetPositionNode& node : n)
        if (FixVector3::Distance(node.point, u->m_fixv3LogicPosition) <= reach) ++node.amount;
    }
  int bound = most ? 0 : n.front().amount;
  for (const AITargetPositionNode& node : n) bound = most ? std::max(bound, node.amount) : std::min(bound, node.amount);
  Nodes& kept = lists.kept;
  kept.clear();
  for (const AITargetPositionNode& node : n)
    if (node.amount == bound) kept.push_back(node);
  if (kept.size() == 1) return kept.front();
  return kept[static_cast<std::size_t>(SRandom::Range(0, static_cast<int>(kept.size())))];
}

std::optional<AITargetPositionNode> searchRule(const Search& s, const AITargetBase& rule, Lists& lists) {
  if (!sidePlayers(rule.m_nTarget, s.player->m_troop, lists.players)) return std::nullopt;

  Units& targets = lists.targets;
  if (!rule.m_listTargets.empty()) {
    targets = rule.m_listTargets;
  } else {
    candidates(s, rule, lists.players, lists.candidates);
    stateFilter(rule.m_nTargetState, lists.candidates, lists.players, lists.chosen);
    if (lists.chosen.empty()) return std::nullopt;
    targetsOf(rule, lists.candidates, lists.chosen, targets);
    if (targets.empty()) return std::nullopt;
  }

  Nodes& n = lists.nodes;
  pointsAround(s, rule, targets, n);
  const int position = static_cast<int>(rule.m_nPosition);
  if (n.empty() || position > 10 || position < 0) return std::nullopt;

  using P = AITargetPositionType;
  switch (rule.m_nPosition) {
    case P::None:
    case P::Random:
      // A draw even for a single point: the stream must not depend on it.
      return n[static_cast<std::size_t>(SRandom::Range(0, static_cast<int>(n.size())))];
    case P::Min_Distance_To_Center: {
      std::size_t best = 0;
      Fix64 bestDistance = FixVector3::Distance(n.front().point, FixVector3::Zero);
      for (std::size_t i = 1; i < n.size(); ++i) {
        const Fix64 d = FixVector3::Distance(n[i].point, FixVector3::Zero);
        if (d < bestDistance) {
          bestDistance = d;
          best = i;
        }
      }
      return n[best];
    }
    default: return chooseByCount(s, rule.m_nPosition, n, lists);
  }
}

}  // namespace

std::optional<AITargetPositionNode> AIBase::getPlacePosition(Player* player, Fix64 min, CardType cardType,
                                                             Fix64 unitAtkDistance, Fix64 unitBodyWidth,
                                                             const std::vector<AITargetBase>& targetList) {
  if (targetList.empty() || !player || !player->m_troop) return std::nullopt;
  const BattleUnitObject* hero = player->heroUnit();
  if (!hero) return std::nullopt;
  Search s{player,
           min,
           unitAtkDistance,
           unitBodyWidth,
           hero->m_fixv3LogicPosition,
           cardType == CardType::Magic ? player->m_fixPlaceCardSizeMagic : player->m_fixPlaceCardSizeUnit,
           GameData::g_map && GameData::g_map->Catalog == 6};
  static Lists lists;
  for (const AITargetBase& rule : targetList)
    if (auto node = searchRule(s, rule, lists)) return node;
  return std::nullopt;
}

}  // namespace HotFix_Common
