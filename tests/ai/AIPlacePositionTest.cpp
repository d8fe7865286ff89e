// The placement rules: on a small battle, each rule yields the point its
// side, armour, state, id groups, ring and choice give, drawing from the
// generator exactly where the rule says.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ai/AIBase.h"
#include "tests/CaseNames.h"
#include "tests/ai/AITestSupport.h"

namespace aitest {
namespace {

// The battle: the own hero at the origin (place radius 5 for units, 3 for
// magic) with a Footman; the enemy hero far away (dead in one case), and
// enemy units around the hero: a Footman at (3, 0), a Stone Giant at (0, 4),
// an Arrow Tower at (-2, -2), a crate (armour 0) at (0, -1), a killed
// Footman at (1, 1) and a Footman out of reach at (10, 0).
class Placement : public SmallBattle {
 public:
  void SetUp() override {
    SmallBattle::SetUp();
    me = addPlayer(friends, 1001, 0);
    me->m_fixPlaceCardSizeUnit = Fix64(5);
    me->m_fixPlaceCardSizeMagic = Fix64(3);
    hero = makeHero(3001, me, at(0, 0));
    friendFootman = make(101, me, at(1, -1));
    enemy = addPlayer(enemies, 2001, 1);
    enemyHero = makeHero(3002, enemy, at(-20, 20));
    footman = make(101, enemy, at(3, 0));
    giant = make(605, enemy, at(0, 4));
    tower = make(305, enemy, at(-2, -2));
    crate = make(4001, enemy, at(0, -1));
    killed = make(101, enemy, at(1, 1));
    killed->m_bKilled = true;
    farFootman = make(101, enemy, at(10, 0));
    SRandom::seed(20240611);
  }

