// Bullets: straight shots that hit their target on arrival wherever it went,
// line bullets that hit the enemy they pass, fans, splits on hit, the pool
// of each rule and the bullet list of the battle.

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/StateDigest.h"
#include "combat/SkillFix.h"
#include "fixedpoint/QuaternionUtils.h"
#include "tests/combat/CombatTestSupport.h"

namespace combattest {
namespace {

class BulletTest : public CombatBattle {
 protected:
  void SetUp() override {
    CombatBattle::SetUp();
    caster = make(unittest::kFootman, p1);
    // Line bullets fly the rule's reach: the caster's skill's, for shapes
    // other than fans and circles.
    caster->m_listSkills.at(0)->setAttackDistance(Fix64(10));
  }

  // A bullet rule at speed 5 (375 / 75) dealing 50, with the given skin.
  SkillTargetData* shot(const std::string& skin, int skillId = 900) {
    return rule(caster, {{kBulletSpeed, 375}, {kBulletSkin, skin}, {kEffects, Json::parse("[[1,-50]]")}}, skillId);
  }
  static HurtObject hurtOf(SkillTargetData* r) { return SkillFix::makeHurtObject(r, r->m_listEffects, nullptr); }
  void fire(SkillTargetData* r, std::vector<BattleUnitObject*> targets) {
    std::vector<TargetObject> records;
    for (BattleUnitObject* t : targets) records.emplace_back(t, Fix64::Zero);
    BulletFactory::CreateBullet(r, caster, records, hurtOf(r));
  }
  static FixVector3 turned(int angle, FixVector3 v) {
    return LockStep::QuaternionUtils::AngleAxisByUp(Fix64(angle)) * v;
  }
  static std::size_t listed(const BulletObject* b) {
    return static_cast<std::size_t>(std::count(bullets().begin(), bullets().end(), b));
  }
  // Frames until the bullet ends (at most `limit`).
  static int framesToEnd(const BulletObject* b, int limit = 200) {
    for (int frame = 1; frame <= limit; ++frame) {
      stepBullets();
      if (b->End()) return frame;
    }
    return -1;
  }

