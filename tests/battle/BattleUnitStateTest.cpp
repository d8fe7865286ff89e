// A battle unit's state: construction in two phases from the sample rows,
// card level effects, the effect lookup, statuses as counters, permits, the
// target lock, death bookkeeping and change of owner.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/AIAgainstCard.h"
#include "battle/CardData.h"
#include "battle/defs/UnitManager.h"
#include "battle/units/UnitFactoryError.h"
#include "combat/Buff.h"
#include "combat/BulletObject.h"
#include "combat/Halo.h"
#include "combat/HaloOnUnit.h"
#include "combat/SkillEffectData.h"
#include "combat/SkillTargetBase.h"
#include "tests/battle/UnitTestSupport.h"

namespace unittest {
namespace {

// A kind that records the order of its construction steps.
class RecordingKind : public BattleUnitObject {
 public:
  using BattleUnitObject::BattleUnitObject;
  // Shifts the point by one along x, so a test can tell the requested spawn point from the place
  // the unit really gets.
  FixVector3 RetrievePosition(FixVector3 pos) override {
    steps.push_back("retrieve");
    return pos + FixVector3(1, 0, 0);
  }
  // Records the step, then hands on to the base, which stores the position that onCreate reads
  // below.
  void SetLogicPosition(FixVector3 pos, bool stop) override {
    steps.push_back("position");
    BattleUnitObject::SetLogicPosition(pos, stop);
  }
  // Copies the position at this very moment: it is right only if the unit was placed before
  // onCreate ran.
  void onCreate() override {
    steps.push_back("create");
    positionAtCreate = m_fixv3LogicPosition;
  }
  // A counter and not a flag, so that a second death would show as 2.
  void onDie() override { ++deaths; }
  std::vector<std::string> steps;
  FixVector3 positionAtCreate;
  int deaths = 0;
};

using UnitState = UnitBattle;

TEST_F(UnitState, TakesItsTemplateRow) {
  BattleUnitObject* footman = make(kFootman, p1, at(2, 3));
  const UnitBase& row = *UnitManager::Instance().getUnitBaseById(kFootman);
  EXPECT_EQ(footman->m_fixHp, Fix64(620));
  EXPECT_EQ(footman->m_fixOrignalHp, Fix64(620));
  EXPECT_EQ(footman->m_fixAttackDistance, row.m_unitAtkDistance);
  // The row is in map units, 75 to a world unit: 600 / 75 = 8.
  EXPECT_EQ(footman->m_fixVisionDistance, Fix64(8));  // 600 map units
  EXPECT_EQ(footman->m_fixBaseMoveSpeed, row.m_unitMoveSpeed);
  EXPECT_EQ(footman->m_fixBaseDuration, Fix64::Zero);
  ASSERT_EQ(footman->m_listSkills.size(), 1u);
  // The skill list owns the skills; the normal attack is only a raw pointer to its first entry and
  // is valid as long as that entry is.
  EXPECT_EQ(footman->m_normalAttack, footman->m_listSkills[0].get());
  // A skill without its own reach takes the unit's.
  EXPECT_EQ(footman->m_normalAttack->m_fixAttackDistance, row.m_unitAtkDistance);
  EXPECT_EQ(footman->m_fixv3LogicPosition, at(2, 3));
  EXPECT_EQ(footman->m_fixv3LastPosition, at(2, 3));
  // The unit first looks from its spawn point towards the origin: (0, 0) - (2, 3) = (-2, -3). The
  // vector is not normalised.
  EXPECT_EQ(footman->m_v3CurrentFaceDirection, at(-2, -3));
  EXPECT_EQ(footman->m_moveTargetStartPosition, FixVector3::Infinity);
  EXPECT_FALSE(footman->m_bEnableStrength);  // copied from the record
  // Three slots per ring, which is why three advances in the hero test further down lead back to
  // the first slot.
  EXPECT_EQ(footman->m_listHurtInFrame2.size(), 3u);
  EXPECT_EQ(footman->m_listHurtInFrame3.size(), 3u);
  EXPECT_EQ(footman->m_type, CardType::Soldier);
}

// The id is player, template and logic frame joined by underscores. Without a player it starts
// with "null", and the x and z of the spawn point take the place of the frame.
TEST_F(UnitState, UniqueIdNamesPlayerAndFrameOrSpawnPoint) {
  // Has to be set before the unit is made, because the id is built during creation from the frame
  // of that moment.
  GameData::g_uGameLogicFrame = 57;
  EXPECT_EQ(make(kFootman, p1)->m_strUniqueId, "1001_101_57");
  UnitCreateParams ucp(kFootman, CardType::none);
  ucp.position = FixVector3(Fix64(1.5f), Fix64::Zero, Fix64(-2));
  BattleUnitObject* lone = UnitFactory::make(&ucp, nullptr, nullptr);
  // The expected text goes through ToString as well, so the test does not depend on how a Fix64
  // prints its fraction.
  EXPECT_EQ(lone->m_strUniqueId, "null_101_" + Fix64(1.5f).ToString() + "," + Fix64(-2).ToString());
}

TEST_F(UnitState, CreateRecordOverridesTheTemplate) {
  UnitCreateParams ucp(kSapling, CardType::none);
  // Current and maximum hit points are overridden separately: this unit starts with 100 of 900.
  ucp.hp = Fix64(100);
  ucp.maxHp = Fix64(900);
  ucp.BaseDuration = Fix64(5);
  ucp.VisionDistance = Fix64(3);
  ucp.moveToEmenyHero = true;
  ucp.EnableStrength = true;
  // Not the life time, which is BaseDuration: this value goes to m_fixDuration, the clock that
  // cool downs are measured against.
  ucp.Duration = Fix64(2);
  BattleUnitObject* unit = UnitFactory::make(&ucp, p1, nullptr);
  EXPECT_EQ(unit->m_fixHp, Fix64(100));
  EXPECT_EQ(unit->m_fixOrignalHp, Fix64(900));
  EXPECT_EQ(unit->m_fixBaseDuration, Fix64(5));  // the row says 15
  EXPECT_EQ(unit->m_fixVisionDistance, Fix64(3));
  EXPECT_TRUE(unit->m_bMoveToEmenyHero);
  EXPECT_TRUE(unit->m_bEnableStrength);
  EXPECT_EQ(unit->m_fixDuration, Fix64(2));
}

TEST_F(UnitState, TwoPhasesRunTheKindsOverridesInOrder) {
  UnitCreateParams ucp(kFootman, CardType::none);
  ucp.position = at(4, 0);
  // Made in the arena and not by the factory, so Init has to be called by hand. A virtual call
  // inside the base constructor would not reach the overrides of RecordingKind, hence the second
  // phase.
  auto* unit = GameData::Arena().make<RecordingKind>(ucp, p1, nullptr);
  EXPECT_TRUE(unit->steps.empty());  // nothing of the kind runs in the constructor
  unit->Init();
  unit->Init();  // once only
  // The position is first corrected, then stored, then onCreate may rely on it. Had the second
  // Init done anything, the steps would be listed twice.
  EXPECT_EQ(unit->steps, (std::vector<std::string>{"retrieve", "position", "create"}));
  // Requested x 4 plus the 1 that RetrievePosition adds.
  EXPECT_EQ(unit->positionAtCreate, at(5, 0));
  EXPECT_EQ(unit->m_v3CurrentFaceDirection, at(-4, 0));  // from the requested spawn point
}

TEST_F(UnitState, UnknownTemplate) {
  // The id must stay absent from the sample tables, or the factory finds a row and does not throw.
  UnitCreateParams ucp(12345, CardType::none);
  try {
    UnitFactory::make(&ucp, p1, nullptr);
    FAIL() << "no error";
  } catch (const UnitFactoryError& e) {
    EXPECT_EQ(std::string(e.what()),
              "UnitManager未能查询到id=12345的基础信息，请查看json文件是否更新并且正常打包!");
  }
  // Built directly, the unit simply has nothing.
  BattleUnitObject bare(ucp, nullptr, nullptr);
  EXPECT_EQ(bare.m_fixHp, Fix64::Zero);
  EXPECT_TRUE(bare.m_listSkills.empty());
  EXPECT_EQ(bare.m_normalAttack, nullptr);
  // Id 0 and a null record mean "no unit" and give null without an exception, unlike an id that is
  // set but unknown.
  UnitCreateParams none(0, CardType::none);
  EXPECT_EQ(UnitFactory::make(&none, p1, nullptr), nullptr);
  EXPECT_EQ(UnitFactory::make(nullptr, p1, nullptr), nullptr);
}

// For a hero row, none and Soldier are not interchangeable: none yields a unit of type Soldier,
// while asking for Soldier outright yields null. Callers that pass a card type have to expect that
// null.
TEST_F(UnitState, HeroRowsByCardType) {
  EXPECT_EQ(make(kVeshra, p1, at(0, 0), nullptr, CardType::none)->m_type, CardType::Soldier);
  EXPECT_EQ(make(kVeshra, p1, at(0, 0), nullptr, CardType::Hero)->m_type, CardType::Hero);
  EXPECT_EQ(make(kVeshra, p1, at(0, 0), nullptr, CardType::Soldier), nullptr);
}

TEST_F(UnitState, CardLevelSelfEffects) {
  struct Case {
    // A record of three lists. The first holds [id, value] pairs for the unit itself; the third,
    // when filled, is a whole record again, meant for the units this one makes.
    const char* effect;
    bool recordHp;
    // Expected hit points. The flat bonus (1) is added before the percentage (2) is applied: (620
    // + 100) x 1.2 is about 864, whereas the other order would give about 844.
    Fix64 hp;
  };
  // 620 x (1 + 20/100): the percentage is a Fix64 quotient first (raw 819,
  // so 1.2 is raw 4915), which every client truncates alike.
  const Case cases[] = {
      {"[[[1,100]],[],[]]", false, Fix64(720)},
      {"[[[2,20]],[],[]]", false, Fix64::FromRaw(3047300)},
      {"[[[1,100],[2,20]],[],[]]", false, Fix64(720) * Fix64::FromRaw(4915)},
      {"[[[1,100],[2,20]],[],[]]", true, Fix64(50)},  // an hp in the record skips both
      {"[[[5,100]],[],[]]", false, Fix64(620)},      // not a self effect
  };
  for (const Case& c : cases) {
    UnitCreateParams ucp(kFootman, CardType::none);
    if (c.recordHp) ucp.hp = Fix64(50);
    BattleUnitObject* unit = UnitFactory::make(&ucp, p1, effectOf(c.effect));
    EXPECT_EQ(unit->m_fixHp, c.hp) << c.effect;
    // Without an hp in the record, the maximum grows together with the current value, so the unit
    // starts at full health.
    if (!c.recordHp) {
      EXPECT_EQ(unit->m_fixOrignalHp, c.hp) << c.effect;
    }
  }
}

TEST_F(UnitState, CardLevelRangeSpeedAndLife) {
  // Distances are read in map units: 75 is one world unit.
  BattleUnitObject* wolf = make(kWolfRider, p1, at(0, 0), effectOf("[[[17,75],[18,75],[21,10]],[],[]]"));
  const UnitBase& row = *UnitManager::Instance().getUnitBaseById(kWolfRider);
  EXPECT_EQ(wolf->m_fixAttackDistance, row.m_unitAtkDistance + Fix64(1));
  ASSERT_EQ(wolf->m_listSkills.size(), 3u);
  // Skills without their own reach follow the unit; the others grow by the same.
  EXPECT_EQ(wolf->m_listSkills[0]->m_fixAttackDistance, wolf->m_fixAttackDistance);
  // This skill has a reach of its own, 6, and gets the same bonus on top: 6 + 75 / 75 = 7.
  EXPECT_EQ(wolf->m_listSkills[1]->m_fixAttackDistance, Fix64(6) + Fix64(1));
  EXPECT_EQ(wolf->m_listSkills[2]->m_fixAttackDistance, wolf->m_fixAttackDistance);
  EXPECT_EQ(wolf->m_fixBaseMoveSpeed, row.m_unitMoveSpeed + Fix64(1));
  // The life time is not a distance, so its 10 is taken as it stands and not divided by 75.
  EXPECT_EQ(wolf->m_fixBaseDuration, Fix64(10));

  BattleUnitObject* slow = make(kFootman, p1, at(0, 0), effectOf("[[[19,-50]],[],[]]"));
  // Id 18 above adds to the speed, 19 scales it: 2 x (1 - 0.5) = 1.
  EXPECT_EQ(slow->m_fixBaseMoveSpeed, Fix64(2) * (Fix64::One + Fix64(-50) / 100));
}

// Entries with the same id add up, 5 + 7 = 12. Id 3 is a plain amount, so the lookup returns the
// 12 itself and not a factor of 1 + 12 / 100.
TEST_F(UnitState, AttributeThreeAdds) {
  BattleUnitObject* unit = make(kFootman, p1, at(0, 0), effectOf("[[[3,5],[3,7]],[],[]]"));
  EXPECT_EQ(*unit->m_dicAttributes.get(3), Fix64(12));
  EXPECT_EQ(unit->getEffect(3), Fix64(12));
  EXPECT_TRUE(unit->HasEffect(3));
}

TEST_F(UnitState, EffectLookupFoldsItsSources) {
  BattleUnitObject* footman = make(kFootman, p1);
  // Negative infinity means "no such effect". A caller has to test for it before it adds or
  // multiplies; 0 would not do, being a possible sum.
  EXPECT_EQ(footman->getEffect(7), Fix64::NegativeInfinity);
  EXPECT_FALSE(footman->HasEffect(7));

  // Template attributes: 7 adds, 36 is a percentage.
  EXPECT_EQ(make(kStoneGiant, p1)->getEffect(7), Fix64(15));
  // A negative percentage gives a factor below one, here about 0.7.
  EXPECT_EQ(make(kTreant, p1)->getEffect(36), Fix64::One + Fix64(-30) / 100);

  // A card-level attribute of a percentage id.
  footman->m_dicAttributes.set(4, Fix64(20));
  EXPECT_EQ(footman->getEffect(4), Fix64::One + Fix64(20) / 100);

  // A skill effect first, then the attribute folded in.
  BattleUnitObject* giant = make(kStoneGiant, p1);
  giant->setEffect(HitEffect(7, Fix64(5)));
  // Setting the unit's own attribute does not replace the one from the template row: both are
  // counted below.
  giant->m_dicAttributes.set(7, Fix64(3));
  // Three sources of a plain amount are summed: skill effect 5, own attribute 3, row 15, together
  // 23.
  EXPECT_EQ(giant->getEffect(7), Fix64(5) + Fix64(3) + Fix64(15));
  giant->setEffect(HitEffect(8, Fix64(20)));
  giant->m_dicAttributes.set(8, Fix64(50));
  // Factors are multiplied, not their percentages added: 1.2 x 1.5 is about 1.8, not 1.7.
  EXPECT_EQ(giant->getEffect(8), (Fix64::One + Fix64(20) / 100) * (Fix64::One + Fix64(50) / 100));
}

TEST_F(UnitState, SetEffectStoresAndCombines) {
  BattleUnitObject* unit = make(kFootman, p1);
  unit->setEffect(HitEffect(7, Fix64(4)));
  unit->setEffect(HitEffect(7, Fix64(6)));
  // A second effect of a plain id adds to the first and does not replace it.
  EXPECT_EQ(unit->getEffect(7), Fix64(10));
  unit->setEffect(HitEffect(10, Fix64(50)));
  unit->setEffect(HitEffect(10, Fix64(100)));
  // For a percentage id the factors multiply: 1.5 x 2 = 3, where adding the percentages would give
  // 2.5.
  EXPECT_EQ(unit->getEffect(10), (Fix64::One + Fix64(50) / 100) * Fix64(2));
}

TEST_F(UnitState, HalosAndBuffsCountAsEffects) {
  BattleUnitObject* drum = makePlain(kWarDrum, p1);
  BattleUnitObject* footman = make(kFootman, p1, at(1, 0));
  SkillTargetData* rule = drum->m_listSkills[0]->getMainTarget();
  Halo* halo = GameData::Arena().make<Halo>(rule, drum);
  footman->AddHalo(halo);
  // Were the same halo linked twice, its 25 percent could count twice and give 1.25 x 1.25 instead
  // of 1.25.
  footman->AddHalo(halo);  // linked once
  ASSERT_EQ(footman->m_listHalo.size(), 1u);
  EXPECT_EQ(footman->getEffect(10), Fix64::One + Fix64(25) / 100);
  EXPECT_EQ(footman->getEffect(19), Fix64::One + Fix64(15) / 100);
  EXPECT_TRUE(footman->HasEffect(10));
  EXPECT_FALSE(footman->HasEffect(7));
  footman->RemoveHalo(halo);
  // The lookup goes back to "no effect", not to a factor of 1, so nothing of the halo stays behind
  // in the unit.
  EXPECT_EQ(footman->getEffect(10), Fix64::NegativeInfinity);

  Buff* buff = GameData::Arena().make<Buff>(rule, footman);
  footman->m_listBuff.push_back(buff);
  // HasEffect sees buffs and getEffect does not, so a true here is no guard for using the value
  // that getEffect returns.
  EXPECT_TRUE(footman->HasEffect(19));
  // Buff values are read at use, never folded into the lookup.
  EXPECT_EQ(footman->getEffect(19), Fix64::NegativeInfinity);
}

TEST_F(UnitState, AddedStatusAttributesRaiseCounters) {
  BattleUnitObject* sapling = make(kSapling, p1);
  // The counter stands at 1 straight after creation: the status comes from the unit's row, with no
  // call to setStatus here.
  EXPECT_EQ(sapling->statusCount(Status::SkillDisabled), 1);
  EXPECT_TRUE(sapling->checkStatus(Status::SkillDisabled));
}

TEST_F(UnitState, StatusesNestAsCounters) {
  BattleUnitObject* unit = make(kFootman, p1);
  unit->setStatus(Status::Frozen, 1);
  unit->setStatus(Status::Frozen, 1);
  // Two raised, one lowered: the counter is 1 and the unit stays frozen until each source has
  // taken back its own.
  unit->setStatus(Status::Frozen, -1);
  EXPECT_TRUE(unit->checkStatus(Status::Frozen));
  unit->setStatus(Status::Frozen, -1);
  EXPECT_FALSE(unit->checkStatus(Status::Frozen));
  unit->setStatus(Status::Frozen, -1);
  // The counter is not clamped at 0. After one lowering too many, the next raise only brings it
  // from -1 to 0, and the unit would not be frozen.
  EXPECT_EQ(unit->statusCount(Status::Frozen), -1);
  EXPECT_FALSE(unit->checkStatus(Status::Frozen));

  // An Invincible counter below 0 still protects: only a missing or 0 one does not.
  EXPECT_TRUE(unit->canBeAttacked());
  unit->setStatus(Status::Invincible, -1);
  // The two checks read one counter differently: checkStatus asks for a value above 0,
  // canBeAttacked for exactly 0.
  EXPECT_FALSE(unit->checkStatus(Status::Invincible));
  EXPECT_FALSE(unit->canBeAttacked());
  unit->setStatus(Status::Invincible, 1);
  EXPECT_TRUE(unit->canBeAttacked());
}

TEST_F(UnitState, AttackDisabledStopsTheSkillAndResetsBlockOutCoolDowns) {
  BattleUnitObject* shadow = make(kShadow, p1);
  SkillData* strike = shadow->m_listSkills[1].get();  // skill 90: breaks on BlockOut with a reset
  ASSERT_EQ(strike->m_basicData->m_skillId, 90);
  shadow->m_fixAttackSpeed = Fix64::One;
  shadow->doSkill(strike, nullptr, nullptr);
  ASSERT_EQ(shadow->m_currentSkill, strike);
  // Raising the status ends the running skill at once: the unit lets go of it and the skill is
  // marked as completed.
  shadow->setStatus(Status::AttackDisabled, 1);
  EXPECT_EQ(shadow->m_currentSkill, nullptr);
  EXPECT_TRUE(strike->m_bCompleted);

  shadow->m_fixDuration = Fix64(30);
  // Written after the status was raised and before it is lowered, so the value expected below can
  // only come from the lowering.
  strike->m_fixNext = Fix64(99);
  shadow->setStatus(Status::AttackDisabled, -1);
  // The cool down restarts from the unit's clock, 30 + 7 = 37, whatever was there before.
  EXPECT_EQ(strike->m_fixNext, Fix64(30) + Fix64(7));
}

TEST_F(UnitState, Permits) {
  BattleUnitObject* unit = make(kFootman, p1);
  EXPECT_TRUE(unit->CanAttack());
  EXPECT_TRUE(unit->CanMove());
  for (Status s : {Status::AttackDisabled, Status::Frozen, Status::Sheep}) {
    unit->setStatus(s, 1);
    EXPECT_FALSE(unit->CanAttack()) << static_cast<int>(s);
    // Each status is taken back before the next is tried, so that no refusal is owed to an earlier
    // one.
    unit->setStatus(s, -1);
  }
  unit->m_beatBackData.emplace(FixVector3::Zero, Fix64::One);
  EXPECT_FALSE(unit->CanAttack());
  unit->m_beatBackData.reset();

  // Frozen is in both lists: it takes away attacking and moving alike.
  for (Status s : {Status::MoveDisabled, Status::Frozen}) {
    unit->setStatus(s, 1);
    EXPECT_FALSE(unit->CanMove()) << static_cast<int>(s);
    unit->setStatus(s, -1);
  }
  unit->m_nDelayInBattle = 1;
  EXPECT_FALSE(unit->CanMove());
  EXPECT_FALSE(unit->canBeAttacked());
  unit->m_nDelayInBattle = -1;  // a delay below 0 lets it move but not be attacked
  EXPECT_TRUE(unit->CanMove());
  EXPECT_FALSE(unit->canBeAttacked());
  // The delay is cleared first, so that m_movable alone accounts for the refusal below.
  unit->m_nDelayInBattle = 0;
  unit->m_movable = false;
  EXPECT_FALSE(unit->CanMove());

  // These two refuse because of what they are, with no status and no delay set.
  EXPECT_FALSE(make(kWarDrum, p1)->CanMove());
  EXPECT_FALSE(make(kHealingRain, p1)->canBeAttacked());
}

TEST_F(UnitState, CheckHurtType) {
  struct Case {
    // Bit sets: every bit of the hurt type must be allowed, and an allowed set of 0 refuses
    // everything. 5 (101) accepts 4 (100) but not 6 (110), although they share a bit; 4 (0100)
    // does not accept 12 (1100).
    int allowed, hurt;
    bool expected;
  };
  const Case cases[] = {{0, 0, false}, {0, 4, false}, {5, 0, true}, {5, 4, true},
                        {5, 5, true},  {5, 6, false}, {4, 12, false}};
  for (const Case& c : cases)
    EXPECT_EQ(BattleUnitObject::checkHurtType(c.allowed, c.hurt), c.expected) << c.allowed << " " << c.hurt;
}

TEST_F(UnitState, AttackRangeAndTargetRules) {
  BattleUnitObject* footman = make(kFootman, p1);
  BattleUnitObject* enemy = make(kFootman, p2, at(1, 0));
  BattleUnitObject* crate = make(kCrate, p2, at(1, 0));
  // Edge distance: 1 less the enemy's width along x.
  EXPECT_TRUE(footman->CanAttackUnit(enemy));
  enemy->SetLogicPosition(at(3, 0), false);
  EXPECT_FALSE(footman->CanAttackUnit(enemy));
  // CheckCanAttackUnit leaves distance out: the enemy at 3 is out of reach and still a valid
  // target. Only CanAttackUnit tells whether a blow can land now.
  EXPECT_TRUE(footman->CheckCanAttackUnit(enemy));
  EXPECT_FALSE(footman->CheckCanAttackUnit(crate));  // armour 0 is never a target
}

TEST_F(UnitState, LockingDropsBuffsOfTheOldTarget) {
  BattleUnitObject* unit = make(kFootman, p1);
  BattleUnitObject* a = make(kFootman, p2, at(1, 0));
  BattleUnitObject* b = make(kFootman, p2, at(2, 0));
  SkillTargetData* rule = make(kWarDrum, p1)->m_listSkills[0]->getMainTarget();
  Buff* bonus = GameData::Arena().make<Buff>(rule, unit);
  // Effect 41 ties a buff to the locked target. The other buff comes from the same rule but lacks
  // it, and so survives every change of target below.
  bonus->m_effects.set(41, Fix64(5));
  Buff* plain = GameData::Arena().make<Buff>(rule, unit);
  unit->m_listBuff = {bonus, plain};

  // A unit cannot lock itself: the lock stays null.
  unit->setLockedAttackUnit(unit);
  EXPECT_EQ(unit->lockedAttackUnit(), nullptr);
  EXPECT_EQ(unit->m_listBuff.size(), 2u);  // no change of target: none to drop
  // Going from no target to a first one counts as a change too, so the bonus is dropped already
  // here.
  unit->setLockedAttackUnit(a);
  EXPECT_EQ(unit->lockedAttackUnit(), a);
  EXPECT_EQ(unit->m_listBuff, std::vector<Buff*>{plain});
  unit->m_listBuff.push_back(bonus);
  unit->setLockedAttackUnit(a);  // the same target keeps them
  EXPECT_EQ(unit->m_listBuff.size(), 2u);
  unit->setLockedAttackUnit(b);
  EXPECT_EQ(unit->m_listBuff, std::vector<Buff*>{plain});
}

TEST_F(UnitState, DiesOnceWithItsBookkeeping) {
  UnitCreateParams ucp(kFootman, CardType::none);
  auto* unit = GameData::Arena().make<RecordingKind>(ucp, p1, nullptr);
  unit->Init();
  p1->AddUnit(unit);
  BattleUnitObject* attacker = make(kFootman, p2, at(1, 0));
  BattleUnitObject* victim = make(kFootman, p2, at(2, 0));
  // Attack links are kept on both sides. Death has to clear the unit's own lists and its entries
  // in the lists of attacker and victim, or these would keep pointing to a dead unit.
  attacker->addAttackingObj(unit);
  unit->addAttackMeObj(attacker);
  unit->addAttackMeObj(attacker);  // no duplicates
  unit->addAttackingObj(victim);
  victim->addAttackMeObj(unit);
  auto* bullet = GameData::Arena().make<BulletObject>();
  unit->addAttackMeBulletObj(bullet);

  // The Frost Witch's freezing rule: a buff that raises Frozen while it lasts.
  SkillTargetData* freeze = make(kFrostWitch, p1)->m_listSkills[1]->getMainTarget()->m_listChildren.at(0).get();
  Buff* buff = GameData::Arena().make<Buff>(freeze, unit);
  unit->m_listBuff.push_back(buff);
  ASSERT_TRUE(unit->checkStatus(Status::Frozen));
  BattleUnitObject* drum = make(kWarDrum, p1);
  unit->AddHalo(GameData::Arena().make<Halo>(drum->m_listSkills[0]->getMainTarget(), drum));
  unit->setEffect(HitEffect(7, Fix64(3)));

  // A computer player's counter to this unit's card.
  CardData humanCard(1, nullptr, 1, 0);
  CardData counterCard(2, nullptr, 1, 0);
  // The card must know its unit before the AIAgainstCard is made. Its constructor alone sets the
  // links that the two assertions below read, on the unit and on the counter card.
  humanCard.battleUnitObject = unit;
  AIAgainstCard against(&humanCard, &counterCard, 0, 0, AIPlaceType::MovePlaceOrAIPlace);
  ASSERT_EQ(unit->AgainstCardData(), &against);
  ASSERT_EQ(counterCard.m_againstCardDataInAI, &against);

  unit->killSelf();
  // Death is processed once: the second call must not run onDie again.
  unit->killSelf();
  EXPECT_EQ(unit->deaths, 1);
  EXPECT_TRUE(unit->m_bKilled);
  EXPECT_TRUE(unit->m_listAttackMe.empty());
  EXPECT_TRUE(unit->m_listAttackingList.empty());
  EXPECT_TRUE(attacker->m_listAttackingList.empty());
  EXPECT_TRUE(victim->m_listAttackMe.empty());
  EXPECT_TRUE(unit->m_listAttackMeBullet.empty());
  // A bullet still on its way is not removed but marked as having no effect.
  EXPECT_TRUE(bullet->m_bUneffect);
  EXPECT_TRUE(unit->m_listBuff.empty());
  EXPECT_TRUE(buff->isEnd());
  // The buff is ended and not merely taken off the list; otherwise the Frozen counter it had
  // raised would stay up.
  EXPECT_FALSE(unit->checkStatus(Status::Frozen));
  EXPECT_TRUE(unit->m_listHalo.empty());
  EXPECT_TRUE(unit->m_dicEffects.empty());
  EXPECT_EQ(counterCard.m_againstCardDataInAI, nullptr);
  EXPECT_FALSE(unit->canBeAttacked());
  // Killed, with no skill to finish.
  EXPECT_TRUE(unit->IsDie());
}

TEST_F(UnitState, ComputersOwnPlacementKeepsItsCounterLink) {
  BattleUnitObject* unit = make(kFootman, p1);
  CardData humanCard(1, nullptr, 1, 0);
  CardData counterCard(2, nullptr, 1, 0);
  humanCard.battleUnitObject = unit;
  // Same set-up as in the test before except for the place type: with AIPlace the death of the
  // unit leaves the counter card's link alone.
  AIAgainstCard against(&humanCard, &counterCard, 0, 0, AIPlaceType::AIPlace);
  unit->killSelf();
  EXPECT_EQ(counterCard.m_againstCardDataInAI, &against);
}

TEST_F(UnitState, DeathTests) {
  BattleUnitObject* unit = make(kSapling, p1);  // lives 15 s
  unit->checkIsDead();
  EXPECT_FALSE(unit->m_bKilled);
  unit->m_fixActuallyDuration = Fix64(15);
  unit->checkIsDead();
  EXPECT_FALSE(unit->m_bKilled);  // only beyond the life time
  // One raw unit, 1/4096, is the smallest step above 15, so this pins the comparison as strictly
  // greater.
  unit->m_fixActuallyDuration = Fix64(15) + Fix64::FromRaw(1);
  unit->checkIsDead();
  EXPECT_TRUE(unit->m_bKilled);

  BattleUnitObject* footman = make(kFootman, p1);
  // Writing the hit points kills nobody; the unit counts as killed only once checkIsDead has
  // looked at them.
  footman->m_fixHp = Fix64::Zero;
  footman->checkIsDead();
  EXPECT_TRUE(footman->m_bKilled);
}

TEST_F(UnitState, KilledWhileCastingIsNotYetDead) {
  BattleUnitObject* unit = makePlain(kFootman, p1);
  unit->m_fixAttackSpeed = Fix64::One;
  unit->doSkill(unit->m_normalAttack, nullptr, nullptr);
  unit->killSelf();
  // IsDie needs both the kill and no running skill. killSelf does not stop the cast, so the unit
  // stays until the skill is over.
  EXPECT_FALSE(unit->IsDie());
  unit->m_currentSkill->Stop();
  EXPECT_TRUE(unit->IsDie());
}

TEST_F(UnitState, ChangeOfOwnerMovesTheUnit) {
  BattleUnitObject* unit = make(kFootman, p1);
  unit->m_fixAttackSpeed = Fix64::One;
  unit->doSkill(unit->m_normalAttack, nullptr, nullptr);
  // As if some hits of the cast were already dealt. The change of owner must set this back to 0.
  unit->m_normalAttack->getMainTarget()->m_nHurtIndex = 3;
  CardData humanCard(1, nullptr, 1, 0);
  humanCard.battleUnitObject = unit;
  AIAgainstCard against(&humanCard, nullptr, 0, 0, AIPlaceType::None);

  unit->SetPlayer(p1, false, false);  // the same player: nothing
  EXPECT_EQ(unit->m_currentSkill, unit->m_normalAttack);

  unit->SetPlayer(p2, true, true);
  EXPECT_EQ(unit->m_player, p2);
  EXPECT_EQ(p1->m_listUnits, std::vector<BattleUnitObject*>{});
  // SetPlayer keeps both players' lists in step with m_player: the unit is in the new owner's list
  // and in that list only.
  EXPECT_EQ(p2->m_listUnits, std::vector<BattleUnitObject*>{unit});
  EXPECT_EQ(unit->m_currentSkill, nullptr);
  EXPECT_TRUE(unit->m_normalAttack->m_bCompleted);
  EXPECT_EQ(unit->m_normalAttack->getMainTarget()->m_nHurtIndex, 0);
  // The link belonged to a counter against the former owner's card, so it is dropped.
  EXPECT_EQ(unit->AgainstCardData(), nullptr);
}

TEST_F(UnitState, StopSkillKeepsTransformationsAndDeathSkills) {
  BattleUnitObject* wolf = make(kMoonhowler, p1);
  SkillData* transform = wolf->m_listSkills[1].get();
  ASSERT_EQ(transform->m_basicData->m_skillId, 100);
  wolf->m_fixAttackSpeed = Fix64::One;
  wolf->doSkill(transform, nullptr, nullptr);
  // stopSkill may leave the skill running: callers cannot count on m_currentSkill being null
  // afterwards.
  wolf->stopSkill();
  EXPECT_EQ(wolf->m_currentSkill, transform);
  wolf->SetPlayer(p2, false, false);  // a change of owner keeps it too
  EXPECT_EQ(wolf->m_currentSkill, transform);

  BattleUnitObject* treant = make(kTreant, p1);
  SkillData* lastWords = treant->m_listSkills[1].get();
  // The OnDie trigger is what this case is about; the assertion catches a change in the order of
  // the sample skills.
  ASSERT_EQ(lastWords->m_basicData->m_skillTrigger, SkillTriggerType::OnDie);
  treant->m_fixAttackSpeed = Fix64::One;
  treant->doSkill(lastWords, nullptr, nullptr);
  treant->stopSkill();
  EXPECT_EQ(treant->m_currentSkill, lastWords);
}

// Which sign is harmful depends on the id: 3 is dropped when below 0, 7 when above 0, and 5 with
// -4 is kept.
TEST_F(UnitState, RemoveDebuffDropsOnlyHarmfulValues) {
  BattleUnitObject* unit = make(kFootman, p1);
  unit->setEffect(HitEffect(3, Fix64(-5)));
  unit->setEffect(HitEffect(7, Fix64(4)));
  unit->setEffect(HitEffect(5, Fix64(-4)));
  unit->RemoveDebuff();
  EXPECT_FALSE(unit->m_dicEffects.contains(3));
  EXPECT_FALSE(unit->m_dicEffects.contains(7));
  EXPECT_TRUE(unit->m_dicEffects.contains(5));
  // Ids 3 and 7 are gone by now, so these values stand alone. Added to leftovers of -5 and 4 they
  // would come to 0.
  unit->setEffect(HitEffect(3, Fix64(5)));
  unit->setEffect(HitEffect(7, Fix64(-4)));
  unit->RemoveDebuff();
  EXPECT_TRUE(unit->m_dicEffects.contains(3));
  EXPECT_TRUE(unit->m_dicEffects.contains(7));
}

TEST_F(UnitState, MakeUnitEffectsCarryTheHalos) {
  // With no effects to pass on there is no record at all, so callers have to handle null.
  EXPECT_EQ(make(kFootman, p1)->getMakeUnitEffects(), nullptr);
  BattleUnitObject* unit = make(kFootman, p1, at(0, 0), effectOf("[[],[],[[[1,5]],[],[]]]"));
  BattleUnitObject* drum = make(kWarDrum, p1);
  unit->AddHalo(GameData::Arena().make<Halo>(drum->m_listSkills[0]->getMainTarget(), drum));
  // The result is a new record: first the card's entries for made units, then those of the halos.
  // Halo values are passed on as raw percentages, 25 and 15, not as factors.
  const CardLevelEffectPtr made = unit->getMakeUnitEffects();
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->m_effectSelf.size(), 3u);
  EXPECT_EQ(made->m_effectSelf[0], LevelEffect_Unit(1, Fix64(5)));
  EXPECT_EQ(made->m_effectSelf[1], LevelEffect_Unit(10, Fix64(25)));
  EXPECT_EQ(made->m_effectSelf[2], LevelEffect_Unit(19, Fix64(15)));
  // The card's own record is left as it was.
  EXPECT_EQ(unit->m_cardLevelEffect->m_effectMakeUnit->m_effectSelf.size(), 1u);
}

TEST_F(UnitState, HurtWindowsOfAHeroAreRings) {
  BattleUnitObject* hero = make(kVeshra, p1, at(0, 0), nullptr, CardType::Hero);
  BattleUnitObject* arlen = make(3001, p2, at(1, 0), nullptr, CardType::Hero);  // his hits count in both windows
  hero->DoDecHp(Fix64(10) + Fix64::FromRaw(100), arlen);  // floored to whole points
  EXPECT_EQ(hero->m_fixCumulativeHurtInLimit2, Fix64(10));
  EXPECT_EQ(hero->m_fixCumulativeHurtInLimit3, Fix64(10));
  // Moves on to the second slot; the 10 stays in the first and still counts, so the next hit
  // brings the sum to 10 + 5 = 15.
  hero->AdvanceHurtWindows();
  hero->DoDecHp(Fix64(5), arlen);
  EXPECT_EQ(hero->m_fixCumulativeHurtInLimit2, Fix64(15));
  hero->AdvanceHurtWindows();
  hero->AdvanceHurtWindows();  // back on the first slot: its 10 leave the sums
  EXPECT_EQ(hero->m_nHurtIndex2, 0);
  EXPECT_EQ(hero->m_fixCumulativeHurtInLimit2, Fix64(5));
  EXPECT_EQ(hero->m_fixCumulativeHurtInLimit3, Fix64(5));
  // Now the second slot is reused and its 5 leaves as well.
  hero->AdvanceHurtWindows();
  EXPECT_EQ(hero->m_fixCumulativeHurtInLimit2, Fix64::Zero);
  // Only the windows forget: hit points and the total of damage taken keep both hits, 10 + 5 = 15.
  EXPECT_EQ(hero->m_fixHp, Fix64(9200 - 15));
  EXPECT_EQ(hero->m_fixAiDecHp, Fix64(15));

  // Without slots (no battle configuration) the hits still land and the
  // windows stay empty.
  GameData::g_nAIHeroHurtInFrame = 0;
  BattleUnitObject* bare = make(kVeshra, p1, at(0, 0), nullptr, CardType::Hero);
  // Comes before the hit so that stepping through an empty ring is covered too.
  bare->AdvanceHurtWindows();
  bare->DoDecHp(Fix64(7), arlen);
  EXPECT_EQ(bare->m_fixHp, Fix64(9200 - 7));
  EXPECT_EQ(bare->m_fixCumulativeHurtInLimit2, Fix64::Zero);
}

TEST_F(UnitState, AHeroKilledOnceIsCreditedOnce) {
  BattleUnitObject* hero = make(kVeshra, p1, at(0, 0), nullptr, CardType::Hero);
  BattleUnitObject* footman = make(kFootman, p2, at(1, 0));
  // Far more than its 9200 hit points: they stop at 0 and do not go negative.
  hero->DoDecHp(Fix64(20000), footman);
  hero->DoDecHp(Fix64(20000), footman);  // already at 0: nothing
  EXPECT_EQ(hero->m_fixHp, Fix64::Zero);
  // Death and kill are credited by the hit that brings the hit points to 0, before the unit counts
  // as killed. Without the early return for a hero already at 0, both counters would read 2.
  EXPECT_EQ(p1->m_nDieTimes, 1);
  EXPECT_EQ(p2->m_nKillTimes, 1);
  EXPECT_FALSE(hero->m_bKilled);  // death follows at its next frame step
  hero->checkIsDead();
  EXPECT_TRUE(hero->m_bKilled);
}

}  // namespace
}  // namespace unittest
