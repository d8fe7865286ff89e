// The card-selection rules: what a condition counts on a small battle (units
// weighted by health, cards, sides, ranges, bindings, effects), the bounds,
// the per-choice cache and its key, and the target a rule hands back.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ai/AIManager.h"
#include "battle/GameData.h"
#include "battle/defs/JsonCells.h"
#include "battle/ports/SimpleLoader.h"
#include "combat/HitEffect.h"
#include "tests/ai/AICardTestSupport.h"

namespace aitest {
namespace {

// The computer (side 1) at the origin with two of its own units; the human
// (side 2) with a bound footman in vision, a hurt crossbowman in vision, a
// tower and a far soldier; cards in both hands and decks.
class Counting : public CardBattle {
 public:
  void SetUp() override {
    CardBattle::SetUp();
    vision = hero->m_fixVisionDistance;
    ASSERT_GT(vision, Fix64(6));
    grunt = make(201, computer, at(1, 0));
    spear = make(202, computer, at(2, 0));
    footman = make(101, human, at(3, 0));
    crossbow = make(102, human, at(0, 3));
    tower = make(305, human, at(-3, 0));
    far = make(201, human, FixVector3(vision + Fix64(5), Fix64::Zero, Fix64::Zero));
    // 60 % of its hit points: counts 0.75.
    crossbow->m_fixOrignalHp = Fix64(400);
    crossbow->m_fixHp = Fix64(240);
    // The footman is answered by a counter entry; the grunt carries effect 2.
    bound = GameData::Arena().make<AIAgainstCard>(nullptr, nullptr, 0, 0, AIPlaceType::None);
    footman->AddAgainstCardData(bound);
    grunt->setEffect(HitEffect(2, Fix64(10)));
    hand(computer, {201, 504});
    deck(computer, {202, 203});
    hand(human, {101, 501});
    CardData* counter = deck(human, {102})[0];
    counter->m_againstCardDataInAI = bound;
  }

  AISelectRangeResult count(const std::string& cells) {
    const AISelectCondition c = condition(cells);
    return c.getSelectRangeResult(*manager, computer, c.Side, c.Type);
  }