  BattleUnitObject* caster = nullptr;
};

constexpr const char* kPlain = R"({"skin":"bolt"})";

TEST_F(BulletTest, ArrivesAtTheFiringPointAndHitsTheTargetThatMoved) {
  BattleUnitObject* target = make(unittest::kFootman, p2, at(10, 0));
  SkillTargetData* r = shot(kPlain);
  fire(r, {target});
  ASSERT_EQ(bullets().size(), 1u);
  BulletObject* bullet = bullets()[0];
  EXPECT_EQ(bullet->m_fixTotalTime, Fix64(2));  // 10 away at speed 5
  EXPECT_EQ(bullet->m_targetPosition, at(10, 0));
  EXPECT_EQ(bullet->m_hurtObject.m_target, target);
  EXPECT_EQ(bullet->m_hurtObject.m_maker, caster);
  EXPECT_EQ(target->m_listAttackMeBullet, std::vector<BulletObject*>{bullet});
  EXPECT_EQ(r->m_cacheBullets, std::vector<BulletObject*>{bullet});

  target->m_fixv3LogicPosition = at(14, 6);  // it walks away meanwhile
  // 2 s of steps of raw 273 have passed after 31 steps; the 32nd arrives.
  EXPECT_EQ(framesToEnd(bullet), 32);
  EXPECT_EQ(bullet->m_fixv3LogicPosition, at(10, 0));
  EXPECT_EQ(target->m_fixHp, Fix64(570));
  EXPECT_TRUE(bullets().empty());  // purged in the same step
}

TEST_F(BulletTest, CatapultAndSkill75AlwaysFlyPoint8Seconds) {
  BattleUnitObject* near = make(unittest::kFootman, p2, at(1, 0));
  BattleUnitObject* far = make(unittest::kFootman, p2, at(30, 0));
  fire(shot(kPlain, 75), {near, far});
  BattleUnitObject* catapult = make(310, p1);
  SkillTargetData* catapultShot = catapult->m_listSkills.at(0)->m_skillTargets.at(0).get();
  BulletFactory::CreateBullet(catapultShot, catapult, {TargetObject(far, Fix64::Zero)}, hurtOf(catapultShot));
  ASSERT_EQ(bullets().size(), 3u);
  for (const BulletObject* b : bullets()) EXPECT_EQ(b->m_fixTotalTime, Fix64(0.8f));
}

TEST_F(BulletTest, ABulletsHitNeitherSplashesNorRemovesDebuffs) {
  BattleUnitObject* catapult = make(310, p1);
  BattleUnitObject* target = make(unittest::kFootman, p2, at(4, 0));
  BattleUnitObject* neighbour = make(unittest::kFootman, p2, at(4, 1));
  SkillTargetData* r = catapult->m_listSkills.at(0)->m_skillTargets.at(0).get();
  HurtObject hurt = hurtOf(r);
  ASSERT_GT(hurt.m_nExplode, Fix64(1));  // the rule's splash radius, 90 / 75
  hurt.m_bCanRemoveDebuff = true;
  BulletFactory::CreateBullet(r, catapult, {TargetObject(target, Fix64::Zero)}, hurt);
  BulletObject* bullet = bullets().at(0);
  // Each bullet takes the hit rules' copy of the record.
  EXPECT_EQ(bullet->m_hurtObject.m_nExplode, Fix64::Zero);
  EXPECT_FALSE(bullet->m_hurtObject.m_bCanRemoveDebuff);
  EXPECT_EQ(bullet->m_hurtObject.m_fixDamage, hurt.m_fixDamage);
  framesToEnd(bullet);
  EXPECT_LT(target->m_fixHp, Fix64(620));
  EXPECT_EQ(neighbour->m_fixHp, Fix64(620));
}

TEST_F(BulletTest, NoBulletForNoTargetOrAKilledOne) {
  BattleUnitObject* dead = make(unittest::kFootman, p2, at(3, 0));
  dead->m_bKilled = true;
  SkillTargetData* r = shot(kPlain);
  fire(r, {});
  fire(r, {dead});
  EXPECT_TRUE(bullets().empty());
  EXPECT_TRUE(r->m_cacheBullets.empty());
}

TEST_F(BulletTest, EndedBulletsAreReusedPerRuleAndKind) {
  BattleUnitObject* target = make(unittest::kFootman, p2, at(2, 0));
  SkillTargetData* r = shot(kPlain);
  fire(r, {target});
  BulletObject* first = bullets()[0];
  framesToEnd(first);
  fire(r, {target});
  EXPECT_EQ(bullets(), std::vector<BulletObject*>{first});  // the same object, fired again
  EXPECT_FALSE(first->End());
  EXPECT_EQ(first->m_fixFlyTime, Fix64::Zero);
  fire(r, {target});  // the first is flying: a new one
  EXPECT_EQ(r->m_cacheBullets.size(), 2u);
}

TEST_F(BulletTest, PlainShotsNeverTakeAnEndedLineBulletOfTheirRule) {
  BattleUnitObject* target = make(unittest::kFootman, p2, at(2, 0));
  SkillTargetData* r = shot(R"({"skin":"b","hit_split":[0],"hit_split_type":"1"})");
  BulletFactory::CreateHitSplitBullet(r, at(20, 20), FixVector3(1, 0, 0), Fix64(5), caster, hurtOf(r), nullptr);
  framesToEnd(bullets().at(0));
  ASSERT_EQ(r->m_cacheBullets.size(), 1u);
  fire(r, {target});
  ASSERT_EQ(bullets().size(), 1u);
  EXPECT_EQ(dynamic_cast<LineBulletObject*>(bullets()[0]), nullptr);
  EXPECT_EQ(r->m_cacheBullets.size(), 2u);
}

TEST_F(BulletTest, FanFiresOneLineBulletPerAngleFromTheMakersHeight) {
  BattleUnitObject* target = make(unittest::kFootman, p2, at(6, 0));
  caster->m_fixv3LogicPosition = FixVector3(Fix64::Zero, Fix64(1), Fix64::Zero);
  SkillTargetData* r = shot(R"({"skin":"b","split":[-15,0,15],"offset":[0,60]})");
  fire(r, {target});
  ASSERT_EQ(bullets().size(), 3u);
  const FixVector3 base = (target->m_fixv3LogicPosition - caster->m_fixv3LogicPosition).GetNormalized();
  // Without a view, the launch height is the maker's logic height plus the
  // skin's offset scaled by the model.
  const Fix64 height = Fix64(1) + Fix64(60.0f / 75.0f * caster->m_unitBase->m_unitScale);
  const int angles[] = {-15, 0, 15};
  for (std::size_t i = 0; i < 3; ++i) {
    auto* line = dynamic_cast<LineBulletObject*>(bullets()[i]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->m_fixDirection, turned(angles[i], base));
    EXPECT_EQ(line->m_fixv3LogicPosition, FixVector3(Fix64::Zero, height, Fix64::Zero));
    EXPECT_EQ(line->m_fixTotalTime, Fix64(2));  // reach 10 at speed 5
    EXPECT_FALSE(line->Splited());
    EXPECT_TRUE(line->m_listExclude.empty());
    EXPECT_EQ(line->m_hurtObject.m_target, nullptr);
  }
  EXPECT_TRUE(target->m_listAttackMeBullet.empty());  // line bullets are not registered
}

TEST_F(BulletTest, SplitAnglesBeyondAWholeTurnAreReduced) {
  BattleUnitObject* target = make(unittest::kFootman, p2, at(0, 6));
  fire(shot(R"({"skin":"b","split":[370,-725,360,-360]})"), {target});
  ASSERT_EQ(bullets().size(), 4u);
  const FixVector3 base = FixVector3(0, 0, 6).GetNormalized();
  EXPECT_EQ(bullets()[0]->m_fixDirection, turned(10, base));
  EXPECT_EQ(bullets()[1]->m_fixDirection, turned(-5, base));
  EXPECT_EQ(bullets()[2]->m_fixDirection, turned(360, base));  // a whole turn is in the table
  EXPECT_EQ(bullets()[3]->m_fixDirection, turned(-360, base));
}

TEST_F(BulletTest, LineBulletHitsTheEnemyItsStepPasses) {
  BattleUnitObject* aim = make(unittest::kFootman, p2, at(9, 0));
  BattleUnitObject* beside = make(unittest::kFootman, p2, FixVector3(Fix64(3), Fix64::Zero, Fix64(0.8f)));
  fire(shot(R"({"skin":"b","split":[0]})"), {aim});  // along +x
  aim->m_fixv3LogicPosition = at(9, 30);
  BulletObject* line = bullets().at(0);
  const Fix64 step = (line->m_fixDirection * Fix64(5) * dt()).x;
  int frames = 0;
  while (!line->End() && frames < 100) {
    const FixVector3 before = line->m_fixv3LogicPosition;
    stepBullets();
    ++frames;
    if (line->End()) {
      // Hit in the step that crosses its x: the bullet stops where it was.
      EXPECT_EQ(line->m_fixv3LogicPosition, before);
      EXPECT_LT(before.x, Fix64(3));
      EXPECT_GT(before.x + step, Fix64(3));
    }
  }
  EXPECT_LT(line->m_fixFlyTime, line->m_fixTotalTime);
  EXPECT_EQ(beside->m_fixHp, Fix64(570));
  EXPECT_EQ(aim->m_fixHp, Fix64(620));
}

TEST_F(BulletTest, LineBulletMissesWhatItPassesTooFarAwayAndFliesOut) {
  BattleUnitObject* aim = make(unittest::kFootman, p2, at(9, 0));
  // 0.45 + the footman's width (32 / 75 × 1.1) is just under 0.92.
  BattleUnitObject* wide = make(unittest::kFootman, p2, FixVector3(Fix64(3), Fix64::Zero, Fix64(0.95f)));
  SkillTargetData* r = shot(R"({"skin":"b","split":[0]})");
  fire(r, {aim});
  aim->m_fixv3LogicPosition = at(9, 30);
  BulletObject* line = bullets().at(0);
  const int frames = framesToEnd(line);
  // Flies its whole reach: ends on the first step past 2 s, hitting nobody.
  EXPECT_EQ(frames, 31);
  EXPECT_GT(line->m_fixFlyTime, Fix64(2));
  EXPECT_EQ(wide->m_fixHp, Fix64(620));
}

TEST_F(BulletTest, NearestEnemyNotBetweenTheStepsEndsIsNotHitThatFrame) {
  BattleUnitObject* aim = make(unittest::kFootman, p2, at(9, 0));
  SkillTargetData* r = shot(R"({"skin":"b","split":[0]})");
  fire(r, {aim});
  BulletObject* line = bullets().at(0);
  // The enemy stands just behind the start: nearest, but no step crosses it.
  aim->m_fixv3LogicPosition = FixVector3(Fix64(-0.1f), Fix64::Zero, Fix64::Zero);
  const FixVector3 next = line->m_fixv3LogicPosition + line->m_fixDirection * Fix64(5) * dt();
  stepBullets();
  EXPECT_FALSE(line->End());
  EXPECT_EQ(line->m_fixv3LogicPosition, next);
}

TEST_F(BulletTest, LineBulletSkipsItsExcludedUnitsEvenWhenReused) {
  BattleUnitObject* aim = make(unittest::kFootman, p2, at(9, 0));
  BattleUnitObject* excluded = make(unittest::kFootman, p2, at(3, 0));
  BattleUnitObject* behind = make(unittest::kFootman, p2, at(6, 0));
  SkillTargetData* r = shot(R"({"skin":"b","split":[0],"hit_split":[0],"hit_split_type":"1"})");
  // A split on hit excludes the unit that was hit.
  BulletFactory::CreateHitSplitBullet(r, FixVector3::Zero, FixVector3(1, 0, 0), Fix64(5), caster, hurtOf(r),
                                      excluded);
  auto* line = dynamic_cast<LineBulletObject*>(bullets().at(0));
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->Splited());
  EXPECT_EQ(line->m_listExclude, std::vector<BattleUnitObject*>{excluded});
  EXPECT_EQ(line->m_fixv3LogicPosition, FixVector3(Fix64::Zero, Fix64(0.5f), Fix64::Zero));
  EXPECT_EQ(line->m_hurtObject.m_fixDamage, Fix64(-50));  // hit_split_hurt defaults to 1
  framesToEnd(line);
  EXPECT_EQ(excluded->m_fixHp, Fix64(620));
  EXPECT_EQ(behind->m_fixHp, Fix64(570));

