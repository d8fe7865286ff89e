// Rules that move or take units: the jump, pull and charge of effect 27
// (with the generator's draw), the copies of effect 29 by caster, the change
// of owner of effect 31 and the conversion of skill 138.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/units/UnitArsenalTower.h"
#include "combat/Buff.h"
#include "fixedpoint/SRandom.h"
#include "maps/MapPath.h"
#include "pathfinding/PathRequestManager.h"
#include "tests/combat/SkillTestSupport.h"
#include "tests/pathfinding/TestGrids.h"

namespace skilltest {
namespace {

using Units = std::vector<BattleUnitObject*>;

// Shared battle for the tests below: a footman of p1 as caster, plus a log of the targets that
// each skill action reports. Tests add their own units and call doAction directly, either with a
// target or with null to let the rule look for its own.
class Takeover : public SkillBattle {
 protected:
  void SetUp() override {
    // The base set-up must run first, because the caster is made for p1 in the battle it prepares.
    SkillBattle::SetUp();
    caster = make(unittest::kFootman, p1);
    caster->m_fixAttackSpeed = Fix64::One;
    // Each report adds one entry to the log, so a test can check both who was hit and in which
    // order the rules ran.
    caster->OnSkillAttack = [this](const std::vector<TargetObject>& targets) { attacks.push_back(units(targets)); };
  }
  void TearDown() override {
    // The path manager is reached through static calls, so a blocked grid set by one test would
    // still apply in the next one without this reset.
    PathRequestManager::Reset();
    SkillBattle::TearDown();
  }

  static Fix64 bodyWidth(const BattleUnitObject* unit) { return unit->m_unitBase->m_unitBodyWidth; }
  // A new unit is added at the end of its player's list, which is how the tests get hold of a copy
  // they were not handed. The list must not be empty, and no other unit may be made in between.
  static BattleUnitObject* last(const Player* player) { return player->m_listUnits.back(); }
  // Keeps list order, so a test can tell the caster's buffs from the target's by their place.
  static std::vector<int> buffIds(const BattleUnitObject* unit) {
    std::vector<int> ids;
    for (const Buff* buff : unit->m_listBuff) ids.push_back(buff->buffId());
    return ids;
  }

  // A grid of blocked nodes around the origin (one world unit a node) with
  // the nodes under `open` walkable.
  static void blockedGridExcept(const std::vector<FixVector3>& open) {
    // With 41 nodes a side the grid reaches about 20 units from the origin each way. That covers
    // the longest throw tested, about 10.7 units, so a refused point is refused for being blocked
    // and not for lying outside.
    std::shared_ptr<Terrain> grid = pftest::GridFromPicture(std::vector<std::string>(41, std::string(41, '#')));
    for (const FixVector3& p : open) {
      const Node* node = grid->NodeFromWorldPoint(p);
      // A fatal assertion leaves just this helper, not the calling test. The failure is recorded,
      // but the grid is then not installed.
      ASSERT_NE(node, nullptr);
      grid->SetNode(node->gridX, node->gridY, true, true, 0);
    }
    PathRequestManager::Init(grid);
  }

