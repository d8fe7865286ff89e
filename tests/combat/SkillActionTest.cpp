// One action of a rule: halos once per cast, a given target that must suit
// the rule, the effects up to the first damage effect, splash, made units
// and cards, energy for a treasure's opener, and the child rules in order.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ai/AIAgainstCard.h"
#include "battle/CardData.h"
#include "battle/defs/CardManager.h"
#include "combat/BulletFactory.h"
#include "combat/Halo.h"
#include "combat/HaloManager.h"
#include "combat/SkillEffectData.h"
#include "fixedpoint/SRandom.h"
#include "tests/combat/SkillTestSupport.h"

namespace skilltest {
namespace {

using Units = std::vector<BattleUnitObject*>;

class SkillAction : public SkillBattle {
 protected:
  void SetUp() override {
    SkillBattle::SetUp();
    caster = make(unittest::kFootman, p1);
    enemy = make(unittest::kFootman, p2, at(1, 0));
    caster->m_fixAttackSpeed = Fix64::One;  // set by the frame step, which these tests skip
    // Every action of the caster's rules is noted with its targets.
    caster->OnSkillAttack = [this](const std::vector<TargetObject>& targets) { attacks.push_back(units(targets)); };
  }

  static int count(const Player* player, int unitId) {
    return static_cast<int>(std::count_if(player->m_listUnits.begin(), player->m_listUnits.end(),
                                          [unitId](const BattleUnitObject* u) { return u->unitId() == unitId; }));
  }