  Player* me = nullptr;
  Player* enemy = nullptr;
  UnitHero* hero = nullptr;
  UnitHero* enemyHero = nullptr;
  BattleUnitObject *friendFootman = nullptr, *footman = nullptr, *giant = nullptr, *tower = nullptr, *crate = nullptr,
                   *killed = nullptr, *farFootman = nullptr;
};

FixVector3 pos(const BattleUnitObject* u) { return u->m_fixv3LogicPosition; }

// The eight ring points around c at distance w, in the rules' order.
std::vector<FixVector3> ring(FixVector3 c, Fix64 w) {
  const Fix64 d = w * Fix64(0.707f);
  const Fix64 z = Fix64::Zero;
  return {c + FixVector3(w, z, z), c + FixVector3(-w, z, z), c + FixVector3(z, z, w),   c + FixVector3(z, z, -w),
          c + FixVector3(d, z, d), c + FixVector3(d, z, -d), c + FixVector3(-d, z, -d), c + FixVector3(-d, z, d)};
}

std::vector<FixVector3> pick(const std::vector<FixVector3>& from, std::initializer_list<int> indexes) {
  std::vector<FixVector3> out;
  for (int i : indexes) out.push_back(from[static_cast<std::size_t>(i)]);
  return out;
}

struct Case {
  const char* name;
  std::string rules;  // the rule list as the table gives it
  CardType type = CardType::Soldier;
  Fix64 atk = Fix64(1);
  Fix64 body = Fix64(1);
  std::function<void(Placement&)> arrange;
  // The candidate points in the order the rule makes them; none expected
  // when empty.
  std::function<std::vector<FixVector3>(Placement&)> points;
  int draw = 0;                   // the bound of the one draw among them; 0: no draw at all
  bool presetFarFootman = false;  // the rule is aimed at the far Footman
};

// Read when used: GameData's values are set at run time.
Fix64 ring3() { return GameData::g_fixDistance3; }

// The counting geometry: rings of Fixed_Distance3 around the Footman at
// (3, 0) leave five points within reach, n0 (3 - w, 0), n1 (3, w),
// n2 (3, -w), n3 (3 - d, -d), n4 (3 - d, d). The Arrow Tower is moved
// within reach of n1 only, the Stone Giant within reach of n4 only.
std::vector<FixVector3> countingPoints(Placement& t) { return pick(ring(pos(t.footman), ring3()), {1, 2, 3, 6, 7}); }
void countingArrange(Placement& t) {
  const Fix64 d = ring3() * Fix64(0.707f);
  t.tower->m_fixv3LogicPosition = FixVector3(Fix64(4), Fix64::Zero, ring3());
  t.giant->m_fixv3LogicPosition = FixVector3(Fix64(3) - d, Fix64::Zero, d + Fix64(1));
}
Case counting(const char* name, int position, std::initializer_list<int> kept, int draw) {
  Case c;
  c.name = name;
  c.rules = "[[1, 2, 0, 0, \"[[101]]\", 5, " + std::to_string(position) + "]]";
  c.arrange = countingArrange;
  std::vector<int> k(kept);
  c.points = [k](Placement& t) {
    std::vector<FixVector3> all = countingPoints(t), out;
    for (int i : k) out.push_back(all[static_cast<std::size_t>(i)]);
    return out;
  };
  c.draw = draw;
  return c;
}

std::vector<Case> cases() {
  std::vector<Case> v;
  auto add = [&v](Case c) { v.push_back(std::move(c)); };
  // --- candidates and states ---
  add({"only units whose every armour bit the rule accepts", "[[1, 2, 2, 0, \"\", 0, 0]]", CardType::Soldier, Fix64(1),
       Fix64(1), nullptr, [](Placement& t) { return std::vector{pos(t.giant)}; }, 1});
  add({"armour 0 takes every armour, but never a unit without", "[[1, 2, 0, 2, \"[[101, 605, 305, 4001]]\", 0, 0]]",
       CardType::Soldier, Fix64(1), Fix64(1), nullptr, [](Placement& t) { return std::vector{pos(t.footman)}; }, 1});
  add({"a state without id groups places around every candidate", "[[1, 2, 0, 2, \"\", 0, 0]]", CardType::Soldier,
       Fix64(1), Fix64(1), nullptr,
       [](Placement& t) {
         return std::vector{pos(t.footman), pos(t.giant), pos(t.tower)};
       },
       3});
  add({"the most hit points", "[[1, 2, 0, 3, \"[[605, 305]]\", 0, 0]]", CardType::Soldier, Fix64(1), Fix64(1), nullptr,
       [](Placement& t) { return std::vector{pos(t.giant)}; }, 1});
  add({"the cheapest card", "[[1, 2, 0, 4, \"[[305, 605, 101]]\", 0, 0]]", CardType::Soldier, Fix64(1), Fix64(1),
       nullptr, [](Placement& t) { return std::vector{pos(t.footman)}; }, 1});
  add({"cards dearer than 5 skip the cheapest-card rule",
       "[[1, 2, 2, 4, \"[[605]]\", 0, 0], [2, 1, 0, 0, \"[[101]]\", 0, 0]]", CardType::Soldier, Fix64(1), Fix64(1),
       nullptr, [](Placement& t) { return std::vector{pos(t.friendFootman)}; }, 1});
  add({"a hero rule with groups takes a dead hero far away", "[[1, 2, 0, 6, \"[[3002]]\", 0, 0]]", CardType::Soldier,
       Fix64(1), Fix64(1), [](Placement& t) { t.enemyHero->m_bKilled = true; },
       [](Placement& t) { return std::vector{pos(t.enemyHero)}; }, 1});
  add({"no damage taken: the most-damaged rule skips", "[[1, 2, 0, 1, \"\", 0, 0]]", CardType::Soldier, Fix64(1),
       Fix64(1), nullptr, nullptr, 0});
  add({"the most damaged", "[[1, 2, 0, 1, \"[[305, 101]]\", 0, 0]]", CardType::Soldier, Fix64(1), Fix64(1),
       [](Placement& t) { t.tower->m_fixAiDecHp = Fix64(50); }, [](Placement& t) { return std::vector{pos(t.tower)}; },
       1});
  add({"an invincible unit is no candidate", "[[1, 2, 2, 0, \"\", 0, 0]]", CardType::Soldier, Fix64(1), Fix64(1),
       [](Placement& t) { t.giant->setStatus(Status::Invincible, 1); }, nullptr, 0});
  add({"the groups are tried in order until one finds units", "[[1, 2, 0, 0, \"[[999], [305, 605], [101]]\", 0, 0]]",
       CardType::Soldier, Fix64(1), Fix64(1), nullptr,
       [](Placement& t) {
         return std::vector{pos(t.tower), pos(t.giant)};
       },
       2});
  add({"magic reaches only its own radius, strictly", "[[1, 2, 0, 0, \"\", 0, 0]]", CardType::Magic, Fix64(1), Fix64(1),
       nullptr, [](Placement& t) { return std::vector{pos(t.tower)}; }, 1});
  add({"all sides: friends first", "[[1, 0, 1, 0, \"[[101]]\", 0, 0]]", CardType::Soldier, Fix64(1), Fix64(1), nullptr,
       [](Placement& t) {
         return std::vector{pos(t.friendFootman), pos(t.footman)};
       },
       2});
  add({"a side of self skips the rule", "[[1, 3, 0, 0, \"\", 0, 0]]", CardType::Soldier, Fix64(1), Fix64(1), nullptr,
       nullptr, 0});
  add({"a position past the last skips the rule", "[[1, 2, 2, 0, \"\", 0, 11]]", CardType::Soldier, Fix64(1), Fix64(1),
       nullptr, nullptr, 0});
  add({"no rules", "[]", CardType::Soldier, Fix64(1), Fix64(1), nullptr, nullptr, 0});
  // --- rings ---
  add({"an attack ring of 6 for a card without reach", "[[1, 2, 0, 0, \"[[101]]\", 2, 1]]", CardType::Soldier,
       Fix64::Zero, Fix64(1), nullptr,
       [](Placement& t) {
         return pick(ring(pos(t.footman), Fix64(6)), {1, 6, 7});
       },
       3});
  add({"the body ring starts at the target itself", "[[1, 2, 0, 0, \"[[101]]\", 1, 1]]", CardType::Soldier, Fix64(1),
       Fix64(1), nullptr,
       [](Placement& t) {
         std::vector<FixVector3> n{pos(t.footman)};
         for (const FixVector3& p : ring(pos(t.footman), Fix64(1) + t.footman->m_unitBase->m_unitBodyWidth))
           n.push_back(p);
         return n;
       },
       9});
  {
    Case c;
    c.name = "a target with its whole ring out of reach: the far side of the hero";
    c.rules = "[]";
    c.presetFarFootman = true;
    c.points = [](Placement&) { return std::vector{at(-5, 0)}; };
    c.draw = 1;
    add(c);
  }
  add({"nearest the centre among the hero's ring points in reach", "[[1, 2, 0, 0, \"[[101]]\", 0, 10]]",
       CardType::Soldier, Fix64(3) / Fix64(2), Fix64(1), [](Placement& t) { t.hero->m_fixv3LogicPosition = at(2, 0); },
       [](Placement&) {
         // The inner ring's radius is 5 × 0.2 converted first: raw 4095, not 4096.
         return std::vector{FixVector3(Fix64(2), Fix64::Zero, Fix64::FromRaw(4095))};
       },
       0});
  // --- counting choices ---
  add(counting("the most enemies in reach", 2, {1, 4}, 2));
  add(counting("the fewest enemies in reach", 8, {0, 2, 3}, 3));
  add(counting("the most enemy buildings in reach", 4, {1}, 0));
  add(counting("the most enemy heroes and soldiers in reach", 6, {4}, 0));
  add(counting("the most friends in reach", 3, {0}, 0));
  add(counting("the fewest friends in reach", 9, {1, 2, 4}, 3));
  add(counting("no friend building anywhere: every point, and a draw", 5, {0, 1, 2, 3, 4}, 5));
  // --- face to face: x beyond the bound instead of the radius ---
  add({"face to face: candidates and points by x only", "[[1, 2, 0, 0, \"\", 3, 5]]", CardType::Soldier, Fix64(1),
       Fix64(1), [](Placement&) { GameData::g_map->Catalog = 6; },
       [](Placement& t) { return ring(pos(t.farFootman), GameData::g_fixDistance1); }, 8});
  add({"face to face: a unit short of the bound is no candidate", "[[1, 2, 0, 0, \"[[101]]\", 3, 5]]",
       CardType::Soldier, Fix64(1), Fix64(1), [](Placement&) { GameData::g_map->Catalog = 6; },
       [](Placement& t) { return ring(pos(t.farFootman), GameData::g_fixDistance1); }, 8});
  return v;
}

class PlacementCases : public Placement, public ::testing::WithParamInterface<int> {};

TEST_P(PlacementCases, YieldsThePointTheRuleSays) {
  const Case c = cases()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(c.name);
  if (c.arrange) c.arrange(*this);
  std::vector<AITargetBase> rules;
  if (c.presetFarFootman) {
    rules.emplace_back(1, TargetType::Enemy, 0, AITargetState::None, AITargetDistance::Center,
                       AITargetPositionType::Random, std::vector<BattleUnitObject*>{farFootman});
  } else {
    const Json list = Json::parse(c.rules);
    for (std::size_t i = 0; i < list.size(); ++i) {
      TableWhere where = TableWhere::File("case");
      const Json cells = Json::parse(list[i].dump());
      rules.emplace_back(cells, where);
    }
  }

  const std::uint64_t before = SRandom::randSeed;
  const auto node = AIBase::getPlacePosition(me, Fix64(5), c.type, c.atk, c.body, rules);
  const std::uint64_t after = SRandom::randSeed;

  const std::vector<FixVector3> points = c.points ? c.points(*this) : std::vector<FixVector3>{};
  if (points.empty()) {
    EXPECT_FALSE(node.has_value());
    EXPECT_EQ(after, before) << "no draw";
    return;
  }
  ASSERT_TRUE(node.has_value());
  std::size_t k = 0;
  if (c.draw == 0) {
    EXPECT_EQ(after, before) << "no draw";
  } else {
    // Exactly one draw with the rule's bound chose the point.
    SRandom::randSeed = before;
    k = static_cast<std::size_t>(SRandom::Range(0, c.draw));
    EXPECT_EQ(SRandom::randSeed, after) << "one draw";
    ASSERT_EQ(points.size(), static_cast<std::size_t>(c.draw)) << "the test's own list";
  }
  EXPECT_EQ(node->point, points[k]) << "point " << k;
}

INSTANTIATE_TEST_SUITE_P(Rules, PlacementCases, ::testing::Range(0, static_cast<int>(cases().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return testnames::FromText(cases()[static_cast<std::size_t>(info.param)].name);
                         });

TEST_F(Placement, NoHeroNoSideNoPoint) {
  const Json cells = Json::parse("[1, 2, 0, 0, \"\", 0, 0]");
  const std::vector<AITargetBase> rules{AITargetBase(cells, TableWhere::File("case"))};
  EXPECT_TRUE(AIBase::getPlacePosition(me, Fix64(5), CardType::Soldier, Fix64(1), Fix64(1), rules).has_value());
  me->m_hero = nullptr;
  EXPECT_FALSE(AIBase::getPlacePosition(me, Fix64(5), CardType::Soldier, Fix64(1), Fix64(1), rules).has_value());
  EXPECT_FALSE(AIBase::getPlacePosition(nullptr, Fix64(5), CardType::Soldier, Fix64(1), Fix64(1), rules).has_value());
}

TEST_F(Placement, TheBundledRowsFindPoints) {
  // The Footman's first rule: light or heavy enemies, a body-width ring, the
  // point with the most enemies in reach.
  const AIBasePtr row = AIManager::Instance().getAIById(101);
  ASSERT_NE(row, nullptr);
  const auto node =
      AIBase::getPlacePosition(me, Fix64::Hunderd, row->m_cardBase->m_cardType, row->m_unitBase->m_unitAtkDistance,
                               row->m_unitBase->m_unitBodyWidth, row->m_aiTargetList);
  ASSERT_TRUE(node.has_value());
  EXPECT_LT(FixVector3::Distance(node->point, pos(hero)), me->m_fixPlaceCardSizeUnit);
}

}  // namespace
}  // namespace aitest