  // Fired again by the fan of the same rule, it keeps its old exclude list.
  behind->m_fixv3LogicPosition = at(30, 30);
  fire(r, {aim});
  ASSERT_EQ(bullets(), std::vector<BulletObject*>{line});
  EXPECT_EQ(line->m_listExclude, std::vector<BattleUnitObject*>{excluded});
  framesToEnd(line);
  EXPECT_EQ(excluded->m_fixHp, Fix64(620));
  EXPECT_EQ(aim->m_fixHp, Fix64(570));
}

TEST_F(BulletTest, AngleSplitMakesItsChildrenOnceAndTheyMoveInTheSameFrame) {
  BattleUnitObject* target = make(unittest::kFootman, p2, at(2, 0));
  SkillTargetData* r = shot(R"({"skin":"b","hit_split":[30,-30],"hit_split_hurt":50,"hit_split_type":"1"})");
  fire(r, {target});
  BulletObject* parent = bullets().at(0);
  framesToEnd(parent);
  ASSERT_EQ(bullets().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    auto* child = dynamic_cast<LineBulletObject*>(bullets()[i]);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->Splited());
    EXPECT_EQ(child->m_fixFlyTime, dt());  // made during the pass, moved in it
    EXPECT_EQ(child->m_hurtObject.m_fixDamage, Fix64(-50) * Fix64(0.5f));
    EXPECT_EQ(child->m_listExclude, std::vector<BattleUnitObject*>{target});
    EXPECT_EQ(child->m_fixDirection, turned(i == 0 ? 30 : -30, parent->m_fixDirection));
  }
  EXPECT_EQ(target->m_fixHp, Fix64(570));
  stepBullets(40);
  EXPECT_TRUE(bullets().empty());  // the children flew out and split no further
  EXPECT_EQ(r->m_cacheBullets.size(), 3u);
}

