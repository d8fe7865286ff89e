// The bundled sample tables: they load, look-ups work, and they hold what
// later rules need (every card type, the map units, the special ids, every
// target shape and kind) with references that resolve.

#include <gtest/gtest.h>

#include <set>

#include "battle/defs/CardManager.h"
#include "battle/defs/DefinitionTables.h"
#include "battle/defs/UnitManager.h"

namespace HotFix_Common {
namespace {

// Loads the card and unit tables once for the whole suite and checks their rows through the two
// catalogue singletons. The tests share those rows and only read them, so the order of the tests
// does not matter. Some look up fixed ids, others walk a whole catalogue, and forEachRule hands a
// callback each target rule together with the skill and unit that own it. A change to the tables
// may therefore need a matching change to the ids, counts or exact sets expected here.
class SampleData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadDefinitionTables(); }
  static const CardManager& cards() { return CardManager::Instance(); }
  static const UnitManager& units() { return UnitManager::Instance(); }
  // The id must have a unit row, because the look-up gives null for an unknown id and the result
  // is dereferenced at once.
  static CardType typeOf(int id) { return units().getUnitBaseById(id)->unitType(); }

  // Every target rule of every unit, with its unit.
  template <class F>
  static void forEachRule(F&& f) {
    // Skills and rules are bound by reference, so the callback gets the stored objects.
    // RulesCoverEveryKind needs this: it compares a skill's address with that of the unit's first
    // skill, which a copy would never match.
    for (const auto& [id, unit] : units().list())
      for (const SkillBase& skill : unit->unitSkills())
        for (const SkillTargetBase& rule : skill.skillTargets()) f(*unit, skill, rule);
  }
};

TEST_F(SampleData, LoadsAndLooksUp) {
  ASSERT_TRUE(cards().Inited());
  ASSERT_TRUE(units().Inited());
  const CardBasePtr footman = cards().getCardById(101);
  ASSERT_NE(footman, nullptr);
  EXPECT_EQ(footman->cardName(), "Footman");
  EXPECT_EQ(footman->cardType(), CardType::Soldier);
  const UnitBasePtr unit = footman->getUnitBase();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->cardBase(), footman);
  EXPECT_EQ(unit->AtkDistanceDescription(), "近战");
  EXPECT_EQ(cards().getCardById(4001), nullptr);  // treasures have no card
  EXPECT_EQ(cards().getCardById(12345), nullptr);
  EXPECT_EQ(units().getUnitBaseById(12345), nullptr);
  // Loading again is skipped: the catalogues keep their rows.
  LoadDefinitionTables();
  EXPECT_EQ(cards().getCardById(101), footman);
}

TEST_F(SampleData, EveryCardTypeAndEveryCardHasItsUnit) {
  std::set<CardType> types;
  for (const auto& card : cards().list()) {
    types.insert(card->cardType());
    // A card and its unit share one id. The check runs from cards to units only, since units such
    // as the treasures have no card.
    const UnitBasePtr unit = units().getUnitBaseById(card->cardId());
    ASSERT_NE(unit, nullptr) << card->cardId();
    EXPECT_EQ(unit->unitType(), card->cardType()) << card->cardId();
    EXPECT_FALSE(card->cardLevelList().empty()) << card->cardId();
  }
  // The sets must be equal, so a missing type fails and so does a card of a further type, such as
  // Treasure.
  EXPECT_EQ(types, (std::set<CardType>{CardType::Soldier, CardType::Building, CardType::Magic, CardType::Hero}));
}

TEST_F(SampleData, CatalogueOrder) {
  const CardType order[] = {CardType::Soldier, CardType::Magic, CardType::Building, CardType::Hero};
  std::size_t group = 0;
  int lastCost = -1;
  for (const auto& card : cards().list()) {
    // The group index only moves forward, and the cost starts anew with each group. Soldier 3,
    // Magic 2 passes, as the step from group 0 to 1 resets lastCost; a further Soldier would push
    // the index from 1 to 4 and fail the assertion below. Testing group < 4 first keeps the array
    // read in range.
    while (group < 4 && card->cardType() != order[group]) {
      ++group;
      lastCost = -1;
    }
    ASSERT_LT(group, 4u) << card->cardId();
    EXPECT_GE(card->cardEnergy(), lastCost) << card->cardId();
    lastCost = card->cardEnergy();
  }
}

TEST_F(SampleData, MapUnitsAndSpecialIds) {
  for (int id = 4001; id <= 4008; ++id) EXPECT_EQ(typeOf(id), CardType::Treasure) << id;
  EXPECT_EQ(typeOf(2001), CardType::Building);  // the crystal
  EXPECT_EQ(typeOf(2002), CardType::Building);  // the lane tower
  EXPECT_EQ(typeOf(2003), CardType::ArsenalTower);
  for (int id : {3001, 3002, 3003}) {
    EXPECT_EQ(typeOf(id), CardType::Hero);
    EXPECT_EQ(cards().getCardById(id)->cardType(), CardType::Hero);
    EXPECT_GE(cards().getCardById(id)->cardLevelList().size(), 5u);
    EXPECT_GT(units().getUnitBaseById(id)->unitHp(), 8000);  // a 3v3 map takes 8000 away
  }
  EXPECT_EQ(typeOf(305), CardType::Building);
  for (int id : {310, 605, 608, 612, 622, 623, 627, 631, 636, 640, 641}) EXPECT_EQ(typeOf(id), CardType::Soldier) << id;
  EXPECT_EQ(typeOf(644), CardType::Building);
  EXPECT_EQ(typeOf(16), CardType::Magic);
  EXPECT_EQ(typeOf(17), CardType::Magic);
  // Magic casters of copies need a second skill: its first rule is the copy's buff.
  for (int id : {16, 17, 509}) EXPECT_EQ(units().getUnitBaseById(id)->unitSkills().size(), 2u) << id;

  std::set<int> skills;
  for (const auto& [id, unit] : units().list())
    for (const SkillBase& s : unit->unitSkills()) skills.insert(s.skillId());
  for (int id : {35, 69, 75, 90, 100, 126, 138}) EXPECT_TRUE(skills.count(id)) << id;
}

