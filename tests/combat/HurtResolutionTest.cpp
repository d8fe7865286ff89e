// A hit arriving at a unit, step by step: immunity, the record's own terms
// and effects, shields, reflection, defences, buff values, resistances by
// hurt type, the loss or heal (floored, capped), knock-back and kill credit.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "combat/Buff.h"
#include "combat/SkillEffectData.h"
#include "tests/combat/SkillTestSupport.h"

namespace skilltest {
namespace {

// Sends hits into units through doHurt and checks what is left of the hit points, the effects and
// the players' counters. Most tests use lossFrom, which builds a record, delivers it and returns
// the hit points lost. Amounts are signed: below zero is damage, above zero a heal. A hit passes
// invincibility, shield, reflection, flat defence and multipliers in a fixed order, and many
// numbers here are chosen so that another order would give another result. Hurt types are bits, so
// a table row may join two of them.
constexpr int kMagic = HurtType::Magic;
constexpr int kFar = HurtType::Far;
constexpr int kNear = HurtType::Near;
constexpr int kSiege = HurtType::Building;

class HurtResolution : public SkillBattle {
 protected:
  // The table tests call this again at the top of each case, so every case begins with a new maker
  // and target. The base class goes first because make needs the battle and players it sets up.
  void SetUp() override {
    SkillBattle::SetUp();
    maker = make(unittest::kFootman, p1);
    target = make(unittest::kFootman, p2, at(1, 0));
    strike = rule(maker, {{kEffects, Json::parse("[[1,-55]]")}});
  }

  // A live buff on `unit` with the given effects (a JSON list of pairs).
  Buff* buffOn(BattleUnitObject* unit, const char* effects, int overlayId = 77) {
    // The caster of the buff rule is the maker even when the buff sits on the target. The rule id
    // follows overlayId, so buffs with different groups also have different ids.
    SkillTargetData* buffRule =
        rule(maker, {{kCatalog, 2}, {kEffects, Json::parse(effects)}, {kOverlayId, overlayId}}, 800 + overlayId);
    unit->addBuff(buffRule);
    // Takes the last entry as the new buff, so addBuff must really have appended one; give a
    // second buff on the same unit another overlayId.
    return unit->m_listBuff.back();
  }

  // The hit points the unit loses (negative: gains) from one hit.
  Fix64 lossFrom(BattleUnitObject* unit, Fix64 amount, int hurtType = 0, BattleUnitObject* by = nullptr,
                 std::vector<HitEffect> effects = {}) {
    // With no `by` the record's maker is the fixture's maker, so a hit without any maker has to be
    // built with hit() directly. The strike rule's own -55 plays no part: only the amount and the
    // effects passed in count.
    const Fix64 before = unit->m_fixHp;
    HurtObject h = hit(amount, unit, by ? by : maker, strike, hurtType);
    h.m_listEffect = std::move(effects);
    unit->doHurt(h);
    return before - unit->m_fixHp;
  }