TEST_F(BulletTest, NearestSplitOrdersThreeOrMoreTargetsByDistance) {
  SkillTargetData* r = shot(R"({"skin":"b","hit_split":[10,20,30,40],"hit_split_hurt":50,"hit_split_type":"2"})");
  BattleUnitObject* hit = make(unittest::kFootman, p2, at(0, 0));
  BattleUnitObject* far = make(unittest::kFootman, p2, at(4, 0));
  BattleUnitObject* near = make(unittest::kFootman, p2, at(0, 2));
  BattleUnitObject* middle = make(unittest::kFootman, p2, at(-3, 0));
  make(unittest::kFootman, p1, at(1, 0));  // a friend is no target
  BulletFactory::CreateNearestHitSplitBullet(r, FixVector3::Zero, FixVector3(1, 0, 0), Fix64(5), caster, hurtOf(r),
                                             hit);
  ASSERT_EQ(bullets().size(), 4u);
  const BattleUnitObject* expected[] = {near, middle, far};
  for (std::size_t i = 0; i < 3; ++i) {
    BulletObject* child = bullets()[i];
    EXPECT_EQ(dynamic_cast<LineBulletObject*>(child), nullptr);
    EXPECT_EQ(child->m_target.m_target, expected[i]);
    EXPECT_TRUE(child->Splited());
    EXPECT_EQ(child->m_hurtObject.m_fixDamage, Fix64(-25));
    EXPECT_EQ(expected[i]->m_listAttackMeBullet.size(), 1u);
  }
  // The entry beyond the targets: a line bullet at the negated angle.
  auto* rest = dynamic_cast<LineBulletObject*>(bullets()[3]);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->m_fixDirection, turned(-40, FixVector3(1, 0, 0)));
  EXPECT_EQ(rest->m_listExclude, std::vector<BattleUnitObject*>{hit});
  EXPECT_TRUE(hit->m_listAttackMeBullet.empty());
}