TEST_F(SampleData, RulesCoverEveryKind) {
  std::set<int> shapes, catalogs, targets, makes, triggers;
  std::set<BulletType> bullets;
  std::set<SplitType> splits;
  bool melee = false, ranged = false, child = false, buffSkin = false;
  forEachRule([&](const UnitBase& unit, const SkillBase& skill, const SkillTargetBase& rule) {
    shapes.insert(static_cast<int>(rule.stTargetPos()));
    catalogs.insert(static_cast<int>(rule.stCatalog()));
    targets.insert(static_cast<int>(rule.stTarget()));
    triggers.insert(static_cast<int>(skill.skillTrigger()));
    for (const MakeUnitBase& m : rule.stMakeUnits()) makes.insert(static_cast<int>(m.m_type));
    // A speed above zero marks a rule that fires a bullet, and only such rules add their bullet
    // skin to the sets.
    if (rule.stBulletSpeed() > Fix64::Zero) {
      ranged = true;
      bullets.insert(rule.bulletSkin().Type());
      // The split type counts only when the skin has split entries, so the type of a skin with
      // none cannot add to the expected set.
      if (!rule.bulletSkin().HitSplit().empty()) splits.insert(rule.bulletSkin().HitSplitType());
    } else if (&skill == &unit.unitSkills().front() && unit.unitType() == CardType::Soldier) {
      // Reached for a rule without bullet speed in a Soldier's first skill; a later skill without
      // a bullet does not prove that a melee soldier exists.
      melee = true;
    }
    child = child || rule.stParentId() != 0;
    for (const HitSkin& s : rule.HitSkinList()) buffSkin = buffSkin || s.m_type == HitType::Buff;
  });
  EXPECT_EQ(shapes, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(catalogs, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(targets, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(makes, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(triggers, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(bullets.count(BulletType::None) && bullets.count(BulletType::SPLIT));
  EXPECT_EQ(splits, std::set<SplitType>{SplitType::Nearest});
  EXPECT_TRUE(melee && ranged && child && buffSkin);
}

TEST_F(SampleData, ReferencesResolve) {
  forEachRule([&](const UnitBase& unit, const SkillBase& skill, const SkillTargetBase& rule) {
    for (const MakeUnitBase& m : rule.stMakeUnits()) {
      if (m.m_type == MakeUnitType::ToUnits) {
        EXPECT_NE(units().getUnitBaseById(m.m_unitId), nullptr) << unit.id();
      }
      // The same m_unitId field is looked up among the cards here, so an id that has a unit but no
      // card, such as 4001, would fail.
      if (m.m_type == MakeUnitType::ToDecks) {
        EXPECT_NE(cards().getCardById(m.m_unitId), nullptr) << unit.id();
      }
    }
    // Child rules hang below a top-level rule of their own skill.
    if (rule.stParentId() != 0) {
      // Only rules without a parent qualify, so nesting is one level deep: with rule 2 under 1 and
      // rule 3 under 2, rule 3 fails.
      bool found = false;
      for (const SkillTargetBase& r : skill.skillTargets())
        found = found || (r.stParentId() == 0 && r.stTargetId() == rule.stParentId());
      EXPECT_TRUE(found) << skill.skillId();
    }
  });
  // Walks the units directly, since forEachRule passes over a unit that has no target rules.
  for (const auto& [id, unit] : units().list()) {
    for (const SkillBase& s : unit->unitSkills()) EXPECT_NO_THROW(s.getMainTarget()) << s.skillId();
    EXPECT_GT(unit->unitHp(), 0) << id;
    EXPECT_GT(unit->unitWidth(), Fix64::Zero) << id;
    // Units that fight need an armour to be targeted and a range.
    if (unit->unitType() == CardType::Soldier || unit->unitType() == CardType::Hero) {
      EXPECT_NE(unit->unitArmor(), 0) << id;
      EXPECT_GT(unit->unitAtkDistance(), Fix64::Zero) << id;
      EXPECT_GT(unit->unitMoveSpeed(), Fix64::Zero) << id;
    }
  }
}

TEST_F(SampleData, LevelEffectsAccumulate) {
  // Footman: level 3 holds its own entry, then level 2's.
  const CardLevelEffect& three = *cards().getCardById(101)->getLevelEffect(3)->levelEffect();
  // Asserted, not expected, because the lines below index entries 0 and 1.
  ASSERT_EQ(three.effectSelf().size(), 2u);
  EXPECT_EQ(three.effectSelf()[0], LevelEffect_Unit(3, Fix64(5)));
  EXPECT_EQ(three.effectSelf()[1], LevelEffect_Unit(2, Fix64(10)));
  EXPECT_EQ(three.effectSkill().size(), 1u);
  // Militia Band hands effects down to the militia it calls.
  const CardLevelEffect& band = *cards().getCardById(103)->getLevelEffect(3)->levelEffect();
  ASSERT_NE(band.effectMakeUnit(), nullptr);
  EXPECT_EQ(band.effectMakeUnit()->effectSelf().size(), 2u);
}

}  // namespace
}  // namespace HotFix_Common