  BattleUnitObject* caster = nullptr;
  BattleUnitObject* enemy = nullptr;
  std::vector<Units> attacks;
};

TEST_F(SkillAction, AHaloIsMadeOncePerCast) {
  SkillData* aura = skill(caster, {ruleCells({{kCatalog, 3},
                                              {kTarget, 1},
                                              {kTargetPos, 4},
                                              {kTargetDistance, 150},
                                              {kAttackIndex, 0.2},
                                              {kHitIndex, Json::parse("[0, 0.3]")},
                                              {kEffects, Json::parse("[[10,25]]")}})});
  for (int cast = 1; cast <= 2; ++cast) {
    aura->start(nullptr, nullptr);
    for (int i = 0; i < 20 && !aura->m_bCompleted; ++i) aura->updateLogic(dt());
    EXPECT_EQ(caster->m_listMakeHalo.size(), static_cast<std::size_t>(cast));
    EXPECT_EQ(aura->getMainTarget()->m_nHurtIndex, 1);
  }
  // The notice of each halo names nobody.
  EXPECT_EQ(attacks, (std::vector<Units>{{}, {}}));
  EXPECT_EQ(manager->haloManager().HaloList().size(), 2u);
}

TEST_F(SkillAction, AGivenTargetMustSuitTheRuleOrNothingHappens) {
  // A child rule on the caster shows whether the action went on.
  SkillData* s =
      skill(caster, {ruleCells({{kEffects, Json::parse("[[1,-50]]")}, {kTargetRace, 1}}),
                     ruleCells({{kTarget, 3}, {kEffects, Json::parse("[[30,1]]")}, {kTargetId, 2}, {kParentId, 1}})});
  SkillTargetData* strike = s->getMainTarget();
  BattleUnitObject* crate = make(unittest::kCrate, p2, at(2, 0));  // armour 0
  BattleUnitObject* imp = make(301, p2, at(0, 1));                 // race 3
  BattleUnitObject* shielded = make(unittest::kFootman, p2, at(0, -1));
  shielded->setStatus(Status::Invincible, 1);
  const Fix64 maxHp = caster->m_fixOrignalHp;
  for (BattleUnitObject* unfit : {crate, imp, shielded}) {
    const TargetObject t(unfit, Fix64::Zero);
    strike->doAction(&t, nullptr);
  }
  EXPECT_EQ(strike->m_nHurtIndex, 3);  // counted all the same
  EXPECT_TRUE(attacks.empty());
  EXPECT_EQ(imp->m_fixHp, imp->m_fixOrignalHp);
  EXPECT_EQ(caster->m_fixOrignalHp, maxHp);

  const TargetObject fit(enemy, Fix64::Zero);
  strike->doAction(&fit, nullptr);
  EXPECT_EQ(attacks, (std::vector<Units>{{enemy}, {caster}}));
  EXPECT_EQ(enemy->m_fixHp, enemy->m_fixOrignalHp - Fix64(50));
  EXPECT_EQ(caster->m_fixOrignalHp, maxHp + Fix64(1));
}

TEST_F(SkillAction, EffectsRunUpToTheFirstDamageEffectWhichCarriesThemAll) {
  caster->m_fixHp = Fix64(500);
  // 15 heals the caster; the damage record carries 15 and 30 to the target,
  // where they are stored once (30 raises the maximum by 100 once).
  SkillTargetData* rule1 = rule(caster, {{kEffects, Json::parse("[[15,60],[1,-50],[30,100]]")}});
  rule1->doAction(nullptr, nullptr);
  EXPECT_EQ(caster->m_fixHp, Fix64(560));
  EXPECT_EQ(enemy->m_fixHp, Fix64(570));
  EXPECT_EQ(enemy->m_fixOrignalHp, Fix64(720));
  EXPECT_TRUE(enemy->m_dicEffects.contains(15));

  // After the damage effect nothing runs on its own: the caster is not healed.
  SkillTargetData* rule2 = rule(caster, {{kEffects, Json::parse("[[1,-50],[15,60]]")}}, 901);
  rule2->doAction(nullptr, nullptr);
  EXPECT_EQ(caster->m_fixHp, Fix64(560));
  EXPECT_EQ(enemy->m_fixHp, Fix64(520));
}

TEST_F(SkillAction, OtherEffectsAreStoredOnEachTarget) {
  BattleUnitObject* second = make(unittest::kFootman, p3, at(-1, 0));
  SkillTargetData* curse = rule(caster, {{kTargetPos, 4}, {kEffects, Json::parse("[[7,20],[99,3]]")}});
  curse->doAction(nullptr, nullptr);
  for (BattleUnitObject* unit : {enemy, second}) {
    ASSERT_TRUE(unit->m_dicEffects.contains(7));
    EXPECT_EQ((*unit->m_dicEffects.get(7))->Value, Fix64(20));
    EXPECT_TRUE(unit->checkStatus(Status::MoveDisabled));
  }
}

TEST_F(SkillAction, ASingleRulesSplashHitsItsTargetTwice) {
  BattleUnitObject* near = make(unittest::kFootman, p3, atf(2.5, 0.0));  // 1.5 from the target
  BattleUnitObject* far = make(unittest::kFootman, p3, at(4, 0));        // 3 from it
  BattleUnitObject* ally = make(unittest::kFootman, p1, atf(1.5, 0.0));
  SkillTargetData* blast = rule(caster, {{kEffects, Json::parse("[[1,-50]]")}, {kExplode, 150}});  // radius 2
  blast->doAction(nullptr, nullptr);
  EXPECT_EQ(attacks, (std::vector<Units>{{enemy}}));
  EXPECT_EQ(enemy->m_fixHp, enemy->m_fixOrignalHp - Fix64(100));
  EXPECT_EQ(near->m_fixHp, near->m_fixOrignalHp - Fix64(50));
  EXPECT_EQ(far->m_fixHp, far->m_fixOrignalHp);
  EXPECT_EQ(ally->m_fixHp, ally->m_fixOrignalHp);
}

TEST_F(SkillAction, SplashTestsTheRulesArmourAndRace) {
  BattleUnitObject* imp = make(301, p3, atf(1.5, 0.0));
  BattleUnitObject* giant = make(unittest::kStoneGiant, p3, atf(1.0, 1.0));
  SkillTargetData* blast =
      rule(caster, {{kEffects, Json::parse("[[1,-50]]")}, {kExplode, 150}, {kTargetArmor, 1}, {kTargetRace, 1}});
  blast->doAction(nullptr, nullptr);
  EXPECT_EQ(imp->m_fixHp, imp->m_fixOrignalHp);
  EXPECT_EQ(giant->m_fixHp, giant->m_fixOrignalHp);
  EXPECT_EQ(enemy->m_fixHp, enemy->m_fixOrignalHp - Fix64(100));
}

TEST_F(SkillAction, MadeUnitsComeWhereTheTargetStands) {
  SkillTargetData* call = rule(caster, {{kMakeUnits, Json::parse("[[1,151,2]]")}});
  call->doAction(nullptr, nullptr);
  ASSERT_EQ(count(p1, 151), 2);
  for (BattleUnitObject* unit : p1->m_listUnits)
    if (unit->unitId() == 151) {
      EXPECT_EQ(unit->m_fixv3LogicPosition, enemy->m_fixv3LogicPosition);
      EXPECT_EQ(unit->m_maker, caster);
    }
  // A damaging rule makes them twice: where its record lands, then after
  // its effects.
  SkillTargetData* both =
      rule(caster, {{kEffects, Json::parse("[[1,-5]]")}, {kMakeUnits, Json::parse("[[1,151,2]]")}}, 901);
  both->doAction(nullptr, nullptr);
  EXPECT_EQ(count(p1, 151), 6);
}

TEST_F(SkillAction, NothingIsMadeWithoutATarget) {
  enemy->setStatus(Status::Invincible, 1);
  SkillTargetData* call = rule(caster, {{kMakeUnits, Json::parse("[[1,151,2]]")}});
  call->doAction(nullptr, nullptr);
  EXPECT_EQ(count(p1, 151), 0);
}

TEST_F(SkillAction, CardsIntoTheDeckAndTheHand) {
  // Type 2: the named card into the deck (one card: the deck takes no amount).
  SkillTargetData* reinforce = rule(caster, {{kMakeUnits, Json::parse("[[2,101,2,2]]")}});
  const std::size_t deck = p1->m_listDecks.size();
  reinforce->doAction(nullptr, nullptr);
  ASSERT_EQ(p1->m_listDecks.size(), deck + 1);
  EXPECT_EQ(p1->m_listDecks.back()->m_level, 2);

  // Type 3: a random building or magic card of the player's race, into the hand.
  p1->m_raceType = RaceType::Human;
  SkillTargetData* insight = rule(caster, {{kMakeUnits, Json::parse("[[3,4,1,1,4]]")}}, 901);
  const std::size_t hand = p1->m_cardsInHands.ListNormalCard().size();
  insight->doAction(nullptr, nullptr);
  ASSERT_EQ(p1->m_cardsInHands.ListNormalCard().size(), hand + 1);
  const CardBasePtr drawn = p1->m_cardsInHands.ListNormalCard().back()->m_cardBase;
  ASSERT_TRUE(drawn);
  EXPECT_TRUE(drawn->m_cardType == CardType::Building || drawn->m_cardType == CardType::Magic);
  EXPECT_TRUE(drawn->m_RaceType == RaceType::Human || drawn->m_RaceType == RaceType::None);
  EXPECT_LE(drawn->m_nCardEnergy, 5);
  EXPECT_EQ(p1->m_nPickBoxTimes, 1);  // a single room counts the picks

  // Nothing to draw (a card type no card has): logged, nothing else; other
  // rooms do not count the picks.
  SkillTargetData* none = rule(caster, {{kMakeUnits, Json::parse("[[3,1,1,1,7]]")}}, 902);
  GameData::g_GameType = Room3V3;
  const std::size_t before = p1->m_cardsInHands.ListNormalCard().size();
  none->doAction(nullptr, nullptr);
  EXPECT_EQ(p1->m_cardsInHands.ListNormalCard().size(), before);
  EXPECT_EQ(p1->m_nPickBoxTimes, 1);
}

TEST_F(SkillAction, ATreasureMakesARandomSoldierForItsOpener) {
  BattleUnitObject* crate = make(unittest::kCrate, p1, at(5, 5));
  SkillTargetData* open = crate->m_listSkills.front()->getMainTarget();  // [4, Me, 1, level 1]
  BattleUnitObject* opener = make(unittest::kFootman, p2, at(6, 5));
  p2->m_raceType = RaceType::Human;
  const TargetObject t(opener, Fix64::Zero);
  open->doAction(&t, p2);
  // The first soldier from a box comes from the cards marked for it: of the
  // Human and neutral ones, 101 and 636.
  ASSERT_EQ(p2->m_listPickFromBox.size(), 1u);
  BattleUnitObject* made = p2->m_listPickFromBox.front();
  EXPECT_TRUE(made->unitId() == 101 || made->unitId() == 636) << made->unitId();
  EXPECT_EQ(made->m_player, p2);
  EXPECT_EQ(made->m_unitCreateType, UnitCreateType::Treasure);
  EXPECT_EQ(made->m_fixv3LogicPosition, opener->m_fixv3LogicPosition);
  EXPECT_EQ(p2->m_nPickBoxTimes, 1);
  EXPECT_EQ(p1->m_nPickBoxTimes, 0);
}

TEST_F(SkillAction, AComputersFirstPickIsACheapSoldierMarkedForIt) {
  BattleUnitObject* crate = make(unittest::kCrate, p1, at(5, 5));
  SkillTargetData* open = crate->m_listSkills.front()->getMainTarget();
  BattleUnitObject* opener = make(unittest::kFootman, p2, at(6, 5));
  p2->m_raceType = RaceType::Human;
  p2->m_bAiOpen = true;
  const TargetObject t(opener, Fix64::Zero);
  open->doAction(&t, p2);
  ASSERT_EQ(p2->m_listPickFromBox.size(), 1u);
  const int id = p2->m_listPickFromBox.front()->unitId();
  EXPECT_TRUE(id == 102 || id == 636) << id;  // flag 16384, cost 3 to 5
}

TEST_F(SkillAction, EnergyGoesOnlyToATreasuresOpener) {
  BattleUnitObject* well = make(4004, p1, at(5, 5));  // [40, 3] on a friend
  SkillTargetData* open = well->m_listSkills.front()->getMainTarget();
  BattleUnitObject* opener = make(unittest::kFootman, p2, at(6, 5));
  const TargetObject t(opener, Fix64::Zero);
  open->doAction(&t, p2);
  EXPECT_EQ(p2->m_nEnergy, 3);
  open->doAction(&t, nullptr);
  EXPECT_EQ(p2->m_nEnergy, 3);
  EXPECT_EQ(p1->m_nEnergy, 0);
}

TEST_F(SkillAction, EnergyAtAPendingHitTimeGoesToNobody) {
  BattleUnitObject* well = make(4004, p1, at(5, 5));
  BattleUnitObject* friendly = make(unittest::kFootman, p1, at(5, 5));  // the rule's target
  SkillTargetData* open = well->m_listSkills.front()->getMainTarget();
  open->m_fixAttackIdx = Fix64::FromRaw(100);  // acts at a hit time, not at the start
  well->m_fixAttackSpeed = Fix64::One;
  const TargetObject t(friendly, Fix64::Zero);
  open->m_skill->start(&t, p2);
  EXPECT_EQ(open->m_nHurtIndex, 0);
  open->m_skill->updateLogic(dt());
  EXPECT_EQ(open->m_nHurtIndex, 1);
  EXPECT_EQ(units(open->m_listLockedTargets), Units{friendly});
  EXPECT_EQ(p1->m_nEnergy + p2->m_nEnergy, 0);
}

TEST_F(SkillAction, ChildrenActInOrderOnEachTarget) {
  BattleUnitObject* second = make(unittest::kFootman, p3, at(-1, 0));
  SkillData* s = skill(caster, {ruleCells({{kTargetPos, 4}, {kEffects, Json::parse("[[1,-1]]")}}),
                                ruleCells({{kTarget, 3}, {kTargetId, 2}, {kParentId, 1}}),
                                ruleCells({{kTarget, 2}, {kTargetId, 3}, {kParentId, 1}})});
  s->getMainTarget()->doAction(nullptr, nullptr);
  EXPECT_EQ(attacks, (std::vector<Units>{{enemy, second}, {caster}, {enemy}, {caster}, {second}}));
}

TEST_F(SkillAction, AnEnemyChildUnderASingleParentSearchesUnlessItIsSingleToo) {
  BattleUnitObject* second = make(unittest::kFootman, p3, at(-1, 0));
  SkillData* s = skill(caster, {ruleCells({{kEffects, Json::parse("[[1,-1]]")}}),
                                ruleCells({{kTarget, 2}, {kTargetPos, 4}, {kTargetId, 2}, {kParentId, 1}}),
                                ruleCells({{kTarget, 2}, {kTargetPos, 1}, {kTargetId, 3}, {kParentId, 1}})});
  s->getMainTarget()->doAction(nullptr, nullptr);
  EXPECT_EQ(attacks, (std::vector<Units>{{enemy}, {enemy, second}, {enemy}}));
}

TEST_F(SkillAction, ChildrenWithoutAParentTarget) {
  enemy->setStatus(Status::Invincible, 1);
  SkillData* s = skill(caster, {ruleCells({{kEffects, Json::parse("[[1,-1]]")}}),
                                ruleCells({{kTarget, 3}, {kTargetId, 2}, {kParentId, 1}, {kForceOnParent, 1}}),
                                ruleCells({{kTarget, 3}, {kTargetId, 3}, {kParentId, 1}}),
                                ruleCells({{kTarget, 0}, {kTargetId, 4}, {kParentId, 1}})});
  s->getMainTarget()->doAction(nullptr, nullptr);
  // The parent found nobody: the forced child and the all-units child are
  // skipped, the other acts once.
  EXPECT_EQ(attacks, (std::vector<Units>{{}, {caster}}));
}

TEST_F(SkillAction, AnAllUnitsChildNeedsATargetInItsMask) {
  SkillData* s = skill(caster, {ruleCells({{kEffects, Json::parse("[[1,-1]]")}}),
                                ruleCells({{kTarget, 0}, {kTargetArmor, 2}, {kTargetId, 2}, {kParentId, 1}}),
                                ruleCells({{kTarget, 0}, {kTargetArmor, 1}, {kTargetId, 3}, {kParentId, 1}})});
  s->getMainTarget()->doAction(nullptr, nullptr);
  EXPECT_EQ(attacks, (std::vector<Units>{{enemy}, {enemy}}));
}

TEST_F(SkillAction, ABulletRulesChildrenWaitForItsLanding) {
  SkillData* s = skill(caster, {ruleCells({{kEffects, Json::parse("[[1,-10]]")}, {kBulletSpeed, 600}}),
                                ruleCells({{kTarget, 3}, {kTargetId, 2}, {kParentId, 1}})});
  const std::size_t flying = BulletFactory::g_listBullets.size();
  s->getMainTarget()->doAction(nullptr, nullptr);
  EXPECT_EQ(attacks, (std::vector<Units>{{enemy}}));
  EXPECT_EQ(BulletFactory::g_listBullets.size(), flying + 1);
  EXPECT_EQ(enemy->m_fixHp, enemy->m_fixOrignalHp);
}

TEST_F(SkillAction, AKillIsCreditedOnceToTheCastersPlayer) {
  BattleUnitObject* soldier = cardUnit(unittest::kFootman, p3, at(0, 1));
  enemy->setStatus(Status::Invincible, 1);
  soldier->m_fixHp = Fix64(40);
  SkillTargetData* strike = rule(caster, {{kEffects, Json::parse("[[1,-55]]")}});
  strike->doAction(nullptr, nullptr);
  strike->doAction(nullptr, nullptr);
  EXPECT_EQ(soldier->m_fixHp, Fix64::Zero);
  EXPECT_EQ(p1->m_nKillUnitEnergyTotal, 2);
  EXPECT_EQ(troop1->TotalKillUnitEnergy(), 2);
  EXPECT_EQ(p3->m_nKillUnitEnergyTotal + p2->m_nKillUnitEnergyTotal, 0);
}

TEST_F(SkillAction, ACounterSpellRecordsWhomItPassed) {
  // Fireball's card sorts with bit 4 for the computer players.
  BattleUnitObject* fireball = make(501, p1, at(1, 1));
  auto* plan = GameData::Arena().make<AIAgainstCard>(nullptr, nullptr, 0, 0, AIPlaceType::None);
  fireball->AddAgainstCardData(plan);
  fireball->m_listSkills[0]->getMainTarget()->doAction(nullptr, nullptr);
  EXPECT_EQ(plan->m_listAgainstPass, Units{enemy});
  // A soldier's plan records nothing.
  auto* other = GameData::Arena().make<AIAgainstCard>(nullptr, nullptr, 0, 0, AIPlaceType::None);
  caster->AddAgainstCardData(other);
  rule(caster, {{kEffects, Json::parse("[[1,-1]]")}})->doAction(nullptr, nullptr);
  EXPECT_TRUE(other->m_listAgainstPass.empty());
}

TEST_F(SkillAction, LockedTargetsOfASoldierAreCheckedAgain) {
  // A soldier's skill (catalogue 1) that fires no bullet locks its target
  // at the start; at the hit the target must still be within the caster's
  // reach plus its extra reach.
  SkillData* s = skill(caster, {ruleCells({{kEffects, Json::parse("[[1,-10]]")}, {kAttackIndex, 0.1}})});
  s->start(nullptr, nullptr);
  ASSERT_EQ(units(s->getMainTarget()->m_listLockedTargets), Units{enemy});
  enemy->m_fixv3LogicPosition = at(3, 0);  // out of 80 + 40 table units
  s->updateLogic(dt());
  s->updateLogic(dt());
  EXPECT_EQ(enemy->m_fixHp, enemy->m_fixOrignalHp);
  EXPECT_TRUE(s->getMainTarget()->m_listLockedTargets.empty());
  EXPECT_EQ(attacks, (std::vector<Units>{{}}));
}

}  // namespace
}  // namespace skilltest