  BattleUnitObject* caster = nullptr;
  std::vector<Units> attacks;
};

// ---- Effect 27 ----

TEST_F(Takeover, JumpToTheTarget) {
  BattleUnitObject* enemy = make(unittest::kFootman, p2, atf(1.5, 0.5));
  rule(caster, {{kEffects, Json::parse("[[27,1]]")}})->doAction(nullptr, nullptr);
  // Value 1 moves the caster onto the exact position of the target, with no gap left for the
  // bodies, and the target stays where it was.
  EXPECT_EQ(caster->m_fixv3LogicPosition, enemy->m_fixv3LogicPosition);
  EXPECT_EQ(enemy->m_fixv3LogicPosition, atf(1.5, 0.5));
}

TEST_F(Takeover, PullTheTargetToTheCastersSide) {
  BattleUnitObject* enemy = make(unittest::kFootman, p2, atf(1.8, 0.0));
  rule(caster, {{kEffects, Json::parse("[[27,2]]")}})->doAction(nullptr, nullptr);
  // Pulled by the gap between the two bodies: it ends touching the caster.
  const Fix64 touching = bodyWidth(caster) + bodyWidth(enemy);
  // The pull runs along the direction between the units, so a small tolerance allows for
  // fixed-point rounding. Nothing moves on z, where both started at 0.
  EXPECT_LT(Fix64::Abs(enemy->m_fixv3LogicPosition.x - touching), Fix64(0.01f));
  EXPECT_EQ(enemy->m_fixv3LogicPosition.z, Fix64::Zero);
  // The previous position is set together with the new one, so the pull leaves no difference
  // between the two.
  EXPECT_EQ(enemy->m_fixv3LastPosition, enemy->m_fixv3LogicPosition);
  EXPECT_EQ(caster->m_fixv3LogicPosition, FixVector3::Zero);
}

TEST_F(Takeover, APullWithNowhereToGoLandsOnTheCaster) {
  BattleUnitObject* enemy = make(unittest::kFootman, p2, atf(1.8, 0.0));
  // No node at all is left walkable, so the place beside the caster is refused and the pull falls
  // back to the caster's own position.
  blockedGridExcept({});
  rule(caster, {{kEffects, Json::parse("[[27,2]]")}})->doAction(nullptr, nullptr);
  EXPECT_EQ(enemy->m_fixv3LogicPosition, caster->m_fixv3LogicPosition);
}

TEST_F(Takeover, ChargeABuildingInstead) {
  BattleUnitObject* tower = make(305, p2, at(3, 0));
  rule(caster, {{kEffects, Json::parse("[[27,2]]")}})->doAction(nullptr, nullptr);
  // A building cannot be pulled, so the same value 2 moves the caster. From x = 0 it travels the 3
  // units less both body widths and stops touching the tower.
  const Fix64 gap = Fix64(3) - bodyWidth(caster) - bodyWidth(tower);
  EXPECT_LT(Fix64::Abs(caster->m_fixv3LogicPosition.x - gap), Fix64(0.01f));
  EXPECT_EQ(tower->m_fixv3LogicPosition, at(3, 0));
}

TEST_F(Takeover, OtherMoveValuesDoNothing) {
  BattleUnitObject* enemy = make(unittest::kFootman, p2, atf(1.8, 0.0));
  // Values 1 to 3 have a meaning; 4 has none and must leave both units in place without an error.
  rule(caster, {{kEffects, Json::parse("[[27,4]]")}})->doAction(nullptr, nullptr);
  EXPECT_EQ(enemy->m_fixv3LogicPosition, atf(1.8, 0.0));
  EXPECT_EQ(caster->m_fixv3LogicPosition, FixVector3::Zero);
}

// Value 3 throws the target to one of eight points around it, chosen by one
// draw of the generator among the walkable points of the first pass that has
// any: (+r, 0), (-r, 0), (0, +r), (0, -r), then the diagonals at r x 0.707.
TEST_F(Takeover, RandomJumpDrawsAmongTheFirstPassesPoints) {
  BattleUnitObject* enemy = make(unittest::kFootman, p2, at(1, 0));
  // Works out the expected draw in advance: seed, note the state, draw once, note the state again,
  // then rewind. The rule then starts from the same state and must arrive at the same pick.
  SRandom::seed(12345);
  const std::uint64_t before = SRandom::randSeed;
  // The pick is an index into the eight offsets below, so it runs from 0 to 7 and the upper bound
  // is exclusive.
  const int pick = SRandom::Range(0, 8);
  const std::uint64_t after = SRandom::randSeed;
  SRandom::randSeed = before;

  // The radius is 800 / 75, about 10.67, and the diagonal offset is 0.707 of that, about 7.54 on
  // each axis.
  const Fix64 r(800.0f / 75.0f);
  const Fix64 d = r * Fix64(0.707f);
  // The order of this table is part of the rule. Swapping two points would send the same draw
  // somewhere else, and a battle repeated from the same seed would come out differently.
  const FixVector3 offsets[8] = {{r, Fix64::Zero, Fix64::Zero}, {-r, Fix64::Zero, Fix64::Zero},
                                 {Fix64::Zero, Fix64::Zero, r}, {Fix64::Zero, Fix64::Zero, -r},
                                 {d, Fix64::Zero, d},           {d, Fix64::Zero, -d},
                                 {-d, Fix64::Zero, -d},         {-d, Fix64::Zero, d}};
  rule(caster, {{kEffects, Json::parse("[[27,3]]")}})->doAction(nullptr, nullptr);
  EXPECT_EQ(enemy->m_fixv3LogicPosition, at(1, 0) + offsets[pick]);
  // Comparing the state catches extra draws that the position alone would not show. A second draw
  // would shift the results of those that follow it.
  EXPECT_EQ(SRandom::randSeed, after);  // exactly one draw
}

TEST_F(Takeover, RandomJumpTakesTheNextPassWhenTheFirstIsBlocked) {
  BattleUnitObject* enemy = make(unittest::kFootman, p2, at(1, 0));
  // The second pass starts from the first pass's diagonal, less one step.
  const Fix64 r0(800.0f / 75.0f);
  const Fix64 step(200.0f / 75.0f);
  // In numbers: 10.67 x 0.707 - 2.67 is about 4.87. The radius therefore shrinks by more than the
  // step from one pass to the next.
  const Fix64 r1 = r0 * Fix64(0.707f) - step;
  const FixVector3 point = at(1, 0) + FixVector3(Fix64::Zero, Fix64::Zero, -r1);
  // Only the node under the fourth point of the second pass is open. The first pass finds nothing,
  // and the second has a single candidate, so the seed does not affect the result.
  blockedGridExcept({point});
  SRandom::seed(99);
  rule(caster, {{kEffects, Json::parse("[[27,3]]")}})->doAction(nullptr, nullptr);
  // The unit lands on the computed point itself, not on the centre of the node that was tested.
  EXPECT_EQ(enemy->m_fixv3LogicPosition, point);
}

TEST_F(Takeover, RandomJumpWithNowhereToGoStaysAndDrawsNothing) {
  BattleUnitObject* enemy = make(unittest::kFootman, p2, at(1, 0));
  blockedGridExcept({});
  SRandom::seed(99);
  const std::uint64_t before = SRandom::randSeed;
  rule(caster, {{kEffects, Json::parse("[[27,3]]")}})->doAction(nullptr, nullptr);
  EXPECT_EQ(enemy->m_fixv3LogicPosition, at(1, 0));
  // The draw is made only once there are candidates. With none, the generator must stay untouched,
  // so that later draws are the same as if the effect had not run.
  EXPECT_EQ(SRandom::randSeed, before);
}

// ---- Effect 29 ----

TEST_F(Takeover, TheMimicBecomesItsTargetAndThenDies) {
  BattleUnitObject* mimic = make(631, p1, at(-2, 0));
  BattleUnitObject* enemy = make(unittest::kFootman, p2, at(-1, 0));
  // One buff for each side, with different ids and overlay ids, so that the copy's buff list shows
  // where each came from.
  SkillTargetData* rage = rule(caster, {{kCatalog, 2}, {kEffects, Json::parse("[[10,20]]")}, {kOverlayId, 55}}, 801);
  SkillTargetData* ward = rule(caster, {{kCatalog, 2}, {kEffects, Json::parse("[[7,5]]")}, {kOverlayId, 56}}, 802);
  mimic->addBuff(rage);
  enemy->addBuff(ward);
  // Counted after the set-up units are made, so the difference of one can only come from the
  // action.
  const std::size_t units = p1->m_listUnits.size();
  mimic->m_listSkills[1]->getMainTarget()->doAction(nullptr, nullptr);  // Shapeshift
  ASSERT_EQ(p1->m_listUnits.size(), units + 1);
  BattleUnitObject* copy = last(p1);
  EXPECT_EQ(copy->unitId(), unittest::kFootman);
  EXPECT_EQ(copy->m_unitCreateType, UnitCreateType::Transform);
  // The maximum life is the target's, while the current life is carried over from the mimic. A
  // footman's maximum is 620, so the mimic's 520 fits under it.
  EXPECT_EQ(copy->m_fixOrignalHp, enemy->m_fixOrignalHp);
  EXPECT_EQ(copy->m_fixHp, Fix64(520));  // the mimic's own, below the copy's maximum
  // The copy appears where the mimic stood, not beside the unit it copies.
  EXPECT_EQ(copy->m_fixv3LogicPosition, at(-2, 0));
  EXPECT_EQ(buffIds(copy), (std::vector<int>{801, 802}));  // the caster's buffs, then the target's
  // The child rule, forced on the parent's target, ends the mimic.
  EXPECT_EQ(mimic->m_fixHp, Fix64::Zero);
}

TEST_F(Takeover, AMimicNeverCopiesAMimicAndNobodyCopiesACrystal) {
  BattleUnitObject* mimic = make(631, p1, at(-2, 0));
  make(631, p2, at(-1, 0));
  const std::size_t units = p1->m_listUnits.size();
  mimic->m_listSkills[1]->getMainTarget()->doAction(nullptr, nullptr);
  // The only enemy is itself a mimic, so the effect refuses it and no unit is added.
  EXPECT_EQ(p1->m_listUnits.size(), units);
  EXPECT_GT(mimic->m_fixHp, Fix64::Zero);  // the whole action ended: no child

  BattleUnitObject* crystal = make(2001, p2, at(5, 5));
  ASSERT_TRUE(crystal->canBeAttacked());  // so the copy rule itself refuses it
  // The second rule is a child of the first that would raise the caster's maximum life by 1. An
  // unchanged maximum therefore proves that the child did not run.
  SkillData* s =
      skill(caster, {ruleCells({{kEffects, Json::parse("[[29,1]]")}}),
                     ruleCells({{kTarget, 3}, {kEffects, Json::parse("[[30,1]]")}, {kTargetId, 2}, {kParentId, 1}})});
  const TargetObject t(crystal, Fix64::Zero);
  const Fix64 maxHp = caster->m_fixOrignalHp;
  // The crystal is passed in as the target, so the outcome does not depend on whether the rule's
  // own search would find it.
  s->getMainTarget()->doAction(&t, nullptr);
  EXPECT_EQ(p1->m_listUnits.size(), units);
  EXPECT_EQ(caster->m_fixOrignalHp, maxHp);
}

TEST_F(Takeover, OnlySoldiersBuildingsAndHeroesAreCopied) {
  BattleUnitObject* spell = make(501, p2, at(1, 0));
  spell->m_beAttacked = true;  // a target the rule accepts, of a kind no copy is made of
  // Both effects sit in one rule, which shows the difference from the crystal: there the whole
  // action stops, while here the copy is merely skipped and effect 30 goes on to raise the spell's
  // life from 1 to 2.
  SkillData* s = skill(caster, {ruleCells({{kEffects, Json::parse("[[29,1],[30,1]]")}})});
  const TargetObject t(spell, Fix64::Zero);
  const std::size_t units = p1->m_listUnits.size();
  s->getMainTarget()->doAction(&t, nullptr);
  EXPECT_EQ(p1->m_listUnits.size(), units);
  EXPECT_EQ(spell->m_fixOrignalHp, Fix64(1) + Fix64(1));  // the next effect still applies
}

TEST_F(Takeover, SoulSplitTakesAShareOfLifeForItsCopy) {
  BattleUnitObject* split = make(17, p1, at(0, 3));
  BattleUnitObject* giant = make(unittest::kStoneGiant, p2, at(1, 3));
  const TargetObject t(giant, Fix64::Zero);
  split->m_listSkills[0]->getMainTarget()->doAction(&t, nullptr);  // [29, 30]
  // 1900 x 30 / 100 = 570 through a plain hit: the giant's defence (15)
  // applies to the hit, not to the copy's life.
  EXPECT_EQ(giant->m_fixHp, Fix64(1900 - 555));
  BattleUnitObject* copy = last(p1);
  ASSERT_EQ(copy->unitId(), unittest::kStoneGiant);
  EXPECT_EQ(copy->m_fixHp, Fix64(570));
  const Fix64 w = giant->m_unitBase->m_unitWidth;
  // This copy is placed next to the target, one full unit width further on both x and z, and not
  // at the caster's position.
  EXPECT_EQ(copy->m_fixv3LogicPosition, FixVector3(Fix64(1) + w, Fix64::Zero, Fix64(3) + w));
  // The buff of its main skill's first rule ([8, 30]).
  EXPECT_EQ(buffIds(copy), std::vector<int>{172});
}

TEST_F(Takeover, MirrorImageMakesAFragileCopyOfAFriend) {
  BattleUnitObject* mirror = make(16, p1, at(0, 3));
  BattleUnitObject* friendly = make(unittest::kFootman, p1, at(1, 3));
  const TargetObject t(friendly, Fix64::Zero);
  mirror->m_listSkills[0]->getMainTarget()->doAction(&t, nullptr);  // [29, 300]
  BattleUnitObject* copy = last(p1);
  // The friend was the last unit made before the action, so a different last unit shows that a
  // copy was added.
  ASSERT_NE(copy, friendly);
  EXPECT_EQ(copy->unitId(), unittest::kFootman);
  // For this unit the value 300 is the copy's life itself, not a percentage as in the soul split.
  // The maximum stays at the footman's 620, so the copy starts damaged, and the friend loses
  // nothing.
  EXPECT_EQ(copy->m_fixHp, Fix64(300));
  EXPECT_EQ(copy->m_fixOrignalHp, Fix64(620));
  EXPECT_EQ(friendly->m_fixHp, Fix64(620));
  EXPECT_EQ(buffIds(copy), std::vector<int>{162});
}

TEST_F(Takeover, ACopyFollowsTheCastersLaneElseTheTargets) {
  BattleUnitObject* enemy = make(unittest::kFootman, p2, at(1, 0));
  // The caster has no lane yet, so the copy can only take this one, together with the flag set on
  // the next line.
  enemy->m_mapPath = std::make_unique<MapPath>(std::vector<FixVector3>{at(9, 9)});
  enemy->m_bMoveToEmenyHero = true;
  SkillTargetData* copyRule = rule(caster, {{kEffects, Json::parse("[[29,1]]")}});
  copyRule->doAction(nullptr, nullptr);
  BattleUnitObject* first = last(p1);
  // Stops the test before the pointer is followed, since a unit without a lane holds null here.
  ASSERT_TRUE(first->m_mapPath);
  EXPECT_EQ(first->m_mapPath->m_listPoint, std::vector<FixVector3>{at(9, 9)});
  EXPECT_TRUE(first->m_bMoveToEmenyHero);
  // Now both units have a lane and the caster's comes first: the second copy must get (7,7),
  // although the target still has (9,9).
  caster->m_mapPath = std::make_unique<MapPath>(std::vector<FixVector3>{at(7, 7)});
  copyRule->doAction(nullptr, nullptr);
  EXPECT_EQ(last(p1)->m_mapPath->m_listPoint, std::vector<FixVector3>{at(7, 7)});
}

// ---- Effect 31 ----

TEST_F(Takeover, TargetsChangeSidesAndTakeTheCastersLane) {
  BattleUnitObject* puppeteer = make(641, p1, at(0, 3));
  puppeteer->m_mapPath = std::make_unique<MapPath>(std::vector<FixVector3>{at(4, 4), at(8, 8)});
  BattleUnitObject* enemy = make(unittest::kFootman, p2, at(1, 3));
  BattleUnitObject* turncoat = make(636, p2, at(-1, 3));
  for (BattleUnitObject* target : {enemy, turncoat}) {
    const TargetObject t(target, Fix64::Zero);
    puppeteer->m_listSkills[1]->getMainTarget()->doAction(&t, nullptr);  // [31, 1]
    // The owner and both players' lists have to change together. A unit left in the old list would
    // be counted for both sides.
    EXPECT_EQ(target->m_player, p1);
    EXPECT_NE(std::find(p1->m_listUnits.begin(), p1->m_listUnits.end(), target), p1->m_listUnits.end());
    EXPECT_EQ(std::find(p2->m_listUnits.begin(), p2->m_listUnits.end(), target), p2->m_listUnits.end());
    ASSERT_TRUE(target->m_mapPath);
    // The points are copied into a new path, because each unit owns its own; the target's lane
    // then does not depend on how long the puppeteer lives. The order of the points is kept.
    EXPECT_NE(target->m_mapPath.get(), puppeteer->m_mapPath.get());
    EXPECT_EQ(target->m_mapPath->m_listPoint, puppeteer->m_mapPath->m_listPoint);
  }
}

// ---- Skill 138 ----

TEST_F(Takeover, EnthrallTakesCheapSoldiersOver) {
  BattleUnitObject* spell = make(509, p1, at(0, 3));
  BattleUnitObject* footman = make(unittest::kFootman, p2, at(1, 3));  // costs 2
  BattleUnitObject* crossbow = make(102, p2, at(0, 4));                // costs 3
  footman->m_mapPath = std::make_unique<MapPath>(std::vector<FixVector3>{at(1, 1), at(2, 2)});
  // With no target handed in, the spell finds both soldiers itself, so it is the cost that
  // decides: 2 is cheap enough and 3 is not.
  spell->m_listSkills[0]->getMainTarget()->doAction(nullptr, nullptr);
  EXPECT_EQ(footman->m_player, p1);
  EXPECT_EQ(buffIds(footman), std::vector<int>{5092});  // its main skill's first rule
  // Here the soldier keeps its own lane but walks it backwards, since its new side heads the other
  // way. Effect 31 hands over the caster's lane instead.
  EXPECT_EQ(footman->m_mapPath->m_listPoint, (std::vector<FixVector3>{at(2, 2), at(1, 1)}));
  EXPECT_EQ(crossbow->m_player, p2);
  EXPECT_TRUE(crossbow->m_listBuff.empty());
}

TEST_F(Takeover, SkillOneThirtyEightWithoutItsEffectAppliesNothingButStillMakesAndRecurses) {
  BattleUnitObject* enemy = make(unittest::kFootman, p2, at(1, 0));
  // The rule has id 138 but carries effects 7 and 1 in place of the conversion. It also makes one
  // unit 151 and has a child rule aimed at the caster.
  SkillData* s =
      skill(caster,
            {ruleCells({{kEffects, Json::parse("[[7,5],[1,-50]]")}, {kMakeUnits, Json::parse("[[1,151,1]]")}}),
             ruleCells({{kTarget, 3}, {kTargetId, 2}, {kParentId, 1}})},
            138);
  s->getMainTarget()->doAction(nullptr, nullptr);
  // Neither the 50 damage of effect 1 nor effect 7 gets through: under this id the rule's ordinary
  // effects are left out, and the target keeps its owner.
  EXPECT_EQ(enemy->m_fixHp, enemy->m_fixOrignalHp);
  EXPECT_FALSE(enemy->m_dicEffects.contains(7));
  EXPECT_EQ(enemy->m_player, p2);
  EXPECT_EQ(last(p1)->unitId(), 151);
  // Two reports in order: the parent rule on the enemy, then its child on the caster. The target
  // is still reported although nothing was applied to it.
  EXPECT_EQ(attacks, (std::vector<Units>{{enemy}, {caster}}));
}

// ---- Arsenal towers ----

TEST_F(Takeover, ArsenalTowerBatchesFollowTheirUnits) {
  // The cast gives null if the unit made is not an arsenal tower, and the assertion then stops the
  // test before the pointer is used.
  auto* tower = dynamic_cast<UnitArsenalTower*>(make(2003, p1, at(-5, -5)));
  ASSERT_NE(tower, nullptr);

  // The militia's call: the units it makes join the tower that made it.
  BattleUnitObject* captain = make(103, p1, at(-4, -4));
  // The captain has to belong to the tower first, because the units it calls inherit their tower
  // from it.
  tower->AddUnit(captain);
  captain->m_listSkills[1]->getMainTarget()->doAction(nullptr, nullptr);  // skill 126
  // The captain itself plus the two militia it called; the loop starts at 1 to skip the captain.
  ASSERT_EQ(tower->m_listMakeUnits.size(), 3u);
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(tower->m_listMakeUnits[i]->unitId(), 151);
    // The link goes to the tower and not to the captain, although the captain's skill made the
    // unit.
    EXPECT_EQ(tower->m_listMakeUnits[i]->m_beckonUnit, tower);
  }
  // Other skills' units do not.
  rule(captain, {{kTarget, 3}, {kMakeUnits, Json::parse("[[1,151,1]]")}})->doAction(nullptr, nullptr);
  // The same captain has made another unit 151, but through a different skill, so the count stays
  // at 3.
  EXPECT_EQ(tower->m_listMakeUnits.size(), 3u);

