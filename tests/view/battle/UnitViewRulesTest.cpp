// What a unit's view shows, decided from the unit alone: the looping
// animation and facing of each state, the placement tint, the bars' fill
// (an empty bar for a maximum of 0), the growth steps, and the marks'
// choices (hurt text style and value, heal burst by amount, attribute icon
// and text by effect, energy text).

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "battle/UnitCreateParams.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/HitEffect.h"
#include "view/battle/units/UnitViewRules.h"

namespace {

using HotFix_Common::BattleUnitObject;
using HotFix_Common::CardType;
using HotFix_Common::Fix64;
using HotFix_Common::FixVector3;
using HotFix_Common::Status;
using namespace view::battle;

// Calls the view rules directly on bare units and plain values, with no scene and no running
// battle. The pose and bar rules read a unit's fields, so each table row makes a new soldier and
// sets just the fields that matter; the other rules turn an amount, a zone or an effect into a
// number, a name or a colour. An empty optional or a null name is an answer of its own: no turn,
// no bar or no icon, which is not the same as zero.
BattleUnitObject MakeUnit() {
  return BattleUnitObject(HotFix_Common::UnitCreateParams(0, CardType::Soldier), nullptr, nullptr);
}

TEST(UnitViewRules, TheLoopAndTheFacingFollowTheUnitsState) {
  struct Row {
    const char* state;
    float faceX;  // the unit's current face direction's x
    float speed;
    bool dazed;
    bool killed;
    std::optional<float> targetDx;  // a locked target this far along x
    const char* loop;
    // Empty means that the view is not told to turn, so it stays as it was.
    std::optional<float> facing;
  };
  // Being dazed wins over walking: at speed 1 the loop is still "yun". A target sets the facing
  // only at speed 0; a moving unit follows its own direction, and a killed one gets no facing even
  // with a target.
  const Row rows[] = {
      {"walking right", 1, 2, false, false, std::nullopt, "run", 1.0f},
      {"walking left", -0.5f, 2, false, false, std::nullopt, "run", -1.0f},
      {"walking toward z keeps its facing", 0, 2, false, false, std::nullopt, "run", std::nullopt},
      {"standing faces its target", 1, 0, false, false, -3.0f, "stand", -1.0f},
      {"standing without target", -1, 0, false, false, std::nullopt, "stand", -1.0f},
      {"walking ignores its target", -1, 1, false, false, 3.0f, "run", -1.0f},
      {"dazed and still faces its target", -1, 0, true, false, 2.0f, "yun", 1.0f},
      {"dazed while pushed keeps its facing", -1, 1, true, false, 2.0f, "yun", -1.0f},
      {"killed never turns", 1, 0, false, true, -3.0f, "stand", std::nullopt},
  };
  for (const Row& row : rows) {
    BattleUnitObject unit = MakeUnit();
    BattleUnitObject target = MakeUnit();
    // Only the sign of x counts: -0.5 gives a facing of -1, and 0 gives none.
    unit.m_v3CurrentFaceDirection = FixVector3(Fix64(row.faceX), Fix64::Zero, Fix64::Zero);
    unit.m_fixCurrentMoveSpeed = Fix64(row.speed);
    // The unit stands at x 5, not at the origin, so that the facing must come from the difference.
    // A target 3 to the left is at x 2, still positive, and yet the facing has to be -1.
    unit.m_fixv3LogicPosition = FixVector3(Fix64(5), Fix64::Zero, Fix64(1));
    if (row.targetDx) {
      // The target is also 3 away along z, which must not influence the facing.
      target.m_fixv3LogicPosition = FixVector3(Fix64(5) + Fix64(*row.targetDx), Fix64::Zero, Fix64(4));
      unit.m_lockedAttackUnit = &target;
    }
    if (row.dazed) unit.setStatus(Status::AttackDisabled, 1);
    unit.m_bKilled = row.killed;
    const UnitPose pose = PoseOf(unit);
    ASSERT_NE(pose.loop, nullptr) << row.state;
    EXPECT_STREQ(pose.loop, row.loop) << row.state;
    EXPECT_EQ(pose.facing, row.facing) << row.state;
  }
}

TEST(UnitViewRules, TheBarsFillByWhatIsLeft) {
  struct Row {
    float hp, max;
    bool killed;
    float fill;
  };
  // 155 of 620 fills a quarter. A killed unit shows an empty bar even with 300 left, and a maximum
  // of 0 or below gives 0 instead of a division.
  const Row rows[] = {{620, 620, false, 1}, {155, 620, false, 0.25f}, {0, 620, false, 0},
                      {300, 620, true, 0},  {10, 0, false, 0},          {10, -5, false, 0}};
  for (const Row& row : rows) {
    BattleUnitObject unit = MakeUnit();
    unit.m_fixHp = Fix64(row.hp);
    unit.m_fixOrignalHp = Fix64(row.max);
    unit.m_bKilled = row.killed;
    EXPECT_NEAR(HpBarValue(unit), row.fill, 1e-4) << row.hp << " of " << row.max << (row.killed ? ", killed" : "");
  }
  BattleUnitObject unit = MakeUnit();
  EXPECT_FALSE(DurationBarValue(unit)) << "no life time, no bar";
  unit.m_fixBaseDuration = Fix64(20);
  unit.m_fixActuallyDuration = Fix64(5);
  ASSERT_TRUE(DurationBarValue(unit));
  // The bar shows the time that is left: 5 of 20 are used up, so 1 - 5/20 = 0.75.
  EXPECT_NEAR(*DurationBarValue(unit), 0.75f, 1e-4);
}

TEST(UnitViewRules, GrowthTintAndDepth) {
  EXPECT_FLOAT_EQ(GrowthScale(0, 1.2f), 1.2f);
  // One step adds a twentieth of the base, 1.0 to 1.05. The last step turns 2.0 into 3.0, and step
  // 0 leaves the base as it is.
  EXPECT_FLOAT_EQ(GrowthScale(1, 1.0f), 1.05f);
  EXPECT_FLOAT_EQ(GrowthScale(kMaxGrowthSteps, 2.0f), 3.0f) << "at most half again the base";
  using HotFix_Common::InPlaceZone;
  // The second argument is the alpha and passes through unchanged: 0.2 comes back as the friendly
  // tint's alpha.
  const view::Color friendly = PlaceTint(InPlaceZone::FriendIn, 0.2f), enemy = PlaceTint(InPlaceZone::Enemery, 1),
              outside = PlaceTint(InPlaceZone::None, 1);
  EXPECT_EQ((std::array{friendly.r, friendly.g, friendly.b, friendly.a}), (std::array{0.0f, 1.0f, 0.0f, 0.2f}));
  EXPECT_EQ((std::array{enemy.r, enemy.g, enemy.b}), (std::array{1.0f, 0.0f, 0.0f}));
  EXPECT_EQ((std::array{outside.r, outside.g, outside.b}), (std::array{1.0f, 1.0f, 1.0f}));
}

TEST(UnitViewRules, TheMarksChoices) {
  // Hurt texts: the damage style for losses and for nothing, truncated toward zero.
  EXPECT_STREQ(HurtTextStyle(Fix64(-35.7f)), "FloatTextDamage");
  // Rounding down would give -36 here, and rounding to the nearest would give 13 for the 12.9
  // below.
  EXPECT_EQ(HurtTextValue(Fix64(-35.7f)), -35);
  EXPECT_STREQ(HurtTextStyle(Fix64::Zero), "FloatTextDamage");
  EXPECT_STREQ(HurtTextStyle(Fix64(12)), "FloatText1");
  EXPECT_EQ(HurtTextValue(Fix64(12.9f)), 12);

  struct Heal {
    int hp;
    const char* burst;
  };
  // The pairs sit on both sides of each limit: up to 50 the first burst, 51 to 299 the second,
  // from 300 on the third.
  for (const Heal& h : {Heal{1, "huixue-1"}, Heal{50, "huixue-1"}, Heal{51, "huixue-2"}, Heal{299, "huixue-2"},
                        Heal{300, "huixue-3"}, Heal{5000, "huixue-3"}})
    EXPECT_STREQ(HealBurst(h.hp), h.burst) << h.hp;

  struct Icon {
    int id, value;
    const char* icon;  // none: nothing shown
  };
  // Only a value above 0 counts as up, so id 3 with 0 shows the "down" icon. Ids 5 and 0 have no
  // icon although their values are positive.
  for (const Icon& i : {Icon{3, 5, "atk_damage_up"}, Icon{3, 0, "atk_damage_down"}, Icon{4, -2, "atk_damage_down"},
                        Icon{4, 1, "atk_damage_up"}, Icon{8, -3, "defence_down"}, Icon{18, 2, "move_up"},
                        Icon{5, 9, nullptr}, Icon{0, 1, nullptr}}) {
    const char* icon = AttributeIcon(HotFix_Common::HitEffect(i.id, Fix64(i.value)));
    if (!i.icon) {
      EXPECT_EQ(icon, nullptr) << i.id;
    } else {
      ASSERT_NE(icon, nullptr) << i.id;
      EXPECT_STREQ(icon, i.icon) << i.id << " " << i.value;
    }
  }
  // The attribute text has no plus sign for a gain, while the energy text below does. An energy
  // change of 0 takes the colour of a loss and no sign.
  EXPECT_EQ(AttributeText(Fix64(5)), "<color=white>5</color>");
  EXPECT_EQ(AttributeText(Fix64(-3)), "<color=#6f3607>-3</color>");
  EXPECT_EQ(EnergyText(2), "<color=green>+2</color>");
  EXPECT_EQ(EnergyText(-4), "<color=blue>-4</color>");
  EXPECT_EQ(EnergyText(0), "<color=blue>0</color>");
}

}  // namespace