TEST_F(BulletTest, NearestSplitKeepsTheQueryOrderOfTwoTargets) {
  SkillTargetData* r = shot(R"({"skin":"b","hit_split":[10,20],"hit_split_type":"2"})");
  BattleUnitObject* far = make(unittest::kFootman, p2, at(4, 0));
  BattleUnitObject* near = make(unittest::kFootman, p3, at(1, 0));
  BulletFactory::CreateNearestHitSplitBullet(r, FixVector3::Zero, FixVector3(1, 0, 0), Fix64(5), caster, hurtOf(r),
                                             nullptr);
  ASSERT_EQ(bullets().size(), 2u);
  EXPECT_EQ(bullets()[0]->m_target.m_target, far);
  EXPECT_EQ(bullets()[1]->m_target.m_target, near);
}

TEST_F(BulletTest, SplitChildrenOfANearestSplitDoNotSplitAgain) {
  BattleUnitObject* target = make(unittest::kFootman, p2, at(2, 0));
  BattleUnitObject* other = make(unittest::kFootman, p2, at(2, 2));
  SkillTargetData* r = shot(R"({"skin":"b","hit_split":[10],"hit_split_type":"2"})");
  fire(r, {target});
  framesToEnd(bullets().at(0));
  ASSERT_EQ(bullets().size(), 1u);
  BulletObject* child = bullets()[0];
  EXPECT_EQ(child->m_target.m_target, other);
  framesToEnd(child);
  EXPECT_TRUE(bullets().empty());
  EXPECT_EQ(other->m_fixHp, Fix64(570));
  EXPECT_EQ(r->m_cacheBullets.size(), 2u);
}