  // A mimic of a tower hands its place to its copy.
  BattleUnitObject* mimic = make(631, p1, at(-2, 0));
  make(unittest::kFootman, p2, at(-1, 0));
  tower->AddUnit(mimic);
  mimic->m_listSkills[1]->getMainTarget()->doAction(nullptr, nullptr);
  // The old unit leaves the list and the copy joins at its end, with the link to the tower moved
  // across. The mimic's own link is cleared, so that only one of the two counts as the tower's.
  EXPECT_EQ(std::find(tower->m_listMakeUnits.begin(), tower->m_listMakeUnits.end(), mimic),
            tower->m_listMakeUnits.end());
  EXPECT_EQ(tower->m_listMakeUnits.back(), last(p1));
  EXPECT_EQ(last(p1)->m_beckonUnit, tower);
  EXPECT_EQ(mimic->m_beckonUnit, nullptr);
}

TEST_F(Takeover, AnEnthralledSoldierLeavesItsTower) {
  auto* tower = dynamic_cast<UnitArsenalTower*>(make(2003, p2, at(5, 5)));
  ASSERT_NE(tower, nullptr);
  BattleUnitObject* spell = make(509, p1, at(0, 3));
  BattleUnitObject* footman = make(unittest::kFootman, p2, at(1, 3));
  tower->AddUnit(footman);
  spell->m_listSkills[0]->getMainTarget()->doAction(nullptr, nullptr);
  EXPECT_EQ(footman->m_player, p1);
  // A change of sides breaks the bond from both ends: the tower of p2 drops the footman, and the
  // footman forgets the tower. Clearing one end alone would leave a tower tied to an enemy unit.
  EXPECT_TRUE(tower->m_listMakeUnits.empty());
  EXPECT_EQ(footman->m_beckonUnit, nullptr);
}

}  // namespace
}  // namespace skilltest
