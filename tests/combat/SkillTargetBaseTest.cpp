// One target rule: all 27 cells, the forms a cell may take, and the cells
// that depend on each other (explode by shape, bullet speed by the ratio).

#include <gtest/gtest.h>

#include <string>

#include "combat/SkillTargetBase.h"

namespace HotFix_Common {
namespace {

// A rule with plain values; tests change single cells.
Json baseRule() {
  // The 27 cells have indexes 0 to 26. Cell 10 holds shape 1, so cell 12 is read as a distance
  // unless a test changes the shape.
  return Json::parse(R"([1,2,0,0,"",[],[],0,0,"",1,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,"null"])");
}
// Replaces one cell and sends the rule through the text constructor, so parsing is tested as well.
// A C string passed as value becomes a JSON text: "5" is not the number 5. The index must be
// within the 27 cells.
SkillTargetBase ruleWith(std::size_t cell, Json value, int id = 5) {
  Json r = baseRule();
  r[cell] = std::move(value);
  return SkillTargetBase(id, r.dump());
}

TEST(SkillTargetBase, EveryCell) {
  const SkillTargetBase r(42, std::string_view(R"([2, 1, 0.35, [0, 0.3], "{\"hit\":{\"skin\":\"fx\"}}",
    [[1,-50],"[10,20]"], [[1,151,2],"[2,101,1,3]",[3,4,1,2,4],[4,2,1,1],[9,1]], 500, 150,
    "{\"skin\":\"b\",\"split\":[-10,10]}", 3, 300, 60, 3, 2, 1, 2, 3, 1.5, 0.5, 2, 1, 77, 6, 1, 1, "sfx"])"));
  EXPECT_EQ(r.Id(), 42);  // the skill's id, not a cell
  EXPECT_EQ(r.stCatalog(), SkillTargetCatalog::Buff);
  EXPECT_EQ(r.stTarget(), TargetType::Friend);
  EXPECT_EQ(r.stAttackIndex().m_rawValue, 1433);  // 0.35f × 4096, truncated
  ASSERT_EQ(r.stHitIndex().size(), 2u);
  EXPECT_EQ(r.stHitIndex()[0], Fix64::Zero);
  // 0.3 x 4096 = 1228.8, and the fraction is cut off, not rounded.
  EXPECT_EQ(r.stHitIndex()[1].m_rawValue, 1228);
  ASSERT_EQ(r.HitSkinList().size(), 1u);
  EXPECT_EQ(r.HitSkinList()[0].m_skin, "fx");
  ASSERT_EQ(r.stHitEffects().size(), 2u);  // an array element or its text
  EXPECT_EQ(r.stHitEffects()[0], HitEffect(1, Fix64(-50)));
  EXPECT_EQ(r.stHitEffects()[1], HitEffect(10, Fix64(20)));
  ASSERT_EQ(r.stMakeUnits().size(), 5u);
  EXPECT_EQ(r.stMakeUnits()[0].ToString(), "type = 1, unitId = 151, amount = 2");
  EXPECT_EQ(r.stMakeUnits()[1].ToString(), "type = 2, unitId = 101, amount = 1");
  EXPECT_EQ(r.stMakeUnits()[1].m_nLevel, 3);
  // The meaning of the numbers after the type depends on it. Types 1 and 2 name a unit and then an
  // amount, while types 3 and 4 give race, amount and level, with a card type following for type
  // 3.
  EXPECT_EQ(r.stMakeUnits()[2].ToString(), "type = 3, race = 4, amount = 1, level = 2, cardType = 4");
  EXPECT_EQ(r.stMakeUnits()[3].ToString(), "type = 4, race = 2, amount = 1, level = 1");
  EXPECT_EQ(r.stMakeUnits()[4].ToString(), "null");  // a type without meaning keeps only its type
  EXPECT_EQ(r.stMakeUnits()[4].m_unitId, 0);
  // The beat-back distance has its own divisor of 250; the bullet speed and the target distance
  // use 75.
  EXPECT_EQ(r.stBeatBackDistance(), Fix64(2));  // 500 / 250
  EXPECT_EQ(r.stBulletSpeed(), Fix64(2));       // 150 / 75
  EXPECT_EQ(r.bulletSkin().Type(), BulletType::SPLIT);
  EXPECT_EQ(r.stTargetPos(), TargetPosType::Fan);
  EXPECT_EQ(r.stTargetDistance(), Fix64(4));
  EXPECT_EQ(r.stTargetExplode(), Fix64(30));  // a fan's half angle
  EXPECT_EQ(r.stTargetArmor(), 3);
  EXPECT_EQ(r.stTargetRace(), 2);
  EXPECT_EQ(r.stEffectiveArmor(), 1);
  EXPECT_EQ(r.stEffectiveRace(), 2);
  EXPECT_EQ(r.stOverlay(), 3);
  EXPECT_EQ(r.stDuration().m_rawValue, 6144);
  EXPECT_EQ(r.stInterval().m_rawValue, 2048);
  EXPECT_EQ(r.stTargetId(), 2);
  EXPECT_EQ(r.stParentId(), 1);
  EXPECT_EQ(r.stOverlayId(), 77);
  // The hurt type is a set of bits: 6 combines the two flags Far and Near.
  EXPECT_EQ(r.stHurtType(), HurtType::Far | HurtType::Near);
  EXPECT_TRUE(r.stForceOnParent());
  EXPECT_EQ(r.BuffCanRemove(), 1);
  EXPECT_EQ(r.stHitAudio(), std::optional<std::string>("sfx"));
}

TEST(SkillTargetBase, HitTimesAsOneNumberOrAList) {
  // A single number is treated as a list of one. An empty list stays empty, and a number written
  // as text is refused.
  EXPECT_EQ(ruleWith(3, 5).stHitIndex(), (std::vector<Fix64>{Fix64(5)}));
  EXPECT_EQ(ruleWith(3, Json::parse("[5, 10]")).stHitIndex(), (std::vector<Fix64>{Fix64(5), Fix64(10)}));
  EXPECT_TRUE(ruleWith(3, Json::array()).stHitIndex().empty());
  EXPECT_THROW(ruleWith(3, "5"), TableError);
}

TEST(SkillTargetBase, BulletSpeedTruncatesBeforeConversion) {
  // The division is done on whole numbers before the result becomes fixed-point: 74 / 75 gives 0
  // and 149 / 75 gives 1. Converting first would give 0.98 and 1.98.
  EXPECT_EQ(ruleWith(8, 74).stBulletSpeed(), Fix64::Zero);  // no bullet
  EXPECT_EQ(ruleWith(8, 75).stBulletSpeed(), Fix64::One);
  EXPECT_EQ(ruleWith(8, 149).stBulletSpeed(), Fix64::One);
  EXPECT_EQ(ruleWith(8, 150).stBulletSpeed(), Fix64(2));
}

TEST(SkillTargetBase, ExplodeByShape) {
  Json fan = baseRule();
  fan[10] = 3;
  fan[12] = 60;
  // For shape 3 the cell is a full angle, and half of it is stored: 60 / 2 = 30.
  EXPECT_EQ(SkillTargetBase(1, fan.dump()).stTargetExplode(), Fix64(30));
  Json single = baseRule();
  single[12] = 60;
  // For the other shapes it is a distance: 60 / 75 = 0.8, and 0.8 x 4096 = 3276.8 is cut to 3276.
  EXPECT_EQ(SkillTargetBase(1, single.dump()).stTargetExplode().m_rawValue, 3276);  // just under 0.8
  Json line = single;
  line[10] = 2;
  EXPECT_EQ(SkillTargetBase(1, line.dump()).stTargetExplode().m_rawValue, 3276);
  EXPECT_EQ(ruleWith(11, 150).stTargetDistance(), Fix64(2));
}

TEST(SkillTargetBase, EffectsAndUnitsOnlyFromAList) {
  // A text that merely looks like a list is taken as no effects, without an error. This differs
  // from the elements inside a real list, which may be texts.
  EXPECT_TRUE(ruleWith(5, "[[1,-50]]").stHitEffects().empty());
  EXPECT_TRUE(ruleWith(5, 0).stHitEffects().empty());
  EXPECT_TRUE(ruleWith(6, "[[1,151,2]]").stMakeUnits().empty());
  EXPECT_TRUE(ruleWith(6, Json()).stMakeUnits().empty());
  // Once the cell is a real list, its elements are read strictly: an effect without a value
  // throws, and so does an element whose text is broken JSON.
  EXPECT_THROW(ruleWith(5, Json::parse("[[1]]")), TableError);
  EXPECT_THROW(ruleWith(5, Json::parse("[\"[1,\"]")), TableError);
}

TEST(SkillTargetBase, HitSound) {
  // The word "null" as text and a real JSON null both mean no sound, while an empty text counts as
  // a value of its own.
  EXPECT_EQ(ruleWith(26, "null").stHitAudio(), std::nullopt);
  EXPECT_EQ(ruleWith(26, Json()).stHitAudio(), std::nullopt);
  EXPECT_EQ(ruleWith(26, "").stHitAudio(), std::optional<std::string>(""));  // empty, not none
  EXPECT_EQ(ruleWith(26, "boom").stHitAudio(), std::optional<std::string>("boom"));
}

TEST(SkillTargetBase, ForceOnParentOnlyForOne) {
  EXPECT_TRUE(ruleWith(24, 1).stForceOnParent());
  // The cell is compared with 1 and not tested for being non-zero, so 2 does not force the rule.
  EXPECT_FALSE(ruleWith(24, 2).stForceOnParent());
  EXPECT_FALSE(ruleWith(24, 0).stForceOnParent());
}

TEST(SkillTargetBase, BadCells) {
  Json shortRule = baseRule();
  // Drops the last cell, which leaves indexes 0 to 25, so reading cell 26 is what fails.
  shortRule.erase(26);
  try {
    SkillTargetBase(1, shortRule, TableWhere::File("Json/t.json").at(25).at(0).at(12).at(0));
    // Reached only if the constructor did not throw, which would otherwise let the test pass
    // unnoticed.
    ADD_FAILURE();
  } catch (const TableError& e) {
    // The path given by the caller, 25/0/12/0, is extended by the index of the missing cell, so
    // the error points to the exact place in the table.
    EXPECT_EQ(e.cell(), "25/0/12/0/26");
    EXPECT_EQ(e.file(), "Json/t.json");
  }
  // Numbers must be real JSON numbers: neither the text "1" nor a list is converted.
  EXPECT_THROW(ruleWith(0, "1"), TableError);
  EXPECT_THROW(ruleWith(2, Json::array()), TableError);
  EXPECT_THROW(ruleWith(9, "{\"skin\":"), TableError);  // a bullet skin is not tolerated
  EXPECT_THROW(SkillTargetBase(1, std::string_view("{}")), TableError);
  // A longer rule is valid.
  Json longer = baseRule();
  // Adds a cell with index 27. Extra cells at the end are ignored, so only a rule that is too
  // short is an error.
  longer.push_back(99);
  EXPECT_NO_THROW(SkillTargetBase(1, longer.dump()));
}

}  // namespace
}  // namespace HotFix_Common