  BattleUnitObject* maker = nullptr;
  BattleUnitObject* target = nullptr;
  SkillTargetData* strike = nullptr;
};

TEST_F(HurtResolution, ResistancesByHurtTypeInTheirOrder) {
  struct Case {
    const char* name;
    int unitId;
    CardType cardType;
    std::vector<std::pair<int, int>> effects;  // skill effects set on the unit
    int hurtType;
    int amount;
    int loss;
  };
  // Effects set as percentages act as factors: 50 gives 1.5 and -50 gives 0.5. The Stone Giant row
  // with both multipliers shows the order: -100 + 15 = -85, x 2 = -170, x 0.5 = -85. Multiplying
  // before adding the 15 would end at -92.5. A factor of 0 wipes out a magic hit, while near, far
  // and siege hits still cost 1.
  const Case cases[] = {
      {"no resistance", unittest::kFootman, CardType::none, {}, kNear, -100, 100},
      {"flat defence of the row (7 = 15)", unittest::kStoneGiant, CardType::none, {}, kNear, -100, 85},
      {"defence multiplier (8 = +50%)", unittest::kFootman, CardType::none, {{8, 50}}, 0, -10, 15},
      {"magic defence of the row (5 = 20)", 3001, CardType::Hero, {}, kMagic, -100, 80},
      {"magic defence is for magic hits only", 3001, CardType::Hero, {}, kNear, -100, 100},
      {"magic multiplier to 0: immune", unittest::kFootman, CardType::none, {{6, -100}}, kMagic, -100, 0},
      {"magic multiplier halves", unittest::kFootman, CardType::none, {{6, -50}}, kMagic, -100, 50},
      {"siege defence (32 = 25)", unittest::kFootman, CardType::none, {{32, 25}}, kSiege, -100, 75},
      // Reflection (12 = 30) takes its share before the siege defence: -70 + 25.
      {"reflection then siege defence", unittest::kFootman, CardType::none, {{12, 30}, {32, 25}}, kSiege, -100, 45},
      {"defences then buffs then resistances",
       unittest::kStoneGiant,
       CardType::none,
       {{8, 100}, {36, -50}},
       kNear,
       -100,
       85},
      {"siege multiplier to 0 still deals 1", unittest::kFootman, CardType::none, {{33, -100}}, kSiege, -100, 1},
      {"near multiplier of the row (36 = 0.7)", unittest::kTreant, CardType::none, {}, kNear, -100, 70},
      {"near multiplier 0 deals exactly 1", unittest::kFootman, CardType::none, {{36, -100}}, kNear, -100, 1},
      {"near multiplier is for near hits only", unittest::kTreant, CardType::none, {}, kFar, -100, 100},
      {"far multiplier", unittest::kFootman, CardType::none, {{39, -50}}, kFar, -100, 50},
      {"far multiplier 0 deals 1", unittest::kFootman, CardType::none, {{39, -100}}, kFar | kNear, -100, 1},
      {"damage 9.9 takes 9", unittest::kFootman, CardType::none, {}, 0, 0, 9},
  };
  for (const Case& c : cases) {
    SetUp();
    BattleUnitObject* unit = make(c.unitId, p2, at(2, 0), nullptr, c.cardType);
    unit->m_fixHp = unit->m_fixHp - Fix64(200);  // room for heals
    for (const auto& [id, value] : c.effects) unit->setEffect(HitEffect(id, Fix64(value)));
    // An amount of 0 in the table stands for the fractional case: raw 40550 is just under 9.9, and
    // the loss is floored to 9.
    const Fix64 amount = c.amount == 0 ? Fix64::FromRaw(-(9 * 4096 + 3686)) : Fix64(c.amount);
    EXPECT_EQ(lossFrom(unit, amount, c.hurtType), Fix64(c.loss)) << c.name;
  }
}

TEST_F(HurtResolution, FlatDefenceAboveTheHitHeals) {
  BattleUnitObject* giant = make(unittest::kStoneGiant, p2, at(2, 0));
  giant->m_fixHp = Fix64(1000);
  EXPECT_EQ(lossFrom(giant, Fix64(-10)), Fix64(-5));  // -10 + 15 = +5
  // A heal is capped at the maximum.
  giant->m_fixHp = giant->m_fixOrignalHp - Fix64(2);
  // The hit turns into a heal of 5 with only 2 points missing, so 3 of them are dropped.
  lossFrom(giant, Fix64(-10));
  EXPECT_EQ(giant->m_fixHp, giant->m_fixOrignalHp);
}

TEST_F(HurtResolution, BuffValuesApplyInListOrder) {
  // The other order would give -10 x 2 + 5 = -15, so a loss of 10 proves that the flat value goes
  // first.
  buffOn(target, "[[7,5],[8,100]]", 1);  // -10 + 5 = -5, then x 200 / 100
  EXPECT_EQ(lossFrom(target, Fix64(-10)), Fix64(10));
  buffOn(target, "[[6,-50]]", 2);  // magic hits only: x 50 / 100
  // The first buff leaves -10 as it is (-5, then doubled), and the second halves that to -5.
  EXPECT_EQ(lossFrom(target, Fix64(-10), kMagic), Fix64(5));
  EXPECT_EQ(lossFrom(target, Fix64(-10), kNear), Fix64(10));
  // An ended buff counts for nothing.
  target->m_listBuff.front()->End();
  EXPECT_EQ(lossFrom(target, Fix64(-10), kNear), Fix64(10));
  EXPECT_EQ(lossFrom(target, Fix64(-10), kMagic), Fix64(5));
}

TEST_F(HurtResolution, ShieldSwallowsWholeHitsThenEnds) {
  // The 2 counts hits, not points: the shield stops 50 and 500 alike, and the third hit lands in
  // full.
  Buff* shield = buffOn(target, "[[25,2]]");
  EXPECT_EQ(lossFrom(target, Fix64(-50)), Fix64::Zero);
  EXPECT_EQ(lossFrom(target, Fix64(-500)), Fix64::Zero);
  EXPECT_TRUE(shield->isEnd());
  EXPECT_EQ(lossFrom(target, Fix64(-50)), Fix64(50));
  // A shield takes no heal.
  Buff* second = buffOn(target, "[[25,1]]", 78);
  // The 50 points lost just before leave room for this heal, so the gain of 20 shows that it
  // passed the shield without using up its one charge.
  EXPECT_EQ(lossFrom(target, Fix64(20)), Fix64(-20));
  EXPECT_FALSE(second->isEnd());
}

TEST_F(HurtResolution, ShieldComesBeforeReflection) {
  target->setEffect(HitEffect(12, Fix64(20)));
  buffOn(target, "[[25,1]]");
  const Fix64 makerHp = maker->m_fixHp;
  EXPECT_EQ(lossFrom(target, Fix64(-50)), Fix64::Zero);
  // The share of 20 percent would have cost the maker 10, but a swallowed hit leaves nothing to
  // reflect.
  EXPECT_EQ(maker->m_fixHp, makerHp);
}

TEST_F(HurtResolution, ReflectionReturnsAShareToTheMaker) {
  struct Case {
    const char* name;
    int plain;  // effect 12 (0: none)
    int siege;  // effect 43 (0: none)
    int hurtType;
    int targetLoss;
    int makerLoss;
  };
  // The share is moved, not copied: 20 percent of 50 costs the maker 10 and leaves the target 40.
  // When both shares apply, the maker loses 10 and not 15, because the plain one takes the place
  // of the siege one. On a magic hit the plain one does not apply, so the siege share of 5 stands.
  const Case cases[] = {
      {"plain share", 20, 0, kNear, 40, 10},
      {"magic hits are not reflected by the plain share", 20, 0, kMagic, 50, 0},
      {"siege share adds", 0, 10, kSiege, 45, 5},
      {"the plain share replaces the siege share", 20, 10, kSiege | kNear, 40, 10},
      {"a magic siege hit keeps the siege share", 20, 10, kSiege | kMagic, 45, 5},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.plain) target->setEffect(HitEffect(12, Fix64(c.plain)));
    if (c.siege) target->setEffect(HitEffect(43, Fix64(c.siege)));
    const Fix64 makerHp = maker->m_fixHp;
    EXPECT_EQ(lossFrom(target, Fix64(-50), c.hurtType), Fix64(c.targetLoss)) << c.name;
    EXPECT_EQ(makerHp - maker->m_fixHp, Fix64(c.makerLoss)) << c.name;
  }
}

TEST_F(HurtResolution, ASpellsReflectionGoesToItsCaster) {
  target->setEffect(HitEffect(12, Fix64(20)));
  BattleUnitObject* spell = make(501, p1, at(3, 0));
  // The spell is the maker named in the record, and its own m_maker is the unit that pays for the
  // reflection.
  spell->m_maker = maker;
  const Fix64 makerHp = maker->m_fixHp;
  const Fix64 spellHp = spell->m_fixHp;
  EXPECT_EQ(lossFrom(target, Fix64(-50), 0, spell), Fix64(40));
  EXPECT_EQ(makerHp - maker->m_fixHp, Fix64(10));
  EXPECT_EQ(spell->m_fixHp, spellHp);
  // A spell without a caster: the share is lost.
  spell->m_maker = nullptr;
  // The target still loses only 40: the share comes off the hit even when nobody is there to
  // receive it.
  EXPECT_EQ(lossFrom(target, Fix64(-50), 0, spell), Fix64(40));
  // Without a maker nothing is reflected.
  HurtObject plain = hit(Fix64(-50), target);
  const Fix64 before = target->m_fixHp;
  target->doHurt(plain);
  EXPECT_EQ(before - target->m_fixHp, Fix64(50));
}

TEST_F(HurtResolution, InvincibleTakesNothingNotEvenEffects) {
  target->setStatus(Status::Invincible, 1);
  EXPECT_EQ(lossFrom(target, Fix64(-50), 0, nullptr, {HitEffect(7, Fix64(5))}), Fix64::Zero);
  // Invincibility is tested before the record's effects are stored, so the blocked hit leaves no
  // trace on the unit.
  EXPECT_FALSE(target->m_dicEffects.contains(7));
  EXPECT_EQ(lossFrom(target, Fix64(50)), Fix64::Zero);
}

TEST_F(HurtResolution, TheRecordsTermsAddAndItsEffectsAreStored) {
  // Below the full 620, so that a share of the current hit points (37) and one of the maximum (2)
  // give different numbers.
  target->m_fixHp = Fix64(400);
  // 37: ceil(400 x -10 / 100) = -40; 2: ceil(620 x -10 / 100) = -62; 1: -3.
  const std::vector<HitEffect> effects{HitEffect(37, Fix64(-10)), HitEffect(2, Fix64(-10)), HitEffect(1, Fix64(-3)),
                                       HitEffect(7, Fix64(4))};
  // The sum is -5 - 40 - 62 - 3 = -110, and the defence of 4 brought by this same hit lowers the
  // loss to 106.
  EXPECT_EQ(lossFrom(target, Fix64(-5), 0, nullptr, effects), Fix64(5 + 40 + 62 + 3 - 4));
  // The effect was stored before the defence step read it.
  ASSERT_TRUE(target->m_dicEffects.contains(7));
  EXPECT_EQ((*target->m_dicEffects.get(7))->Value, Fix64(4));
}

TEST_F(HurtResolution, ACeilingOfAShare) {
  // Shares are rounded up here but down when a rule's record is built: the same 333 and -10 give
  // -34 there and -33 here.
  target->m_fixHp = Fix64(333);
  // ceil(333 x -10 / 100) = ceil(-33.3) = -33
  EXPECT_EQ(lossFrom(target, Fix64::Zero, 0, nullptr, {HitEffect(37, Fix64(-10))}), Fix64(33));
}

TEST_F(HurtResolution, NothingLeftStopsBeforeKnockBack) {
  SkillTargetData* bash = rule(maker, {{kBeatBack, 250}});
  HurtObject zero = hit(Fix64::Zero, target, maker, bash);
  // The rule does carry knock-back, but a hit with no damage left ends before that step; the blow
  // of 10 with the same rule pushes.
  target->doHurt(zero);
  EXPECT_FALSE(target->m_beatBackData);
  HurtObject blow = hit(Fix64(-10), target, maker, bash);
  target->doHurt(blow);
  ASSERT_TRUE(target->m_beatBackData);
}

TEST_F(HurtResolution, KnockBackAwayFromTheMakersLastPosition) {
  SkillTargetData* bash = rule(maker, {{kBeatBack, 250}});  // 250 / 250: speed 1
  // From (-2, 0) to the target at (1, 0) the push runs straight along the first axis; from the
  // present place (0, 5) it would be slanted.
  maker->m_fixv3LastPosition = at(-2, 0);
  maker->m_fixv3LogicPosition = at(0, 5);  // where it stands now does not matter
  target->m_fixAttackSpeed = Fix64::One;
  // The target must be in the middle of a skill, because the push is also expected to break that
  // skill off.
  target->doSkill(target->m_normalAttack, nullptr, nullptr);
  ASSERT_NE(target->m_currentSkill, nullptr);
  HurtObject h = hit(Fix64(-10), target, maker, bash);
  target->doHurt(h);
  ASSERT_TRUE(target->m_beatBackData);
  EXPECT_EQ(target->m_beatBackData->m_direction, (target->m_fixv3LogicPosition - at(-2, 0)).GetNormalized());
  EXPECT_EQ(target->m_beatBackData->m_speed, Fix64::One);
  EXPECT_EQ(target->m_currentSkill, nullptr);

  // Buildings stand; a rule without knock-back pushes nobody.
  BattleUnitObject* tower = make(305, p2, at(3, 0));
  // The same rule has just pushed a footman, so only the kind of unit can make the difference
  // here.
  HurtObject onTower = hit(Fix64(-10), tower, maker, bash);
  tower->doHurt(onTower);
  EXPECT_FALSE(tower->m_beatBackData);
  BattleUnitObject* other = make(unittest::kFootman, p2, at(4, 0));
  HurtObject plain = hit(Fix64(-10), other, maker, strike);
  other->doHurt(plain);
  EXPECT_FALSE(other->m_beatBackData);
}

TEST_F(HurtResolution, DebuffRemovalComesFirst) {
  target->setEffect(HitEffect(7, Fix64(30)));  // raised damage taken: a debuff
  HurtObject h = hit(Fix64(-10), target, maker, strike);
  // Set by hand here; a record built from a rule gets this flag from effect 44.
  h.m_bCanRemoveDebuff = true;
  const Fix64 before = target->m_fixHp;
  target->doHurt(h);
  EXPECT_FALSE(target->m_dicEffects.contains(7));
  // Had effect 7 still been there at the defence step, -10 + 30 would have been a heal. The full
  // loss of 10 shows that it was removed before.
  EXPECT_EQ(before - target->m_fixHp, Fix64(10));
}

TEST_F(HurtResolution, ADeadUnitTakesNoMoreAndIsCreditedOnce) {
  BattleUnitObject* soldier = cardUnit(unittest::kFootman, p2, at(2, 0));  // card 101 costs 2
  soldier->m_fixHp = Fix64(30);
  // The loss stops at the 30 points the unit had, so hit points never go below 0.
  EXPECT_EQ(lossFrom(soldier, Fix64(-50)), Fix64(30));
  EXPECT_EQ(soldier->m_fixHp, Fix64::Zero);
  EXPECT_EQ(p1->m_nKillUnitEnergyTotal, 2);
  lossFrom(soldier, Fix64(-50));
  lossFrom(soldier, Fix64(50));  // no healing at 0
  EXPECT_EQ(soldier->m_fixHp, Fix64::Zero);
  // Still 2 after another hit and a heal: the credit belongs to the hit that brings the unit to 0,
  // and a unit at 0 is left alone. It goes to the player of the maker, not to the unit's owner.
  EXPECT_EQ(p1->m_nKillUnitEnergyTotal, 2);
  EXPECT_EQ(p2->m_nKillUnitEnergyTotal, 0);
}

TEST_F(HurtResolution, KillCreditByKind) {
  BattleUnitObject* hero = make(3001, p2, at(2, 0), nullptr, CardType::Hero);
  hero->m_fixHp = Fix64(10);
  lossFrom(hero, Fix64(-20), 0, maker);
  // One hero kill moves two counters, a death for its owner and a kill for the maker's player.
  EXPECT_EQ(p2->m_nDieTimes, 1);
  EXPECT_EQ(p1->m_nKillTimes, 1);

  BattleUnitObject* guard = make(2002, p2, at(3, 0));
  guard->m_fixHp = Fix64(10);
  lossFrom(guard, Fix64(-20), 0, maker);
  // The guard is counted among the destroyed towers.
  EXPECT_EQ(p1->m_nDestroyTowerTimes, 1);

  // A unit not placed from a card (create type none) gives no kill energy.
  BattleUnitObject* plain = make(unittest::kFootman, p2, at(4, 0));
  plain->m_fixHp = Fix64(10);
  lossFrom(plain, Fix64(-20), 0, maker);
  // The total covers the hero and the guard as well: neither of them came from a card, so they
  // gave no energy either.
  EXPECT_EQ(p1->m_nKillUnitEnergyTotal, 0);
}

}  // namespace
}  // namespace skilltest