  Fix64 vision;
  BattleUnitObject* grunt = nullptr;
  BattleUnitObject* spear = nullptr;
  BattleUnitObject* footman = nullptr;
  BattleUnitObject* crossbow = nullptr;
  BattleUnitObject* tower = nullptr;
  BattleUnitObject* far = nullptr;
  AIAgainstCard* bound = nullptr;
};

struct CountCase {
  const char* what;
  const char* cells;  // [Type, Side, Range, Catalog, Sort, OwnId, NSign, N, PSign, P, effects...]
  double number;
  double point;
};

TEST_F(Counting, WhatAConditionCounts) {
  // Costs: 101 2, 102 3, 201 2, 202 3, 305 4, 501 3, 504 3, 203 4; heroes 0.
  const std::vector<CountCase> cases = {
      {"no range counts nothing", "[0, 2, 0, 0, 0, 0, 0, 0, 0, 0]", 0, 0},
      {"enemy units anywhere, the hurt one at 0.75", "[0, 2, 1, 0, 0, 0, 0, 0, 0, 0]", 4.75, 2 + 0.75 * 3 + 4 + 2},
      {"enemy units in vision", "[0, 2, 2, 0, 0, 0, 0, 0, 0, 0]", 2.75, 2 + 0.75 * 3 + 4},
      {"own units in vision, hero included", "[0, 1, 2, 0, 0, 0, 0, 0, 0, 0]", 3, 5},
      {"enemy units of catalog 0x80", "[0, 2, 1, 128, 0, 0, 0, 0, 0, 0]", 2.75, 2 + 0.75 * 3 + 2},
      {"enemy units of sort 64", "[0, 2, 1, 0, 64, 0, 0, 0, 0, 0]", 1, 2},
      {"enemy units of catalog 0x10000 (the tower)", "[0, 2, 1, 65536, 0, 0, 0, 0, 0, 0]", 1, 4},
      {"enemy unit 201 only", "[0, 2, 1, 0, 0, 201, 0, 0, 0, 0]", 1, 2},
      {"enemy units answered by a counter card", "[1, 2, 1, 0, 0, 0, 0, 0, 0, 0]", 1, 2},
      {"enemy units not answered", "[2, 2, 1, 0, 0, 0, 0, 0, 0, 0]", 3.75, 0.75 * 3 + 4 + 2},
      {"own units with effect 2", "[0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 2]", 1, 2},
      {"own units without effect 2", "[0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2]", 2, 3},
      {"own cards in hand", "[0, 1, 4, 0, 0, 0, 0, 0, 0, 0]", 2, 5},
      {"own cards in hand and deck", "[0, 1, 5, 0, 0, 0, 0, 0, 0, 0]", 4, 12},
      {"enemy cards bound as counter cards", "[1, 2, 5, 0, 0, 0, 0, 0, 0, 0]", 1, 3},
      {"enemy cards not bound", "[2, 2, 5, 0, 0, 0, 0, 0, 0, 0]", 2, 5},
      {"enemy card 501 in hand", "[0, 2, 4, 0, 0, 501, 0, 0, 0, 0]", 1, 3},
      {"a side of no name counts nothing", "[0, 7, 1, 0, 0, 0, 0, 0, 0, 0]", 0, 0},
      {"a range of no name counts nothing", "[0, 2, 9, 0, 0, 0, 0, 0, 0, 0]", 0, 0},
  };
  for (const CountCase& c : cases) {
    const AISelectRangeResult r = count(c.cells);
    EXPECT_EQ(r.Number, Fix64(c.number)) << c.what << ": " << r.ToString();
    EXPECT_EQ(r.Point, Fix64(c.point)) << c.what << ": " << r.ToString();
  }
}

TEST_F(Counting, ThePlaceZoneIsTheUnitOwnersRadiusAroundTheAskingHero) {
  // The computer's radius (g_fixPlaceCardSizeUnit + 0.5) holds its own
  // units; the human's shorter one decides for the human's units.
  const Fix64 humanRadius = human->m_fixPlaceCardSizeUnit;
  ASSERT_LT(humanRadius, computer->m_fixPlaceCardSizeUnit);
  footman->m_fixv3LogicPosition = FixVector3(humanRadius + Fix64::FromRaw(100), Fix64::Zero, Fix64::Zero);
  spear->m_fixv3LogicPosition = FixVector3(humanRadius + Fix64::FromRaw(100), Fix64::Zero, Fix64::Zero);
  EXPECT_EQ(count("[0, 2, 3, 0, 0, 0, 0, 0, 0, 0]").Number, Fix64(1.75)) << "crossbow and tower";
  EXPECT_EQ(count("[0, 1, 3, 0, 0, 0, 0, 0, 0, 0]").Number, Fix64(3)) << "hero, grunt, spear";
  // Face to face nothing is too far.
  GameData::g_map->Catalog = 6;
  EXPECT_EQ(count("[0, 2, 3, 0, 0, 0, 0, 0, 0, 0]").Number, Fix64(4.75));
  EXPECT_EQ(count("[0, 2, 2, 0, 0, 0, 0, 0, 0, 0]").Number, Fix64(4.75));
}

TEST_F(Counting, KilledMagicAndTreasureUnitsAreNotCounted) {
  far->m_bKilled = true;
  make(504, human, at(1, 1));   // a magic unit
  make(4001, human, at(1, 2));  // a treasure
  EXPECT_EQ(count("[0, 2, 1, 0, 0, 0, 0, 0, 0, 0]").Number, Fix64(3.75));
}

TEST_F(Counting, ARangeEdgeCountsByTheRootOfTheSquaredDistance) {
  // Along a diagonal the root rounds down, so a squared distance a little
  // above the bound squared may still be in range: the count must follow
  // Sqrt(squared) <= bound, one raw step either side of the edge.
  const auto inRange = [](FixVector3 p, Fix64 bound) {
    return Fix64::Sqrt(FixVector3::SqrMagnitude(p)) <= bound;
  };
  struct Edge {
    const char* what;
    const char* cells;
    Fix64 bound;
  };
  const Edge edges[] = {
      {"in vision", "[0, 2, 2, 0, 0, 0, 0, 0, 0, 0]", vision},
      {"in the place zone", "[0, 2, 3, 0, 0, 0, 0, 0, 0, 0]", human->m_fixPlaceCardSizeUnit},
  };
  for (const Edge& e : edges) {
    // What the other units count, the far one well out of range.
    far->m_fixv3LogicPosition = FixVector3(e.bound * 2, Fix64::Zero, Fix64::Zero);
    const Fix64 others = count(e.cells).Number;
    int counted = 0, refused = 0;
    for (std::int64_t x : {e.bound.m_rawValue, e.bound.m_rawValue * 3 / 5, e.bound.m_rawValue * 7 / 10}) {
      const double rest = std::sqrt(double(e.bound.m_rawValue) * double(e.bound.m_rawValue) - double(x) * double(x));
      for (std::int64_t dz = -3; dz <= 3; ++dz) {
        const FixVector3 p(Fix64::FromRaw(x), Fix64::Zero, Fix64::FromRaw(std::int64_t(rest) + dz));
        far->m_fixv3LogicPosition = p;
        const bool in = inRange(p, e.bound);
        (in ? counted : refused) += 1;
        EXPECT_EQ(count(e.cells).Number, others + (in ? Fix64::One : Fix64::Zero))
            << e.what << " at " << p.x.m_rawValue << ", " << p.z.m_rawValue;
      }
    }
    EXPECT_GT(counted, 0) << e.what;
    EXPECT_GT(refused, 0) << e.what;
  }
}

TEST(HealthRate, Steps) {
  struct Case {
    int hp;
    double rate;
  };
  // Of 400: the bounds 75 %, 50 % and 25 % belong to the higher step.
  for (const Case c : {Case{400, 1}, Case{300, 1}, Case{299, 0.75}, Case{240, 0.75}, Case{200, 0.75},
                       Case{199, 0.5}, Case{100, 0.5}, Case{99, 0.25}, Case{0, 0.25}}) {
    UnitCreateParams ucp(0, CardType::none);
    BattleUnitObject unit(ucp, nullptr, nullptr);
    unit.m_fixOrignalHp = Fix64(400);
    unit.m_fixHp = Fix64(c.hp);
    EXPECT_EQ(AISelectCondition::GetRateByHp(&unit), Fix64(c.rate)) << c.hp;
  }
}

TEST(ConditionBounds, CountAndPointTests) {
  AISelectRangeResult r;
  r.Number = Fix64(2);
  r.Point = Fix64(5);
  struct Case {
    const char* cells;
    bool holds;
  };
  for (const Case c : {Case{"[0,2,1,0,0,0, 0,9, 0,9]", true}, Case{"[0,2,1,0,0,0, 1,2, 0,0]", true},
                       Case{"[0,2,1,0,0,0, 1,3, 0,0]", false}, Case{"[0,2,1,0,0,0, 2,2, 2,5]", true},
                       Case{"[0,2,1,0,0,0, 2,2.5, 0,0]", false}, Case{"[0,2,1,0,0,0, 3,2, 3,4.75]", false},
                       Case{"[0,2,1,0,0,0, 3,2, 3,5]", true}, Case{"[0,2,1,0,0,0, 0,0, 1,5]", true},
                       Case{"[0,2,1,0,0,0, 0,0, 9,0]", true}})
    EXPECT_EQ(condition(c.cells).Check(r), c.holds) << c.cells;
}

TEST_F(Counting, ARuleHoldsWhenEveryConditionHolds) {
  struct Case {
    const char* what;
    const char* conditions;
    bool holds;
  };
  const std::vector<Case> cases = {
      {"no conditions", "[]", true},
      {"a condition without range is skipped", "[[0, 2, 0, 0, 0, 0, 1, 99, 1, 99]]", true},
      {"enemies in vision worth at least 2.75", "[[0, 2, 2, 0, 0, 0, 2, 2.75, 0, 0]]", true},
      {"at least three enemies in vision", "[[0, 2, 2, 0, 0, 0, 2, 3, 0, 0]]", false},
      // Side All tests enemies less friends: 2.75 - 3 in vision, cost 8.25 - 5.
      {"a quarter fewer enemies than friends", "[[0, 3, 2, 0, 0, 0, 1, -0.25, 0, 0]]", true},
      {"no fewer enemies than friends", "[[0, 3, 2, 0, 0, 0, 2, 0, 0, 0]]", false},
      {"enemy cost beyond ours by at least 3.25", "[[0, 3, 2, 0, 0, 0, 0, 0, 2, 3.25]]", true},
      {"enemy cost beyond ours by at least 3.5", "[[0, 3, 2, 0, 0, 0, 0, 0, 2, 3.5]]", false},
      {"both hold", "[[0, 2, 2, 0, 0, 0, 2, 1, 0, 0], [0, 1, 4, 0, 0, 0, 1, 2, 0, 0]]", true},
      {"the second fails", "[[0, 2, 2, 0, 0, 0, 2, 1, 0, 0], [0, 1, 4, 0, 0, 0, 1, 3, 0, 0]]", false},
  };
  for (const Case& c : cases) {
    AISelectCard::ClearCache();
    const AISelectCard r =
        rule(std::string("[1, 9, ") + c.conditions + ", 0, 0, [], [], 0, 0, 0, 0, \"test\"]");
    FixVector3 target;
    EXPECT_EQ(r.Check(computer, &target), c.holds) << c.what;
    EXPECT_TRUE(FixVector3::IsInfinity(target)) << c.what << ": no target without Position 1";
  }
}

TEST_F(Counting, ATargetPositionFromOneUnitTakesNoDraw) {
  AISelectCard::ClearCache();
  const AISelectCard r = rule("[1, 9, [[0, 2, 1, 65536, 0, 0, 2, 1, 0, 0]], 0, 0, [], [], 1, 0, 0, 0, \"\"]");
  const std::uint64_t before = SRandom::randSeed;
  FixVector3 target;
  ASSERT_TRUE(r.Check(computer, &target));
  EXPECT_EQ(SRandom::randSeed, before);
  EXPECT_EQ(target, tower->m_fixv3LogicPosition);
}

TEST_F(Counting, ATargetPositionFromSeveralUnitsIsOneDraw) {
  AISelectCard::ClearCache();
  // Enemies in vision: footman, crossbow, tower, in list order; then the
  // second condition adds the computer's grunt.
  const AISelectCard r = rule(
      "[1, 9, [[0, 2, 2, 0, 0, 0, 2, 1, 0, 0], [0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 2]], 0, 0, [], [], 1, 0, 0, 0, \"\"]");
  const std::vector<BattleUnitObject*> found = {footman, crossbow, tower, grunt};
  const std::uint64_t before = SRandom::randSeed;
  const int pick = peekNext(4);
  FixVector3 target;
  ASSERT_TRUE(r.Check(computer, &target));
  EXPECT_EQ(stepsSince(before), 1);
  EXPECT_EQ(target, found[static_cast<std::size_t>(pick)]->m_fixv3LogicPosition);
}

TEST_F(Counting, ARuleThatFailsGivesNoTarget) {
  AISelectCard::ClearCache();
  const AISelectCard r = rule("[1, 9, [[0, 2, 1, 0, 0, 0, 2, 1, 0, 0], [0, 2, 1, 0, 0, 0, 2, 99, 0, 0]], 0, 0, [], "
                              "[], 1, 0, 0, 0, \"\"]");
  const std::uint64_t before = SRandom::randSeed;
  FixVector3 target = FixVector3::Zero;
  EXPECT_FALSE(r.Check(computer, &target));
  EXPECT_TRUE(FixVector3::IsInfinity(target));
  EXPECT_EQ(SRandom::randSeed, before);
}

TEST_F(Counting, TheCacheCountsOncePerChoiceAndKeysWithoutTheType) {
  AISelectCard::ClearCache();
  const AISelectCondition all = condition("[0, 2, 1, 0, 0, 0, 2, 1, 0, 0]");
  const AISelectCondition unanswered = condition("[2, 2, 1, 0, 0, 0, 2, 1, 0, 0]");
  ASSERT_EQ(all.Key(), unanswered.Key());
  EXPECT_EQ(AISelectCard::GetSelectRangeResult(all, computer, all.Side, all.Type).Number, Fix64(4.75));
  // Kept on purpose: the second condition differs only in its Type and
  // shares the first one's count (every client must count alike).
  EXPECT_EQ(AISelectCard::GetSelectRangeResult(unanswered, computer, unanswered.Side, unanswered.Type).Number,
            Fix64(4.75));
  // A change on the field is seen once the cache is cleared for the next choice.
  far->m_bKilled = true;
  EXPECT_EQ(AISelectCard::GetSelectRangeResult(all, computer, all.Side, all.Type).Number, Fix64(4.75));
  AISelectCard::ClearCache();
  EXPECT_EQ(AISelectCard::GetSelectRangeResult(unanswered, computer, unanswered.Side, unanswered.Type).Number,
            Fix64(2.75));
  // The side is part of the key.
  EXPECT_EQ(AISelectCard::GetSelectRangeResult(all, computer, AISelectSide::Friend, all.Type).Number, Fix64(3));
}

TEST_F(Counting, TheCacheIsEmptiedAtBattleSetUp) {
  AISelectCard::ClearCache();
  const AISelectCondition all = condition("[0, 2, 1, 0, 0, 0, 2, 1, 0, 0]");
  ASSERT_EQ(AISelectCard::GetSelectRangeResult(all, computer, all.Side, all.Type).Number, Fix64(4.75));
  SetUp();  // a new battle
  far->m_bKilled = true;
  EXPECT_EQ(AISelectCard::GetSelectRangeResult(all, computer, all.Side, all.Type).Number, Fix64(3.75));
}

TEST_F(Counting, DecimalBoundsAreReadAsFloats) {
  // Decimal cells go decimal, double, float, Fix64: 0.1 is raw 409.
  EXPECT_EQ(condition("[0, 2, 1, 0, 0, 0, 2, 0.1, 0, \"0.1\"]").Number.m_rawValue, 409);
  EXPECT_EQ(condition("[0, 2, 1, 0, 0, 0, 2, 0.1, 0, \"0.1\"]").Point.m_rawValue, 409);
  // Through double alone 2.99999999 would be raw 12287; as a float it is 3.
  EXPECT_EQ(condition("[0, 2, 1, 0, 0, 0, 2, 2.99999999, 0, \"2.99999999\"]").Number.m_rawValue, 12288);
  EXPECT_EQ(condition("[0, 2, 1, 0, 0, 0, 2, 2.99999999, 0, \"2.99999999\"]").Point.m_rawValue, 12288);
}

// Two conditions that differ only in Type share one count (the cache key),
// which the rules keep; the sample tables must therefore hold no such pair
// among the rows one computer player walks.
TEST(SampleTables, NoTwoConditionsOfOneBehaviourTypeDifferOnlyInType) {
  SimpleLoader::SetResourceRoot(std::getenv("OSTRELLE_DATA") ? std::getenv("OSTRELLE_DATA") : "data");
  LoadDefinitionTables();
  AIManager::Instance().Init();
  const auto tables = AIManager::Instance().tables();
  for (const auto& [type, rows] : tables->m_dictAISelectCard) {
    // A player walks the rows of one behaviour type (its own or the
    // fallback type 0, never both).
    std::map<std::string, AIIncludeType> seen;
    for (const AISelectCardPtr& row : rows)
      for (const AISelectCondition& c : row->aISelectConditions) {
        if (c.aISelectRange == AISelectRange::None) continue;
        std::vector<AISelectSide> sides = {c.Side};
        if (c.Side == AISelectSide::All) sides = {AISelectSide::Friend, AISelectSide::Enemy};
        for (AISelectSide side : sides) {
          const std::string key = EnumName(side) + c.Key();
          const auto [it, fresh] = seen.emplace(key, c.Type);
          EXPECT_TRUE(fresh || it->second == c.Type)
              << "behaviour type " << type << ", row " << row->Id << ": " << key << " with two types";
        }
      }
  }
}

}  // namespace
}  // namespace aitest