TEST_F(BulletTest, KilledMakerSplitsNoMore) {
  SkillTargetData* r = shot(R"({"skin":"b","hit_split":[10,20],"hit_split_type":"1"})");
  caster->m_bKilled = true;
  BulletFactory::CreateHitSplitBullet(r, FixVector3::Zero, FixVector3(1, 0, 0), Fix64(5), caster, hurtOf(r),
                                      nullptr);
  EXPECT_TRUE(bullets().empty());
}

// The pool hands out a bullet that ended earlier in the same pass and is
// still listed: it is listed twice, moves twice and hits twice per frame.
// Every client does the same; here it must stay memory-safe.
TEST_F(BulletTest, BulletEndedAndStillListedIsListedTwice) {
  BattleUnitObject* target = make(unittest::kFootman, p2, at(2, 0));
  SkillTargetData* r = shot(R"({"skin":"b","hit_split":[0],"hit_split_type":"1"})");
  BulletFactory::CreateHitSplitBullet(r, at(20, 20), FixVector3(1, 0, 0), Fix64(5), caster, hurtOf(r), nullptr);
  BulletObject* line = bullets().at(0);
  line->m_fixFlyTime = line->m_fixTotalTime;  // flies out in the next step
  fire(r, {target});
  BulletObject* plain = bullets().at(1);
  plain->m_fixFlyTime = plain->m_fixTotalTime;  // arrives in the next step
  stepBullets();
  // The plain bullet's split took the line bullet that had just ended.
  EXPECT_EQ(bullets(), (std::vector<BulletObject*>{line, line}));
  EXPECT_EQ(line->m_fixFlyTime, dt());
  EXPECT_EQ(line->m_fixv3LogicPosition.y, Fix64(0.5f));
  stepBullets();
  EXPECT_EQ(listed(line), 2u);
  EXPECT_EQ(line->m_fixFlyTime, dt() * 3);

  // Both entries meet an enemy in the same frame: two hits.
  BattleUnitObject* enemy = make(unittest::kFootman, p2);
  enemy->m_fixv3LogicPosition = line->m_fixv3LogicPosition + FixVector3(Fix64(0.1f), Fix64::Zero, Fix64::Zero);
  stepBullets();
  EXPECT_EQ(enemy->m_fixHp, Fix64(620 - 100));
  EXPECT_TRUE(bullets().empty());
  GameData::ResetForBattle();  // the arena goes; the list holds nothing of it
  EXPECT_TRUE(bullets().empty());
}

TEST_F(BulletTest, SplitOfAListedEndedBulletThatTakesItselfStaysSafe) {
  BattleUnitObject* target = make(unittest::kFootman, p2, at(2, 0));
  make(unittest::kFootman, p2, at(2, 3));
  SkillTargetData* r = shot(R"({"skin":"b","hit_split":[0,10],"hit_split_type":"2"})");
  fire(r, {target});
  BulletObject* plain = bullets().at(0);
  // Listed twice by hand: its second entry arrives again after the first
  // ended it, and its split may take the bullet itself from the pool.
  bullets().push_back(plain);
  plain->m_fixFlyTime = plain->m_fixTotalTime;
  stepBullets(60);
  EXPECT_TRUE(bullets().empty());
}

TEST_F(BulletTest, BattleStartEmptiesTheList) {
  BattleUnitObject* target = make(unittest::kFootman, p2, at(2, 0));
  fire(shot(kPlain), {target});
  ASSERT_FALSE(bullets().empty());
  GameData::g_bulletFactory->Clear();
  EXPECT_TRUE(bullets().empty());
  fire(shot(kPlain), {target});
  GameData::ResetForBattle();
  EXPECT_TRUE(bullets().empty());
}

TEST_F(BulletTest, DigestSeesTheBullets) {
  BattleUnitObject* target = make(unittest::kFootman, p2, at(4, 0));
  const std::uint64_t none = StateDigest::Compute();
  fire(shot(kPlain), {target});
  const std::uint64_t one = StateDigest::Compute();
  EXPECT_NE(one, none);
  stepBullets();
  EXPECT_NE(StateDigest::Compute(), one);
}

}  // namespace
}  // namespace combattest
